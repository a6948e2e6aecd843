/*
 * Builds the tables the engine windows are made from and shows the shared start-up and end-of-run
 * messages. Program() makes one record per kind on its first call and hands out references that
 * stay valid until the process ends. The menu and toolbar builders choose by kind; the names and
 * font size come in through Make.
 */
#include "engines/shell/engine_program.h"

#include "platform/message.h"

namespace zk::shell {

namespace {

std::vector<Menu> MenusOf(EngineKind kind, const std::string& name) {
    Menu file{"&File", {}};
    // Goes in before the common entries are appended, so Open stands at the head of the menu.
    if (kind == EngineKind::Doriviz) file.entries.push_back({cmd::kOpen, "&Open...\tCtrl+O"});
    file.entries.insert(file.entries.end(), {{cmd::kSaveLog, "&Save Log\tCtrl+S"},
                                             {cmd::kSeparator, ""},
                                             {cmd::kPrint, "&Print...\tCtrl+P"},
                                             {cmd::kPrintPreview, "Print Pre&view"},
                                             {cmd::kPrintSetup, "P&rint Setup..."},
                                             {cmd::kSeparator, ""},
                                             {cmd::kExit, "E&xit"}});
    Menu edit{"&Edit", {}};
    if (kind == EngineKind::Corvex) {
        edit.entries = {{cmd::kCopy, "&Copy\tCtrl+C"}};
    } else {
        edit.entries = {{cmd::kUndo, "&Undo\tCtrl+Z"},
                        {cmd::kSeparator, ""},
                        {cmd::kCut, "Cu&t\tCtrl+X"},
                        {cmd::kCopy, "&Copy\tCtrl+C"},
                        {cmd::kPaste, "&Paste\tCtrl+V"}};
    }
    Menu view{"&View", {{cmd::kViewToolbar, "&Toolbar"}, {cmd::kViewStatusBar, "&Status Bar"}}};
    Menu help{"&Help", {{cmd::kAbout, "&About " + name + "..."}}};
    return {file, edit, view, help};
}

std::vector<int> ToolbarOf(EngineKind kind) {
    using namespace cmd;
    if (kind == EngineKind::Corvex) return {kSaveLog, kSeparator, kCopy, kSeparator, kPrint, kAbout};
    return {kNew, kOpen, kSave, kSeparator, kCut, kCopy, kPaste, kSeparator, kPrint, kAbout};
}

EngineProgram Make(EngineKind kind, const std::string& name, const std::string& docName, int points) {
    EngineProgram p;
    p.kind = kind;
    p.name = name;
    // Seven fields parted by line feeds, the empty ones holding the places of those after them:
    // for Doriviz "Doriviz", "", "Overla", "", "", "Doriviz.Document", "Overla Document".
    p.documentString = name + "\n\n" + docName + "\n\n\n" + name + ".Document\n" + docName + " Document";
    p.appTitle = name;
    p.aboutCaption = "About " + name;
    p.aboutVersion = name + " Version 1.0";
    p.aboutSecondLine = "Part of the Zelkor pavement design system";
    p.fontPoints = points;
    p.menus = MenusOf(kind, name);
    p.toolbar = ToolbarOf(kind);
    return p;
}

}  // namespace

const EngineProgram& Program(EngineKind kind) {
    // Local statics are built once, even when several threads make the first call together.
    // Doriviz is the one whose document name differs from its own.
    static const EngineProgram rendal = Make(EngineKind::Rendal, "Rendal", "Rendal", 8);
    static const EngineProgram corvex = Make(EngineKind::Corvex, "Corvex", "Corvex", 10);
    static const EngineProgram doriviz = Make(EngineKind::Doriviz, "Doriviz", "Overla", 8);
    switch (kind) {
        case EngineKind::Corvex:
            return corvex;
        case EngineKind::Doriviz:
            return doriviz;
        default:
            return rendal;
    }
}

const ProgressTexts* ProgressTextsOf(EngineKind kind) {
    static const ProgressTexts rendal{"Backcalculation in progress...", "Number of locations finished",
                                      "Backcalculation finished"};
    return kind == EngineKind::Rendal ? &rendal : nullptr;
}

// Multiplying before dividing keeps the precision: 96 pixels per inch and 10 points give 960 / -72
// = -13 (cut toward zero), where 96 / -72 first would give -1 and then -10.
int LogFontHeight(int pixelsPerInchY, int points) { return (pixelsPerInchY * points) / -72; }

std::string DefaultLogFileName(const std::string& base) { return base + ".log"; }

std::string NameUpToLastDot(const std::string& name) {
    // "a.b.med" gives "a.b" and ".med" gives an empty name. A dot in a folder name would count as
    // well, so pass a bare file name.
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void ShowRunOutcome(bool completed, const char* completedText, const char* failedText) {
    // The std::string picks the other overload, with `remarks` left false. Only the chosen pointer
    // is read.
    ShowRunOutcome(completed, std::string(completed ? completedText : failedText));
}

void ShowRunOutcome(bool completed, const std::string& text, bool remarks) {
    // A failure gets the error icon whatever `remarks` says.
    if (!completed)
        zk::MessageBox(text, FailedTitle(), zk::MsgButtons::OK, zk::MsgIcon::Error);
    else
        zk::MessageBox(text, FinishedTitle(), zk::MsgButtons::OK,
                       remarks ? zk::MsgIcon::Warning : zk::MsgIcon::Information);
}

void ShowNotMainExecutable() {
    zk::MessageBox(NotMainExecutableText(), NotMainExecutableTitle(), zk::MsgButtons::OK, zk::MsgIcon::Error);
}

std::string SaveLogFailedText(const std::string& reason) { return "The log could not be saved.\n" + reason; }

}  // namespace zk::shell
