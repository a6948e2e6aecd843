#pragma once
// The main program's application object: start-up, the splash screen's
// lifetime, the profile accessors (delegated to CZelkProfile) and help.
#include "app/core/logic/zelk_profile.h"

#include <wx/app.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CSplashDlg;
class CZelkDocManager;
class CZelkHelp;

class CZelkApp : public wxApp {
public:
    // Registers the document kinds with the manager in the order of the
    // "New" list. The program provides it: the core names no kind.
    using KindRegistration = void (*)(CZelkDocManager* manager);

    explicit CZelkApp(KindRegistration registerKinds);
    ~CZelkApp() override;

    bool OnInit() override;
    int OnExit() override;
    int FilterEvent(wxEvent& event) override;
    bool ProcessIdle() override;

    // Profile accessors: the only access to zelkor.ini.
    std::string GetTextBrowser() const { return m_profile->GetTextBrowser(); }
    static std::string GetDefaultTextBrowser() { return CZelkProfile::GetDefaultTextBrowser(); }
    void SetTextBrowser(const std::string& s) { m_profile->SetTextBrowser(s); }
    // The installation folder: Exe_Directory, or this program's own folder
    // when the profile names none.
    std::string GetExeDirectory() const;
    std::string GetProgramInfo(const std::string& key) const { return m_profile->GetProgramInfo(key); }
    int GetNoOfFWD() { return m_profile->GetNoOfFWD(); }
    void SetNoOfFWD(int n) { m_profile->SetNoOfFWD(n); }
    std::string GetFWDType(int i) { return m_profile->GetFWDType(i); }
    std::string GetFWDDll(int i) { return m_profile->GetFWDDll(i); }
    std::string GetFWDExtension(int i) { return m_profile->GetFWDExtension(i); }
    void SetFWDType(const std::string& s, int i) { m_profile->SetFWDType(s, i); }
    void SetFWDDll(const std::string& s, int i) { m_profile->SetFWDDll(s, i); }
    void SetFWDExtension(const std::string& s, int i) { m_profile->SetFWDExtension(s, i); }
    CZelkProfile& Profile() { return *m_profile; }

    // Starts the text browser on a result file without waiting for it;
    // false (and why, in `error`) when it cannot be started. The view shows
    // its own message then.
    bool ShowTextFile(const std::string& path, std::string* error = nullptr) const;

    // Help: kHelpContext shows the topic of a context id (reduced into
    // 1..65536); anything else shows the book's default topic.
    enum HelpCommand { kHelpContext, kHelpContents };
    void WinHelp(std::uint32_t contextId, HelpCommand command);
    CZelkHelp& Help();

    CMainFrame* GetMainFrame() const { return m_mainFrame; }
    CZelkDocManager* GetDocManager() const { return m_docManager; }
    CSplashDlg* GetSplash() const { return m_splash; }
    // Shows the splash over the main window (start-up does it once).
    bool CreateSplash();
    void DestroySplash();
    // Milliseconds of the system's steady clock, and the start tick the
    // splash's 2500 ms run from.
    static std::uint32_t TickCount();
    void SetStartTick(std::uint32_t tick) { m_startTick = tick; }

    // Tests start the program without a splash and without reading argv.
    static bool& AllowSplash();
    static bool& UseCommandLine();
    // The program's arguments that are no UTF-8 text, which the toolkit
    // leaves out of argv.
    static std::vector<std::string> DroppedArguments();

    // The recent-file list in the profile ("Recent File List", File1 the
    // most recent), read at start-up and written at exit.
    void LoadRecentFiles();
    void SaveRecentFiles();

private:
    KindRegistration m_registerKinds;
    std::unique_ptr<CZelkProfile> m_profile;
    CZelkDocManager* m_docManager = nullptr;
    CMainFrame* m_mainFrame = nullptr;
    CSplashDlg* m_splash = nullptr;
    std::unique_ptr<CZelkHelp> m_help;
    std::uint32_t m_startTick = 0;
};

// The running application object (the program's, or a test's own).
CZelkApp& ZelkApp();
