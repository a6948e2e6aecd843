#pragma once
// The engine programs' window: menus, toolbar and status bar of the
// program's table, the log view, Save Log, printing, About, and the run
// support. The programs' computation runs on a thread of its own, started
// before the window (AttachRun): the window shows what it posts, and a
// close asked for meanwhile tells it to stop and waits until it has
// returned. A computation on the window's own thread (Run, RunWhenIdle)
// lets events through at its progress reports (PumpEvents) instead.
#include "engines/shell/background_run.h"
#include "engines/shell/engine_log.h"
#include "engines/shell/engine_program.h"
#include "engines/shell/run_state.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include <chrono>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class wxHtmlEasyPrinting;

namespace zk::shell {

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
    // Takes over a run started on its own thread before the window was
    // made (its view route set to this window's log): its actions and the
    // log's lines are carried out on this window from now on, in order; a
    // close waits for the run and tells it to stop. The run is shut down
    // with the window.
    void AttachRun(std::unique_ptr<BackgroundRun> run);
    bool IsRunning() const { return runState_.Running(); }
    bool CloseRequested() const { return runState_.CloseRequested(); }
    // Handles the pending events; false once the user has closed the
    // window during the run (the run should stop then).
    bool PumpEvents();

private:
    CMainFrame(const EngineProgram& program, std::shared_ptr<EngineLog> log);
    bool Build();
    void OnClose(wxCloseEvent& event);
    void OnBackgroundReturned();
    void OnBackgroundPosted();
    void DrainBackground();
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
    std::unique_ptr<BackgroundRun> background_;
    // The run's actions are carried out at most this often: each round
    // costs the window an idle pass and a repaint, the worker's reports
    // come far faster, and the eye does not see the difference.
    static constexpr std::chrono::milliseconds kDrainInterval{40};
    wxTimer drainTimer_;
    std::chrono::steady_clock::time_point lastDrain_{};
};

}  // namespace zk::shell
