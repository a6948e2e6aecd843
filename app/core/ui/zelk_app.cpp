#include "app/core/ui/zelk_app.h"

#include "app/core/logic/doc_types.h"
#include "app/core/logic/help_ids.h"
#include "app/core/logic/startup_env.h"
#include "app/core/logic/text_browser.h"
#include "app/core/pages/wx/context_help.h"
#include "app/core/ui/help.h"
#include "app/core/ui/main_frame.h"
#include "app/core/ui/splash_dlg.h"
#include "app/core/ui/zelk_doc_manager.h"
#include "platform/archive.h"
#include "platform/dynlib.h"
#include "platform/message.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/toolkit_gl.h"
#include "platform/wx/message_wx.h"
#include "platform/wx/window_place_wx.h"

#include <wx/filehistory.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

std::uint32_t CZelkApp::TickCount() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

CZelkApp& ZelkApp() { return *static_cast<CZelkApp*>(wxApp::GetInstance()); }

bool& CZelkApp::AllowSplash() {
    static bool allow = true;
    return allow;
}

std::vector<std::string> CZelkApp::DroppedArguments() {
    // The arguments as the process got them, whatever the toolkit made of
    // them: the ones that are no UTF-8 text.
    std::vector<std::string> dropped;
    std::FILE* f = std::fopen("/proc/self/cmdline", "rb");
    if (!f) return dropped;
    std::string all;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) all.append(buf, n);
    std::fclose(f);
    std::size_t start = all.find('\0');  // after the program's own name
    while (start != std::string::npos && start + 1 < all.size()) {
        const std::size_t end = all.find('\0', start + 1);
        const std::string arg = all.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        if (!zk::IsUtf8(arg)) dropped.push_back(arg);
        start = end;
    }
    return dropped;
}

bool& CZelkApp::UseCommandLine() {
    static bool use = true;
    return use;
}

// The application object is made before the toolkit starts.
CZelkApp::CZelkApp(KindRegistration registerKinds) : m_registerKinds(registerKinds) { zk::KeepToolkitFromOpenGl(); }
CZelkApp::~CZelkApp() = default;

std::string CZelkApp::GetExeDirectory() const { return m_profile->GetExeDirectory(zk::ProgramDirectory()); }

CZelkHelp& CZelkApp::Help() {
    if (!m_help) m_help = std::make_unique<CZelkHelp>(zk::help::BookPath(GetExeDirectory()));
    return *m_help;
}

void CZelkApp::WinHelp(std::uint32_t contextId, HelpCommand command) {
    if (command == kHelpContext)
        Help().DisplayContext(zk::help::ReduceContextId(contextId));
    else
        Help().DisplayContents();
}

bool CZelkApp::OnInit() {
    zk::RestoreToolkitOpenGlSetting();
    SetAppName("zelkor");
    zk::InstallWxMessageHandler();
    // The data pages ask for their pop-up help by topic file and id table;
    // the texts live in the help book.
    zk::pages::SetContextHelpHandler(
        [](const zk::pages::ContextHelpRequest& r) { ZelkApp().Help().ShowPopup(r.control, r.topicFile, r.table); });
    wxInitAllImageHandlers();
    wxFileSystem::AddHandler(new wxArchiveFSHandler);

    m_profile = std::make_unique<CZelkProfile>(zk::DefaultProfilePath());

    // The plotting library reads its settings at its first call.
    for (const auto& [name, value] :
         zk::startup::PlplotEnvironment(m_profile->GetExeDirectoryEntry(), zk::ProgramDirectory()))
        ::setenv(name.c_str(), value.c_str(), 1);

    m_docManager = new CZelkDocManager;
    LoadRecentFiles();
    if (m_registerKinds) m_registerKinds(m_docManager);

    m_mainFrame = new CMainFrame(m_docManager, "Zelkor");
    SetTopWindow(m_mainFrame);

    // The main window first, the splash over it; then the document named
    // on the command line, or else the "New" list over the main window
    // (Cancel leaves it empty).
    // In the middle of the screen's work area, where the splash and the
    // "New" list then come over it; mapped at its size at once.
    zk::SettleSizeBeforeShow(m_mainFrame);
    zk::CentreInWorkArea(m_mainFrame, nullptr);
    m_mainFrame->Show(true);
    m_mainFrame->Update();
    if (AllowSplash() && !m_mainFrame->IsIconized()) CreateSplash();
    m_startTick = TickCount();
    std::string path;
    if (UseCommandLine() && argc > 1) path = argv[1].utf8_string();
    if (UseCommandLine() && argc <= 1) {
        // The toolkit drops an argument that is no text in the locale's
        // encoding (a file name in Latin-1 under UTF-8): it is told, not
        // passed over for an empty start.
        const std::vector<std::string> dropped = DroppedArguments();
        if (!dropped.empty()) {
            const bool opens = CZelkDocManager::CanOpenPath(wxString(dropped.front().c_str(), *wxConvFileName));
            if (!opens) {
                DestroySplash();
                m_mainFrame->Destroy();
                m_mainFrame = nullptr;
                return false;
            }
        }
    }
    if (!path.empty()) {
        const wxString wpath = wxString::FromUTF8(path);
        bool opened = false;
        if (!m_docManager->FindTemplateForPath(wpath))
            zk::MessageBox(path + "\nThis is not a document of Zelkor.", "Error", zk::MsgButtons::OK,
                           zk::MsgIcon::Error);
        else
            opened = m_docManager->CreateDocument(wpath, wxDOC_SILENT) != nullptr;
        if (!opened) {
            DestroySplash();
            m_mainFrame->Destroy();
            m_mainFrame = nullptr;
            return false;
        }
    } else {
        m_docManager->CreateNewDocument();
    }
    return true;
}

int CZelkApp::OnExit() {
    SaveRecentFiles();
    zk::pages::SetContextHelpHandler({});
    m_help.reset();
    delete m_docManager;
    m_docManager = nullptr;
    return wxApp::OnExit();
}

bool CZelkApp::ShowTextFile(const std::string& path, std::string* error) const {
    const auto cmd = zk::textbrowser::MakeCommand(GetTextBrowser(), path);
    if (cmd.program.empty()) {
        if (error) *error = "No text browser is named.";
        return false;
    }
    return zk::StartDetached(cmd.program, cmd.args, error);
}

bool CZelkApp::CreateSplash() {
    if (m_splash || !m_mainFrame) return false;
    auto* splash = new CSplashDlg;
    if (!splash->Create(m_mainFrame)) {
        delete splash;
        return false;
    }
    m_splash = splash;
    m_splash->Show();
    m_splash->Update();
    return true;
}

void CZelkApp::DestroySplash() {
    if (!m_splash) return;
    m_splash->Destroy();
    m_splash = nullptr;
    if (m_mainFrame) m_mainFrame->Update();
}

int CZelkApp::FilterEvent(wxEvent& event) {
    if (event.GetEventType() == wxEVT_KEY_UP && m_mainFrame) m_mainFrame->UpdateLockIndicators();
    // No dialog is ever under the splash: the "New" list, a warning while
    // a document opens, any question. The first one shown ends it.
    if (m_splash && event.GetEventType() == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown()) {
        auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject());
        if (dialog && dialog != m_splash) DestroySplash();
    }
    if (m_splash) {
        const wxEventType t = event.GetEventType();
        if (t == wxEVT_KEY_DOWN || t == wxEVT_LEFT_DOWN || t == wxEVT_RIGHT_DOWN || t == wxEVT_MIDDLE_DOWN ||
            t == wxEVT_LEFT_DCLICK || t == wxEVT_RIGHT_DCLICK || t == wxEVT_MIDDLE_DCLICK)
            DestroySplash();
    }
    return Event_Skip;  // the input itself goes on as usual
}

bool CZelkApp::ProcessIdle() {
    const bool more = wxApp::ProcessIdle();
    if (!m_splash) return more;
    if (static_cast<std::uint32_t>(TickCount() - m_startTick) > 2500u) {
        DestroySplash();
        return more;
    }
    return true;  // keep the idle calls coming until the splash is gone
}

void CZelkApp::LoadRecentFiles() {
    wxFileHistory* h = m_docManager->GetFileHistory();
    if (!h) return;
    // File1 is the most recent: add the oldest first.
    for (int n = CZelkProfile::kRecentFiles; n >= 1; --n) {
        const std::string f = m_profile->GetRecentFile(n);
        if (!f.empty()) h->AddFileToHistory(wxString::FromUTF8(f));
    }
}

void CZelkApp::SaveRecentFiles() {
    if (!m_docManager || !m_profile) return;
    wxFileHistory* h = m_docManager->GetFileHistory();
    if (!h) return;
    for (int n = 1; n <= CZelkProfile::kRecentFiles; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        m_profile->SetRecentFile(n, i < h->GetCount() ? h->GetHistoryFile(i).utf8_string() : std::string());
    }
}
