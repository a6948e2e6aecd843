#include "app/core/ui/zelk_doc_manager.h"

#include "app/core/logic/zelk_profile.h"
#include "app/core/ui/dialogs.h"
#include "app/core/ui/zelk_doc.h"
#include "app/core/ui/zelk_view.h"
#include "platform/archive.h"
#include "platform/file_state.h"
#include "platform/message.h"
#include "platform/screen_place.h"
#include "platform/wx/open_file_wx.h"
#include "platform/wx/window_place_wx.h"

#include <wx/app.h>
#include <wx/choicdlg.h>
#include <wx/filefn.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/prntbase.h>
#include <wx/sizer.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

// Print Preview: mapped at its size inside the work area of its screen, and
// the window the keys go to once it shows, so Escape closes it.
class CPreviewFrame : public wxPreviewFrame {
public:
    using wxPreviewFrame::wxPreviewFrame;

    void Initialize() override {
        wxPreviewFrame::Initialize();
        zk::SettleSizeBeforeShow(this);
        zk::CentreInWorkArea(this, GetParent());
        Layout();
        ShowWholePage();
        CallAfter([this] {
            Raise();
            if (m_previewCanvas) m_previewCanvas->SetFocus();
        });
    }

private:
    // The page whole in the window at first: on a small screen the
    // preview's usual 70 % is larger than its window.
    void ShowWholePage() {
        wxPrintout* printout = m_printPreview ? m_printPreview->GetPrintout() : nullptr;
        if (!printout || !m_previewCanvas) return;
        int w = 0, h = 0, printerX = 0, printerY = 0, screenX = 0, screenY = 0;
        printout->GetPageSizePixels(&w, &h);
        printout->GetPPIPrinter(&printerX, &printerY);
        printout->GetPPIScreen(&screenX, &screenY);
        if (w <= 0 || h <= 0 || printerX <= 0 || printerY <= 0) return;
        // The page at 100 %, in the screen's pixels; the preview keeps a
        // margin round it and draws a frame and a shadow of 4 pixels.
        const int pageW = static_cast<int>(static_cast<long long>(w) * screenX / printerX);
        const int pageH = static_cast<int>(static_cast<long long>(h) * screenY / printerY);
        const int margin = 2 * wxSizerFlags::GetDefaultBorder() + 6;
        const wxSize area = m_previewCanvas->GetClientSize();
        const int zoom = zk::ZoomToFit(pageW, pageH, area.x, area.y, margin, m_printPreview->GetZoom());
        if (zoom == m_printPreview->GetZoom()) return;
        m_printPreview->SetZoom(zoom);
        if (m_controlBar) m_controlBar->SetZoomControl(zoom);
    }
};

std::string FilterName(const zk::doctypes::DocTypeInfo& info) {
    // "AASHTO Design Files (*.asd)": the framework appends " (*.asd)" itself.
    std::string f = zk::doctypes::DocStringField(info.docString, 3);
    const auto paren = f.rfind(" (");
    return paren == std::string::npos ? f : f.substr(0, paren);
}
wxString Ext(const zk::doctypes::DocTypeInfo& info) {
    std::string e = zk::doctypes::DocStringField(info.docString, 4);
    if (!e.empty() && e[0] == '.') e.erase(0, 1);
    return wxString::FromUTF8(e);
}
}  // namespace

CZelkDocTemplate::CZelkDocTemplate(wxDocManager* manager, const zk::doctypes::DocTypeInfo& info, DocFactory makeDoc,
                                   ViewFactory makeView)
    : wxDocTemplate(manager, wxString::FromUTF8(FilterName(info)), "*." + Ext(info), wxEmptyString, Ext(info),
                    wxString::FromUTF8(zk::doctypes::DocStringField(info.docString, 5)),
                    wxString::FromUTF8(zk::doctypes::DocStringField(info.docString, 6)), nullptr, nullptr,
                    wxTEMPLATE_VISIBLE),
      m_info(info),
      m_makeDoc(std::move(makeDoc)),
      m_makeView(std::move(makeView)) {}

std::string CZelkDocTemplate::NewName() const { return zk::doctypes::DocStringField(m_info.docString, 2); }

std::string CZelkDocTemplate::NextUntitledName() {
    return zk::doctypes::DocStringField(m_info.docString, 1) + std::to_string(++m_untitledCount);
}

wxDocument* CZelkDocTemplate::DoCreateDocument() { return m_makeDoc(); }

wxView* CZelkDocTemplate::DoCreateView() { return m_makeView(); }

CZelkDocManager::Chooser& CZelkDocManager::ChooserHook() {
    static Chooser hook;
    return hook;
}

CZelkDocManager::PathChooser& CZelkDocManager::OpenPathHook() {
    static PathChooser hook;
    return hook;
}

std::string CZelkDocManager::NotUtf8FileShownAs(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string shown = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // What the chooser adds after such a name, in the user's language.
    const std::size_t note = shown.rfind(" (");
    if (note != std::string::npos && shown.back() == ')') shown.erase(note);
    // U+FFFD for each byte that is no UTF-8, where the name shown to the
    // user here has '?'.
    std::string marked;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown.compare(i, 3, "\xEF\xBF\xBD") == 0) {
            marked += '?';
            i += 2;
        } else {
            marked += shown[i];
        }
    }
    if (marked == shown) return std::string();
    std::string found;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (!zk::IsUtf8(name) && zk::ShowableUtf8(name) == marked) {
                found = (folder == "/" ? "" : folder) + "/" + name;
                break;
            }
        }
        ::closedir(d);
    }
    return found;
}

bool CZelkDocManager::CanOpenPath(const wxString& path) {
    // The name as the system keeps it: the file dialog and the command line
    // carry bytes that are no UTF-8 in private characters, which give them
    // back here.
    const wxCharBuffer raw = path.fn_str();
    std::string bytes = raw.data() ? std::string(raw.data(), raw.length()) : std::string();
    // The file chooser hands back a name that is not UTF-8, when it was
    // typed or completed, as it shows it: the file it stands for is told.
    if (zk::IsUtf8(bytes) && !zk::PathExists(bytes)) {
        const std::string real = NotUtf8FileShownAs(bytes);
        if (!real.empty()) bytes = real;
    }
    if (!zk::IsUtf8(bytes)) {
        zk::MessageBox("Cannot open the file " + zk::ShowableUtf8(bytes) +
                           ": its name is not UTF-8 text, which Zelkor names documents and their result files "
                           "with.\nRename the file, then open it again.",
                       "Error", zk::MsgButtons::OK, zk::MsgIcon::Error);
        return false;
    }
    if (!zk::IsRegularFile(bytes)) {
        // A pipe or a device is there but is no document (and opening a
        // pipe would wait for a writer).
        struct stat st;
        const char* why = wxFileName::DirExists(path)           ? "it is a folder"
                          : ::stat(bytes.c_str(), &st) == 0 ? "it is not a regular file"
                                                            : "there is no such file";
        zk::MessageBox("Cannot open the file " + bytes + ": " + why + ".", "Error", zk::MsgButtons::OK,
                       zk::MsgIcon::Error);
        return false;
    }
    return true;
}

// The framework makes its recent-file list while it is constructed, when
// this class's own list (of the four files the profile keeps) cannot be
// asked for yet: it is made here, once this object is whole.
CZelkDocManager::CZelkDocManager() : wxDocManager(0, false) { Initialize(); }

wxDocument* CZelkDocManager::CreateDocument(const wxString& path, long flags) {
    if ((flags & wxDOC_NEW) || path.empty()) return wxDocManager::CreateDocument(path, flags);
    // A name relative to the folder the program was started in is kept
    // (recent files, the document's own name) as the absolute one: it
    // names the same file from anywhere later.
    wxFileName name(path);
    if (!name.IsAbsolute()) name.MakeAbsolute();
    const wxString absolute = name.GetFullPath();
    if (!CanOpenPath(absolute)) return nullptr;
    return wxDocManager::CreateDocument(absolute, flags);
}

wxDocTemplate* CZelkDocManager::SelectDocumentType(wxDocTemplate** templates, int noTemplates, bool) {
    std::vector<std::string> names;
    std::vector<wxDocTemplate*> shown;
    for (int i = 0; i < noTemplates; ++i) {
        auto* t = dynamic_cast<CZelkDocTemplate*>(templates[i]);
        if (!t || !t->IsVisible()) continue;
        names.push_back(t->NewName());
        shown.push_back(t);
    }
    if (shown.empty()) return nullptr;
    int choice;
    if (ChooserHook()) {
        choice = ChooserHook()(names);
    } else {
        wxArrayString items;
        for (const auto& n : names) items.Add(wxString::FromUTF8(n));
        wxSingleChoiceDialog dlg(wxTheApp->GetTopWindow(), "New", "New", items);
        dlg.SetSelection(0);
        // Every name whole, without scrolling.
        for (wxWindow* w : dlg.GetChildren())
            if (auto* list = dynamic_cast<wxListBox*>(w)) {
                const int row = list->GetCharHeight() + 12;
                list->SetMinSize(wxSize(std::max(list->GetBestSize().x, 240), row * (items.size() + 1)));
            }
        dlg.Fit();
        zk::SettleSizeBeforeShow(&dlg);
        zk::CentreInWorkArea(&dlg, dlg.GetParent());
        choice = dlg.ShowModal() == wxID_OK ? dlg.GetSelection() : -1;
    }
    if (choice < 0 || choice >= static_cast<int>(shown.size())) return nullptr;
    return shown[choice];
}

wxDocTemplate* CZelkDocManager::SelectDocumentPath(wxDocTemplate** templates, int noTemplates, wxString& path,
                                                   long flags, bool save) {
    if (save) return wxDocManager::SelectDocumentPath(templates, noTemplates, path, flags, save);
    if (OpenPathHook()) {
        path = OpenPathHook()();
    } else {
        // The dialog's own test of the file's existence is not asked for:
        // GTK's chooser takes only existing files itself, and the one name
        // it may let through (typed, with Return before its check) is
        // told of below.
        wxFileDialog dlg(wxTheApp->GetTopWindow(), "Open", GetLastDirectory(), wxEmptyString,
                         zk::ListingNamesNotUtf8(wxString::FromUTF8(zk::doctypes::OpenFilter())), wxFD_OPEN);
        dlg.SetFilterIndex(0);
        path = dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
        // The chosen file's own folder: a path typed into the chooser
        // leaves the folder it shows where it was.
        if (!path.empty()) SetLastDirectory(wxPathOnly(path));
    }
    if (path.empty()) return nullptr;
    if (!CanOpenPath(path)) {
        path.clear();
        return nullptr;
    }
    wxDocTemplate* t = FindTemplateForPath(path);
    if (!t)
        zk::MessageBox(path.utf8_string() + "\nThis is not a document of Zelkor.", "Error", zk::MsgButtons::OK,
                       zk::MsgIcon::Error);
    return t;
}

wxPreviewFrame* CZelkDocManager::CreatePreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent,
                                                    const wxString& title) {
    // Sized from the work area of the main window's screen; placed inside it
    // once laid out (CPreviewFrame::Initialize).
    // A landscape page wants a wider window than a portrait one.
    const wxRect area = zk::WorkAreaOf(parent);
    const bool landscape = preview && preview->GetPrintDialogData().GetPrintData().GetOrientation() == wxLANDSCAPE;
    const wxSize size(std::min(landscape ? 1000 : 760, area.width * 9 / 10), area.height * 9 / 10);
    return new CPreviewFrame(preview, parent, title, wxDefaultPosition, size);
}

wxFileHistory* CZelkDocManager::OnCreateFileHistory() { return new wxFileHistory(CZelkProfile::kRecentFiles); }

CZelkDocTemplate* CZelkDocManager::TemplateFor(int resourceId) const {
    for (wxDocTemplate* t : GetTemplatesVector())
        if (auto* z = dynamic_cast<CZelkDocTemplate*>(t); z && z->Info().resourceId == resourceId) return z;
    return nullptr;
}
