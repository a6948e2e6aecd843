/*
 * Pins down the fixed data that sets the three engine programs apart, and the small rules that go
 * with it. Program() and ProgressTextsOf() are looked up by EngineKind and compared with literal
 * menus, toolbars and texts, so a change to a table entry has to be repeated here. The remaining
 * tests cover font height, log file names and the message boxes shown at start and at the end of a
 * run. The last one follows RunState, which holds back a close request while a run is on and
 * reports it when the run ends.
 */
#include "engines/shell/engine_program.h"
#include "engines/shell/run_state.h"

#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

using namespace zk::shell;

TEST(EngineProgram, TitlesAndAboutTextsOfTheThreePrograms) {
    struct Case {
        EngineKind kind;
        const char* doc;
        const char* title;
        const char* caption;
        const char* version;
        const char* aboutMenu;
        int points;
    } cases[] = {
        {EngineKind::Rendal, "Rendal\n\nRendal\n\n\nRendal.Document\nRendal Document", "Rendal", "About Rendal",
         "Rendal Version 1.0", "&About Rendal...", 8},
        {EngineKind::Corvex, "Corvex\n\nCorvex\n\n\nCorvex.Document\nCorvex Document", "Corvex", "About Corvex",
         "Corvex Version 1.0", "&About Corvex...", 10},
        {EngineKind::Doriviz, "Doriviz\n\nOverla\n\n\nDoriviz.Document\nOverla Document", "Doriviz", "About Doriviz",
         "Doriviz Version 1.0", "&About Doriviz...", 8},
    };
    // The document string is a list of fields parted by newlines. For Doriviz the third and the
    // last field say Overla while the others say Doriviz, so its string can't be built from the
    // program name alone.
    for (const Case& c : cases) {
        const EngineProgram& p = Program(c.kind);
        // Names the program in a failure message, since the same checks run for each of the three.
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.documentString, c.doc);
        EXPECT_EQ(p.appTitle, c.title);
        EXPECT_EQ(p.aboutCaption, c.caption);
        EXPECT_EQ(p.aboutVersion, c.version);
        EXPECT_EQ(p.fontPoints, c.points);
        // Stops the test here if the count is off, because the lines below index menus[3]
        // directly.
        ASSERT_EQ(p.menus.size(), 4u);
        EXPECT_EQ(p.menus[3].title, "&Help");
        ASSERT_EQ(p.menus[3].entries.size(), 1u);
        EXPECT_EQ(p.menus[3].entries[0].command, cmd::kAbout);
        EXPECT_EQ(p.menus[3].entries[0].label, c.aboutMenu);
    }
}

TEST(EngineProgram, FileAndEditMenusDifferAsThePrograms) {
    // Reduces a menu to its command numbers, separators included, so that one comparison covers
    // content, order and grouping.
    auto commands = [](const Menu& m) {
        std::vector<int> v;
        for (const MenuEntry& e : m.entries) v.push_back(e.command);
        return v;
    };
    using namespace cmd;
    const std::vector<int> file{kSaveLog, kSeparator, kPrint, kPrintPreview, kPrintSetup, kSeparator, kExit};
    // Doriviz has the shared File menu with Open put in front, which moves each shared entry down
    // by one.
    std::vector<int> dorivizFile{kOpen};
    dorivizFile.insert(dorivizFile.end(), file.begin(), file.end());
    const std::vector<int> fullEdit{kUndo, kSeparator, kCut, kCopy, kPaste};

    EXPECT_EQ(commands(Program(EngineKind::Rendal).menus[0]), file);
    EXPECT_EQ(commands(Program(EngineKind::Corvex).menus[0]), file);
    EXPECT_EQ(commands(Program(EngineKind::Doriviz).menus[0]), dorivizFile);
    EXPECT_EQ(commands(Program(EngineKind::Rendal).menus[1]), fullEdit);
    EXPECT_EQ(commands(Program(EngineKind::Corvex).menus[1]), std::vector<int>{kCopy});
    EXPECT_EQ(commands(Program(EngineKind::Doriviz).menus[1]), fullEdit);

    const Menu& rf = Program(EngineKind::Rendal).menus[0];
    EXPECT_EQ(rf.title, "&File");
    // The indexes checked here skip 1 and 5, which are separators in the Rendal File menu.
    EXPECT_EQ(rf.entries[0].label, "&Save Log\tCtrl+S");
    EXPECT_EQ(rf.entries[2].label, "&Print...\tCtrl+P");
    EXPECT_EQ(rf.entries[3].label, "Print Pre&view");
    EXPECT_EQ(rf.entries[4].label, "P&rint Setup...");
    EXPECT_EQ(rf.entries[6].label, "E&xit");
    EXPECT_EQ(Program(EngineKind::Doriviz).menus[0].entries[0].label, "&Open...\tCtrl+O");
    EXPECT_EQ(Program(EngineKind::Rendal).menus[2].entries[1].label, "&Status Bar");
}

TEST(EngineProgram, Toolbars) {
    using namespace cmd;
    const std::vector<int> standard{kNew, kOpen, kSave, kSeparator, kCut, kCopy, kPaste, kSeparator, kPrint, kAbout};
    EXPECT_EQ(Program(EngineKind::Rendal).toolbar, standard);
    EXPECT_EQ(Program(EngineKind::Doriviz).toolbar, standard);
    EXPECT_EQ(Program(EngineKind::Corvex).toolbar,
              (std::vector<int>{kSaveLog, kSeparator, kCopy, kSeparator, kPrint, kAbout}));
}

TEST(EngineProgram, ProgressDialogOnlyForTheBackcalculation) {
    // The result is a pointer because a program may have no progress texts at all; callers have to
    // test for null before using it.
    const ProgressTexts* t = ProgressTextsOf(EngineKind::Rendal);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->caption, "Backcalculation in progress...");
    EXPECT_EQ(t->label, "Number of locations finished");
    EXPECT_EQ(t->finishedCaption, "Backcalculation finished");
    EXPECT_EQ(ProgressTextsOf(EngineKind::Corvex), nullptr);
    EXPECT_EQ(ProgressTextsOf(EngineKind::Doriviz), nullptr);
}

TEST(EngineProgram, FontHeightIsTruncatedTowardZero) {
    // (96 * 8) / -72 = -10.67 -> -10; (96 * 10) / -72 = -13.3 -> -13; 120 dpi: -13, -16.
    EXPECT_EQ(LogFontHeight(96, 8), -10);
    EXPECT_EQ(LogFontHeight(96, 10), -13);
    EXPECT_EQ(LogFontHeight(120, 8), -13);
    // 120 * 10 / -72 is -16.67, so rounding down or to the nearest would both give -17; only
    // dropping the fraction gives -16.
    EXPECT_EQ(LogFontHeight(120, 10), -16);
    // At 72 dpi a point is one pixel, so the division is exact and no fraction is dropped.
    EXPECT_EQ(LogFontHeight(72, 8), -8);
}

TEST(EngineProgram, LogFileNames) {
    EXPECT_EQ(DefaultLogFileName("road"), "road.log");
    EXPECT_EQ(NameUpToLastDot("road.bkd"), "road");
    // Only the part after the last dot goes; a name without a dot comes back whole.
    EXPECT_EQ(NameUpToLastDot("my.road.bkd"), "my.road");
    EXPECT_EQ(NameUpToLastDot("road"), "road");
    EXPECT_EQ(NameUpToLastDot("road test.bkd"), "road test");
    // Each filter is a description and a pattern parted by a bar, and a double bar ends the list.
    EXPECT_STREQ(LogFileFilter(), "Log files (*.log)|*.log|All files (*.*)|*.*||");
}

TEST(EngineProgram, StartedWithoutAFileSaysItIsNotTheMainProgram) {
    zk::test::MessageRecorder messages;
    messages.Expect("This is not the main executable file.\nTry zelkor.", "Error");
    ShowNotMainExecutable();
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
    EXPECT_EQ(messages.Last().buttons, zk::MsgButtons::OK);
}

TEST(EngineProgram, TheOutcomeBoxByHowTheRunWent) {
    // Whether the run completed decides the title. Remarks change the icon only for a completed
    // run, from Information to Warning; a failed run shows Error either way.
    const struct {
        const char* name;
        bool completed, remarks;
        const char* title;
        zk::MsgIcon icon;
    } cases[] = {
        {"completed", true, false, "Finished", zk::MsgIcon::Information},
        {"completed, some items not done", true, true, "Finished", zk::MsgIcon::Warning},
        {"failed", false, false, "Error", zk::MsgIcon::Error},
        {"failed, remarks or not", false, true, "Error", zk::MsgIcon::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case, so that the count of one below refers to this case's box
        // alone.
        zk::test::MessageRecorder messages;
        messages.Expect("the run's text\nand its remarks", c.title);
        ShowRunOutcome(c.completed, std::string("the run's text\nand its remarks"), c.remarks);
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Last().icon, c.icon);
        EXPECT_EQ(messages.Last().buttons, zk::MsgButtons::OK);
    }
    // The programs' fixed texts: the one that fits the outcome.
    zk::test::MessageRecorder messages;
    messages.InOrder().Expect("done", "Finished").Expect("broken", "Error");
    // In this form the third argument is the text for a failed run, not the remarks flag used
    // above; the first argument picks which of the two texts is shown.
    ShowRunOutcome(true, "done", "broken");
    ShowRunOutcome(false, "done", "broken");
    EXPECT_EQ(messages.Messages()[0].icon, zk::MsgIcon::Information);
}

TEST(RunState, CloseDuringTheRunWaitsForItsEnd) {
    RunState s;
    EXPECT_TRUE(s.RequestClose());  // idle window: closes at once
    RunState r;
    r.Begin();
    EXPECT_TRUE(r.Running());
    // False means the window must not close yet. The request is kept, and End() returns true below
    // to tell the caller that the close is now due.
    EXPECT_FALSE(r.RequestClose());
    EXPECT_TRUE(r.CloseRequested());
    EXPECT_TRUE(r.End());
    EXPECT_FALSE(r.Running());

    RunState quiet;
    quiet.Begin();
    // No close was asked for during this run, so End() reports that the window can stay.
    EXPECT_FALSE(quiet.End());
}
