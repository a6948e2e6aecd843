#pragma once
// What the three engine programs' windows share and where they differ:
// titles, menus, toolbar, About texts, the log font and the texts of the
// start-up check. The windows are built from these tables.
#include <string>
#include <vector>

namespace zk::shell {

// Command numbers of the engine windows (the framework's own and Save Log).
namespace cmd {
constexpr int kNew = 57600;
constexpr int kOpen = 57601;
constexpr int kSave = 57603;
constexpr int kPrintSetup = 57606;
constexpr int kPrint = 57607;
constexpr int kPrintDirect = 57608;
constexpr int kPrintPreview = 57609;
constexpr int kCut = 57635;
constexpr int kCopy = 57634;
constexpr int kPaste = 57637;
constexpr int kUndo = 57643;
constexpr int kAbout = 57664;
constexpr int kExit = 57665;
constexpr int kViewToolbar = 59392;
constexpr int kViewStatusBar = 59393;
constexpr int kSaveLog = 32771;
constexpr int kSeparator = 0;
}  // namespace cmd

struct MenuEntry {
    int command;        // cmd::kSeparator for a separator
    std::string label;  // with '&' mnemonic and "\t" shortcut text
};

struct Menu {
    std::string title;
    std::vector<MenuEntry> entries;
};

enum class EngineKind { Rendal, Corvex, Doriviz };

struct EngineProgram {
    EngineKind kind;
    std::string name;             // "Rendal"
    std::string documentString;   // the document template string
    std::string appTitle;         // the application title
    std::string aboutCaption;     // "About Rendal"
    std::string aboutVersion;     // "Rendal Version 1.0"
    std::string aboutSecondLine;  // the About box's second line
    int fontPoints;               // the log font
    std::vector<Menu> menus;
    std::vector<int> toolbar;  // commands, cmd::kSeparator between groups
};

const EngineProgram& Program(EngineKind kind);

// Texts of the modeless progress dialog of a run (only the backcalculation
// program has one).
struct ProgressTexts {
    std::string caption;          // while running
    std::string label;            // above the bar
    std::string finishedCaption;  // when the run is done
};
// Null for the programs without a progress dialog.
const ProgressTexts* ProgressTextsOf(EngineKind kind);

// The log font: height in logical units for a device with `pixelsPerInchY`
// (negative: a character height), as integer arithmetic gives it.
int LogFontHeight(int pixelsPerInchY, int points);
// The log font's face; where it is missing the system's fixed-pitch font
// stands in.
inline const char* LogFontFace() { return "Courier New"; }

// Save Log: the proposed file name and the dialog's filter.
std::string DefaultLogFileName(const std::string& base);  // base + ".log"
// A file name up to its last "." (all of it when there is none).
std::string NameUpToLastDot(const std::string& name);
inline const char* LogFileFilter() { return "Log files (*.log)|*.log|All files (*.*)|*.*||"; }
inline const char* LogFileExtension() { return "log"; }

// An engine program started without an input file says so and ends.
inline const char* NotMainExecutableText() { return "This is not the main executable file.\nTry zelkor."; }
inline const char* NotMainExecutableTitle() { return "Error"; }
// Shows that message (error icon).
void ShowNotMainExecutable();

// The box at the end of a run: a completed run under "Finished" with the
// information icon; a failed one is not shown as finished: its text under
// "Error" with the error icon.
inline const char* FinishedTitle() { return "Finished"; }
inline const char* FailedTitle() { return "Error"; }
void ShowRunOutcome(bool completed, const char* completedText, const char* failedText);
// The same with the program's own text of the run. A run that completed
// with remarks (some of its items could not be done) shows them under
// "Finished" with the warning icon.
void ShowRunOutcome(bool completed, const std::string& text, bool remarks = false);

// The message when the chosen *.log file cannot be written.
std::string SaveLogFailedText(const std::string& reason);

}  // namespace zk::shell
