/*
 * Exercises the engine log as a list of lines with listeners attached. A line added to it is
 * stored with its own line ending, and its address is handed both to the caller and to the current
 * listeners. A null address in a notice stands for a full repaint rather than a line. The later
 * tests turn the stored lines into log file bytes, first in memory and then on disk, where a
 * further line ending conversion shows.
 */
#include "engines/shell/engine_log.h"

#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

using zk::shell::CLogLine;
using zk::shell::EngineLog;

namespace {

// Records what the views were told.
struct ViewSpy {
    std::vector<std::string> lines;
    int repaints = 0;
    void operator()(const CLogLine* line) {
        // A null line counts as a repaint, so a test can tell a refresh of everything from the
        // arrival of one line.
        if (line)
            lines.push_back(line->GetText());
        else
            ++repaints;
    }
};

}  // namespace

TEST(EngineLog, LinesKeepTheirOrderAndEveryViewIsToldOfEach) {
    EngineLog log;
    ViewSpy a, b;
    log.AddListener([&](const CLogLine* l) { a(l); });
    const int idB = log.AddListener([&](const CLogLine* l) { b(l); });

    const CLogLine* first = log.AddLine("first");
    log.AddLine("second");
    // Removal between the second and third line is what makes the two spies differ: a ends with
    // three lines, b keeps the two it had already seen.
    log.RemoveListener(idB);
    log.AddLine("third");

    ASSERT_EQ(log.GetLineCount(), 3u);
    EXPECT_EQ(log.GetLine(0), first);
    EXPECT_EQ(log.GetLine(2)->GetText(), "third\r\n");
    EXPECT_EQ(log.GetLine(3), nullptr);
    EXPECT_EQ(a.lines, (std::vector<std::string>{"first\r\n", "second\r\n", "third\r\n"}));
    EXPECT_EQ(b.lines, (std::vector<std::string>{"first\r\n", "second\r\n"}));

    log.DeleteContents();
    EXPECT_EQ(log.GetLineCount(), 0u);
    EXPECT_EQ(log.GetLine(0), nullptr);
}

TEST(EngineLog, OutOfMemoryDropsTheLineSaysSoAndTheRunGoesOn) {
    EngineLog log;
    log.SetMessageTitle("Rendal");
    ViewSpy view;
    log.AddListener([&](const CLogLine* l) { view(l); });
    zk::test::MessageRecorder messages;
    messages.Expect("Out of memory", "Rendal");

    log.AddLine("before");
    // The maker throws while the line is being built, so nothing can be stored: the result is null
    // and "after" takes index 1, directly behind "before".
    const CLogLine* failed = log.AddMade([]() -> std::unique_ptr<CLogLine> { throw std::bad_alloc(); });
    log.AddLine("after");

    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
    ASSERT_EQ(log.GetLineCount(), 2u);
    EXPECT_EQ(log.GetLine(1)->GetText(), "after\r\n");
    EXPECT_EQ(view.lines, (std::vector<std::string>{"before\r\n", "after\r\n"}));
    // The two stored lines each arrive as a non-null notice, so the single null notice comes from
    // the failed add.
    EXPECT_EQ(view.repaints, 1);
}

TEST(EngineLog, QuietAppendLeavesTheNoticeToTheCaller) {
    EngineLog log;
    ViewSpy view;
    log.AddListener([&](const CLogLine* l) { view(l); });
    const CLogLine* line = log.AppendQuietly([] { return std::make_unique<CLogLine>(3, 4.5f); });
    // The line is already in the log here, but no listener hears of it until UpdateAllViews is
    // called with it.
    EXPECT_TRUE(view.lines.empty());
    log.UpdateAllViews(line);
    EXPECT_EQ(view.lines, (std::vector<std::string>{"Iteration 3 4.500000\r\n"}));
}

TEST(EngineLog, LogFileEndsEveryLineInCrCrLf) {
    EngineLog log;
    EXPECT_EQ(LogFileBytes(log), "");
    log.AddLine("a");
    log.AddLine("b");
    // The stored text is "a\r\n", and writing turns its "\n" into "\r\n", which gives a, CR, CR,
    // LF.
    EXPECT_EQ(LogFileBytes(log), std::string("a\r\r\nb\r\r\n"));
    log.AddLine("");
    // WithExactText adds no line break of its own, so "c\n" gains one CR in the file where
    // ordinary lines have two.
    log.AddMade([] { return std::make_unique<CLogLine>(CLogLine::WithExactText("c\n")); });
    EXPECT_EQ(LogFileBytes(log), std::string("a\r\r\nb\r\r\n\r\r\nc\r\n"));
}

TEST(EngineLog, SaveLogWritesExactlyThoseBytes) {
    zk::ScratchDir dir;
    EngineLog log;
    log.AddLine("a");
    log.AddLine("b");
    const std::string path = dir.File("road.log");
    std::string error;
    ASSERT_TRUE(SaveLogFile(log, path, &error)) << error;
    EXPECT_EQ(zk::test::ReadFile(path), std::string("a\r\r\nb\r\r\n"));

    // Saving again over it replaces the whole file.
    log.DeleteContents();
    log.AddLine("z");
    ASSERT_TRUE(SaveLogFile(log, path, &error)) << error;
    // The second content is 4 bytes against 8 before, so leftovers of the first save would show at
    // the end.
    EXPECT_EQ(zk::test::ReadFile(path), std::string("z\r\r\n"));
}

TEST(EngineLog, UnwritableLogFileFailsAndLeavesNothing) {
    zk::ScratchDir dir;
    EngineLog log;
    log.AddLine("a");
    const std::string path = dir.File("no-such-folder/road.log");
    std::string error;
    EXPECT_FALSE(SaveLogFile(log, path, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(zk::test::FileExists(path));
}
