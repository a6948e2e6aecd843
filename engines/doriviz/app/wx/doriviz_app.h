#pragma once
// The overlay design program on the screen: the engine window shell with
// the program's tables and its log view, the document opened from the
// command line, the design started from the first idle moment, and the
// outcome shown under "Finished".
#include "engines/doriviz/app/doriviz_design_doc.h"
#include "engines/shell/wx/main_frame.h"

#include <wx/app.h>

#include <functional>
#include <memory>
#include <string>

namespace zk_doriviz {

constexpr const char* kFinishedTitle = "Finished";
constexpr const char* kDesignFailedText = "Doriviz design failed.";
constexpr const char* kDesignCompletedText = "Doriviz design completed.";

// The design on the window: application-starting cursor while it lasts,
// the window's events let through at every log line and before every
// trial (a close stops the design there), then the outcome under
// "Finished" (not when the user has closed the window meanwhile) and the
// document marked unmodified. Returns RunDesign's result.
int StartDesign(zk_shell::CMainFrame& frame, CDorivizDesignDoc& doc);

// Opens `path` as the document and shows the program's window, which
// starts the design once it is idle and hands its result to `onRunDone`.
// Null (after the file's message) when the file cannot be read or the
// window cannot be made.
zk_shell::CMainFrame* OpenDorivizWindow(const std::string& path, std::shared_ptr<CDorivizDesignDoc> doc,
                                        std::function<void(int)> onRunDone = {});

class CDorivizApp : public wxApp {
public:
    bool OnInit() override;
    // The exit status: 0 after a design that completed, 1 otherwise.
    int OnRun() override;

private:
    std::shared_ptr<CDorivizDesignDoc> doc_;
    int result_ = -1;  // no design yet
};

}  // namespace zk_doriviz
