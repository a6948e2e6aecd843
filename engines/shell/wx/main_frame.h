#pragma once
// The engine programs' window: menus, toolbar and status bar of the
// program's table, the log view, Save Log, printing, About, and the run
// support: the program's computation runs once from the first idle event,
// lets events through at its progress reports (PumpEvents), and a close
// asked for meanwhile waits until the computation has returned.
#include "engines/shell/engine_log.h"
#include "engines/shell/engine_program.h"
#include "engines/shell/run_state.h"

#include <wx/frame.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class wxHtmlEasyPrinting;

namespace zk_shell {

class CEngineLogView;

// The wx id of an engine command: the framework's commands use wx's own
// ids, the program's own are 20000 lower (wx ids stop below 0x7FFF).
int WxId(int command);

class CMainFrame : public wxFrame {
public:
    // Fails (returns null, shows nothing) when a bar cannot be made, so the
    // program does not start its window.
    static CMainFrame* Create(const EngineProgram& program, std::shared_ptr<EngineLog> log);
    ~CMainFrame() override;

    const EngineProgram& Program() const { return program_; }
    EngineLog& Log() { return *log_; }
    CEngineLogView* GetView() { return view_; }

    // The document's title in the window title ("<title> - Rendal").
    void SetDocumentTitle(const std::string& title);
    // The name Save Log proposes is this base + ".log".
    void SetLogBaseName(const std::string& base) { logBase_ = base; }

    // Save Log: asks for the file, then writes it.
    void SaveLog();
    // Writes the *.log file; on failure the user is told and false returned.
    bool SaveLogTo(const std::string& path);
    // Where Save Log asks for the file; tests replace the dialog.
    using PathChooser = std::function<std::optional<std::string>(const std::string& proposed)>;
    void SetPathChooser(PathChooser chooser) { chooser_ = std::move(chooser); }

    // The framework commands a program may take over (New, Open, Save);
    // without a handler they stay disabled.
    void SetCommandHandler(int command, std::function<void()> handler);

    // Runs `run` once, from the first idle event after the window shows.
    void RunWhenIdle(std::function<void()> run);
    // The run itself, for callers that start it themselves.
    void Run(const std::function<void()>& run);
    bool IsRunning() const { return runState_.Running(); }
    bool CloseRequested() const { return runState_.CloseRequested(); }
    // Handles the pending events; false once the user has closed the
    // window during the run (the run should stop then).
    bool PumpEvents();

private:
    CMainFrame(const EngineProgram& program, std::shared_ptr<EngineLog> log);
    bool Build();
    void OnClose(wxCloseEvent& event);
    void CloseAfterRun();
    void ShowLockKeys();
    void OnCommand(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    wxHtmlEasyPrinting& Printer();
    wxString PrintableLog() const;

    const EngineProgram& program_;
    std::shared_ptr<EngineLog> log_;
    CEngineLogView* view_ = nullptr;
    std::string logBase_;
    PathChooser chooser_;
    std::map<int, std::function<void()>> handlers_;
    std::function<void()> idleRun_;
    RunState runState_;
    std::unique_ptr<wxHtmlEasyPrinting> printer_;
};

}  // namespace zk_shell
