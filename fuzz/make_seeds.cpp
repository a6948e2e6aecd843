// Writes the seed corpus of every fuzz target into the folder given, one
// sub-folder per target, from the tests' own file builders and sample
// files: usage `make_seeds <folder>`.
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/documents/rendal_doc_data.h"
#include "platform/archive.h"
#include "tests/app/backcalc/run/bk_test_docs.h"
#include "tests/engines/backcalc/bkinput_files.h"
#include "tests/engines/doriviz/app/mdd_files.h"
#include "tests/engines/fe/med_files.h"
#include "tests/engines/fe/solver/solver_test_files.h"
#include "tests/libs/fwdimport/torv_fixture.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Set once in main before the first Seed call; every seed is written below it.
fs::path g_root;

// Makes the target's folder when needed. Binary mode keeps CRLF and stored bytes exactly as given,
// and a seed of the same target and name is overwritten.
void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
    fs::create_directories(g_root / target);
    std::ofstream(g_root / target / name, std::ios::binary) << bytes;
}

// Stream buffer iterators keep white space and line ends. A file that cannot be opened gives an
// empty string.
std::string ReadWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Takes a copy because Serialize needs an object it may change; callers can pass a temporary or go
// on using their own document.
template <class Doc>
std::string Stored(Doc d) {
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    return std::string(ar.Buffer().begin(), ar.Buffer().end());
}

// Makes two seeds from one document. The English one must be stored before ConvertUnits, which
// changes the document in place; the SI flag is set beside the conversion so that flag and values
// agree.
template <class Doc>
void DefaultDocuments(const std::string& target) {
    Doc d;
    d.SetDefaults();
    d.m_version = "1.00";
    Seed(target, "new_english", Stored(d));
    d.ConvertUnits(1);
    d.m_flags |= kFlagSI;
    Seed(target, "new_si", Stored(d));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_seeds <folder>\n";
        return 2;
    }
    g_root = argv[1];
    // A macro supplied by the build, so the sample folder is fixed at compile time.
    const fs::path data = ZELKOR_TEST_DATA_DIR;

    // The four document kinds.
    DefaultDocuments<CAashtoDocData>("doc_asd");
    DefaultDocuments<CCorvexDocData>("doc_med");
    Seed("doc_med", "three_layers", cvx_test::Med::ThreeLayers().ByteString());
    Seed("doc_med", "solver_document", Stored(fe_solver_test::ThreeLayerDocument()));
    DefaultDocuments<CRendalDocData>("doc_bkd");
    Seed("doc_bkd", "small_english", Stored(bk_test::SmallEnglishDoc()));
    DefaultDocuments<CDorivizDocData>("doc_mdd");
    for (const bool overlay : {false, true})
        for (const bool si : {false, true}) {
            // Gives four names, from pavement_english to overlay_si, used alike for both targets.
            const std::string name = std::string(overlay ? "overlay" : "pavement") + (si ? "_si" : "_english");
            Seed("doc_mdd", name, dvz_test::Bytes(dvz_test::Pavement(overlay, si)));
            // The overlay program reads the same file, keeping what follows.
            Seed("engine_mdd", name, dvz_test::Bytes(dvz_test::Pavement(overlay, si)) + "tail");
        }

    // The FWD plug-in.
    torv_test::TorvFixture torv;
    // Locations pile up in the fixture, so these two are also in the centimetres seed below, which
    // changes only the radius unit and the column keyword.
    torv.AddLocation(0, {9000, 9000, 9000, 9000}, 70.5, "10:00:04");
    torv.AddLocation(100, {9000, 9000, 9000, 9000}, 71.5, "10:01:04");
    Seed("torv", "two_locations", torv.Text());
    Seed("torv", "two_locations_crlf", torv.Text(true));
    torv.radiusUnit = "cm";
    torv.columnKeyword = "I Sensor Number";
    Seed("torv", "centimetres", torv.Text());
    Seed("torv", "sample", ReadWhole(data / "fwdimport" / "sample_in.fwd"));

    // The engines' input files.
    zk::rendal::testfiles::InputValues bk;
    Seed("bk_input", "english", zk::rendal::testfiles::Build(bk).Text());
    // Changes the values already used for the English seed, so this must follow its Build call.
    bk.units = 2;
    bk.basinCode = 1;
    Seed("bk_input", "si_crlf", zk::rendal::testfiles::Build(bk).Text("\r\n"));
    // The same document is stored as a seed of doc_med above; here it goes in as the solver's
    // input text.
    Seed("fe_input", "three_layers", fe_solver_test::InputText(fe_solver_test::ThreeLayerDocument()));
    Seed("fe_input", "by_hand", fe_solver_test::Join(fe_solver_test::HandLines()));
    Seed("fe_input", "by_hand_crlf", fe_solver_test::Join(fe_solver_test::HandLines(), "\r\n"));

    // The layered-elastic library's two dialects.
    for (const auto& e : fs::directory_iterator(data / "chevron")) {
        const std::string name = e.path().filename().string();
        // rfind from position 0 tests only the start of the name: overlay_a.dat goes to
        // chevron_overlay, a_overlay.dat to chevron_analysis. Each file also seeds chevron_solve,
        // which takes both dialects.
        Seed(name.rfind("overlay", 0) == 0 ? "chevron_overlay" : "chevron_analysis", name, ReadWhole(e.path()));
        Seed("chevron_solve", name, ReadWhole(e.path()));
    }

    // The profile.
    Seed("profile", "installed", "[Program_Info]\nExe_Directory=/opt/zelkor\n");
    // Gathers the awkward cases: CRLF, blanks round the equals sign, quotes, an empty value, a
    // negative number, digits followed by letters, a number too large for 32 bits and a key held
    // twice. It already has the key that profile_fuzz writes, so the write meets an old value,
    // whereas the seed above has no such section.
    Seed("profile", "mixed",
         "; Zelkor settings\r\n[Program_Info]\r\nExe_Directory = /opt/zelkor \r\nQuoted=\"  spaced  \"\r\n"
         "Empty=\r\n\r\n[Numbers]\r\nneg=-3\r\nmixed=12abc\r\nhuge=99999999999\r\ndup=1\r\ndup=2\r\n"
         "[Fuzz]\r\nWritten=old\r\n");
    return 0;
}
