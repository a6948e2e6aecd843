#include "platform/wx/help_book.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/log.h>

#include <memory>

namespace zk {

std::string ReadHelpBookFile(const std::string& bookPath, const std::string& member) {
    wxLogNull quiet;
    wxFileSystem fs;
    const wxString url =
        wxFileSystem::FileNameToURL(wxFileName(wxString::FromUTF8(bookPath))) + "#zip:" + wxString::FromUTF8(member);
    std::unique_ptr<wxFSFile> f(fs.OpenFile(url));
    if (!f || !f->GetStream()) return std::string();
    std::string text;
    char buf[4096];
    wxInputStream* in = f->GetStream();
    while (!in->Eof()) {
        in->Read(buf, sizeof buf);
        const size_t n = in->LastRead();
        if (n == 0) break;
        text.append(buf, n);
    }
    return text;
}

}  // namespace zk
