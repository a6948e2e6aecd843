// A stand-in for the overlay design program: records its arguments and its
// working folder in fake_doriviz_record.txt of its working folder, then
// acts as FAKE_DORIVIZ_MODE says: "design" (default) stores a thickness of
// 3.25 into the designed layer of the .mdd it was given (layer 0 of an
// overlay design, layer 1 of a new one) and ends with 0; "fail" ends with
// 1 and writes nothing; "silent" ends with 0 and writes nothing; "damage"
// writes half of the file back and ends with 0.
#include "app/core/documents/doriviz_doc_data.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    char cwd[PATH_MAX] = {};
    if (::getcwd(cwd, sizeof cwd) == nullptr) return 10;
    {
        std::ofstream record("fake_doriviz_record.txt", std::ios::binary);
        record << cwd << '\n' << argc << '\n';
        for (int i = 0; i < argc; ++i) record << argv[i] << '\n';
    }
    if (argc != 2) return 11;
    const char* env = std::getenv("FAKE_DORIVIZ_MODE");
    const std::string mode = env ? env : "design";
    if (mode == "fail") return 1;
    if (mode == "silent") return 0;
    CDorivizDocData doc;
    try {
        zk::Archive in = zk::Archive::ForLoadingFile(argv[1]);
        doc.Serialize(in);
    } catch (const std::exception&) {
        return 12;
    }
    const int row = (doc.m_flags & kDorivizFlagOverlay) ? 0 : 1;
    doc.m_material.m_thickness[row] = 3.25f;
    zk::Archive out = zk::Archive::ForStoring();
    doc.Serialize(out);
    std::size_t size = out.Buffer().size();
    if (mode == "damage") size /= 2;
    return zk::WriteFileAtomically(argv[1], out.Buffer().data(), size) ? 0 : 13;
}
