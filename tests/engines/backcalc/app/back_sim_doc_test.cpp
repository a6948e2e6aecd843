// The backcalculation program's run document: a run of the core on an
// input file as the main program writes it, the progress reports seen by
// the window, the log lines, the statistics and the failures.
#include "engines/backcalc/app/back_sim_doc.h"

#include "tests/engines/backcalc/bkinput_files.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using zk::rendal::testfiles::Build;
using zk::rendal::testfiles::InputValues;
using zk::test::FileExists;
using zk::test::ReadFile;
using zk::test::ScratchDir;

namespace {

const char* const kResultFiles[] = {"road.bko", "road.txt", "road.plt", "road.bks"};

// What the log says of the locations of the test input, whose deletion
// (2, a) skips the third.
const std::vector<std::string> kThirdSkipped = {"2 of 3 locations backcalculated.\r\n",
                                                "Test location 2: all sensor readings were deleted.\r\n"};

std::vector<std::string> LogTexts(const zk::shell::EngineLog& log) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < log.GetLineCount(); ++i) texts.push_back(log.GetLine(i)->GetText());
    return texts;
}

// The lines of a file as the log shows them: each with CR LF.
std::vector<std::string> FileLines(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line + "\r\n");
        start = end + 1;
    }
    return lines;
}

// What the window saw of the run.
struct WindowRecord {
    std::vector<int> ranges, positions;
    int finished = 0, pumps = 0;
    int closeAtPump = -1;  // the user closes the window at this pump (0-based)

    CBackSimDoc::RunWindow Window() {
        CBackSimDoc::RunWindow w;
        w.setLocationCount = [this](int n) { ranges.push_back(n); };
        w.setLocationsDone = [this](int k) { positions.push_back(k); };
        w.finishProgress = [this](const std::function<void()>& onFinished) {
            ++finished;
            onFinished();
        };
        w.pumpEvents = [this] { return closeAtPump < 0 || pumps++ < closeAtPump; };
        return w;
    }
};

class BackSimRun : public ::testing::Test {
protected:
    // Writes the input file; the result files go beside it.
    void Prepare(const InputValues& values, int option, const std::string& logName = "road.bkd") {
        input = dir.Write("tmp 2/bk 1.inp", Build(values).Text());
        doc = std::make_unique<CBackSimDoc>();
        doc->SetCommandLine({input, option, logName});
        doc->SetFolder(dir.Path());
        doc->SetRunWindow(window.Window());
    }
    void WriteStaleResults() {
        for (const char* f : kResultFiles) dir.Write(f, std::string("an earlier run of ") + f + "\n");
    }
    // A run that did not complete leaves the last good run's files byte
    // for byte, and nothing of its own beside them (`also`: what the test
    // put there itself).
    void ExpectEarlierResultsWhole(std::vector<std::string> also = {}) {
        for (const char* f : kResultFiles) {
            EXPECT_EQ(ReadFile(dir.File(f)), std::string("an earlier run of ") + f + "\n") << f;
            also.push_back(f);
        }
        also.push_back("tmp 2");
        std::sort(also.begin(), also.end());
        EXPECT_EQ(dir.Names(), also);
    }

    ScratchDir dir;
    std::string input;
    std::unique_ptr<CBackSimDoc> doc;
    WindowRecord window;
};

}  // namespace

TEST_F(BackSimRun, IterationLinesThenTheStatisticsOfARunOverSeveralLocations) {
    InputValues values;  // three basins; the deletion (2, a) skips the third
    Prepare(values, 1);
    WriteStaleResults();
    ASSERT_EQ(doc->Run(), 0);
    EXPECT_EQ(doc->GetOutcome(), CBackSimDoc::Outcome::Completed);
    EXPECT_EQ(CurrentBackSimDoc(), doc.get());  // stays set after the run

    for (const char* f : kResultFiles) {
        ASSERT_TRUE(FileExists(dir.File(f))) << f;
        EXPECT_EQ(ReadFile(dir.File(f)).find("an earlier run"), std::string::npos) << f;
    }
    EXPECT_EQ(doc->LocationCount(), 3);
    EXPECT_EQ(window.ranges, (std::vector<int>{3}));
    EXPECT_EQ(window.positions, (std::vector<int>{1, 2, 3}));  // the skipped one reports too
    EXPECT_EQ(window.finished, 1);

    const std::vector<std::string> lines = LogTexts(doc->Log());
    const std::vector<std::string> stats = FileLines(ReadFile(dir.File("road.bks")));
    ASSERT_FALSE(stats.empty());
    ASSERT_GT(lines.size(), stats.size() + 2);
    // The log is the iteration lines, then what became of the locations,
    // then the statistics file line by line.
    const std::size_t iterations = lines.size() - stats.size() - 2;
    EXPECT_EQ(std::vector<std::string>(lines.begin() + iterations, lines.begin() + iterations + 2), kThirdSkipped);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + iterations + 2, lines.end()), stats);
    EXPECT_EQ(doc->OutcomeText(),
              "Backcalculation completed.\n2 of 3 locations backcalculated.\n"
              "Test location 2: all sensor readings were deleted.");
    EXPECT_TRUE(doc->OutcomeHasRemarks());
    const std::regex iteration(R"(Iteration [0-9]+ [0-9]+\.[0-9]{6}\r\n)");
    for (std::size_t i = 0; i < iterations; ++i) EXPECT_TRUE(std::regex_match(lines[i], iteration)) << lines[i];
    // Two locations were solved (the third is skipped): the iteration
    // numbers start again once, at the second location.
    int starts = 0, previous = -1;
    for (std::size_t i = 0; i < iterations; ++i) {
        const int number = std::stoi(lines[i].substr(10));
        starts += number <= previous || i == 0;
        previous = number;
    }
    EXPECT_EQ(starts, 2);
}

TEST_F(BackSimRun, ARunThatSkipsSomeLocationsCompletesAndNamesEachWithItsReason) {
    // Four locations: the second has no load, the third is deleted whole.
    InputValues values;
    values.records.push_back({3, 9010, 80, 0.43, {12.1, 9.9, 8.6, 6.9, 5.5, 3.9, 2.2}});
    values.records[1].load = 0;
    values.last = 3;
    Prepare(values, 0);
    WriteStaleResults();
    ASSERT_EQ(doc->Run(), 0);  // the program's exit status stays 0
    EXPECT_EQ(doc->GetOutcome(), CBackSimDoc::Outcome::Completed);
    for (const char* f : kResultFiles) EXPECT_EQ(ReadFile(dir.File(f)).find("an earlier run"), std::string::npos) << f;
    const std::vector<std::string> named = {"2 of 4 locations backcalculated.",
                                            "Test location 1: the load, 0, is not above 0.",
                                            "Test location 2: all sensor readings were deleted."};
    std::vector<std::string> expected;
    for (const std::string& line : named) expected.push_back(line + "\r\n");
    for (const std::string& line : FileLines(ReadFile(dir.File("road.bks")))) expected.push_back(line);
    EXPECT_EQ(LogTexts(doc->Log()), expected);
    EXPECT_EQ(doc->OutcomeText(), "Backcalculation completed.\n" + named[0] + "\n" + named[1] + "\n" + named[2]);
    EXPECT_TRUE(doc->OutcomeHasRemarks());
    // The report says the same of them.
    const std::string report = ReadFile(dir.File("road.bko"));
    EXPECT_NE(report.find("All sensor readings were deleted at location   3."), std::string::npos);
    EXPECT_NE(report.find("The load, 0, is not above 0."), std::string::npos);
}

TEST_F(BackSimRun, AFullRunSaysCompletedAndNothingMore) {
    InputValues values;
    values.deletions = {{"1", "2"}};  // one reading, not a whole location
    Prepare(values, 0);
    ASSERT_EQ(doc->Run(), 0);
    EXPECT_EQ(doc->OutcomeText(), CBackSimDoc::kCompletedText);
    EXPECT_FALSE(doc->OutcomeHasRemarks());
    EXPECT_EQ(LogTexts(doc->Log()), FileLines(ReadFile(dir.File("road.bks"))));
}

TEST_F(BackSimRun, TheBoxNamesTwentyLocationsAndTheLogAllOfThem) {
    // 26 locations, the first alone with a load: 25 reasons.
    InputValues values;
    values.deletions.clear();
    values.records.resize(1);
    for (int k = 1; k < 26; ++k) values.records.push_back({static_cast<double>(k), 0, 78, 0.4, values.records[0].deflections});
    values.last = 25;
    Prepare(values, 0);
    ASSERT_EQ(doc->Run(), 0);
    const std::vector<std::string> lines = LogTexts(doc->Log());
    ASSERT_GE(lines.size(), 26u);
    EXPECT_EQ(lines[0], "1 of 26 locations backcalculated.\r\n");
    for (int k = 2; k <= 26; ++k)
        EXPECT_EQ(lines[static_cast<std::size_t>(k - 1)],
                  "Test location " + std::to_string(k - 1) + ": the load, 0, is not above 0.\r\n");
    const std::string& box = doc->OutcomeText();
    EXPECT_EQ(box.rfind("Backcalculation completed.\n1 of 26 locations backcalculated.\nTest location 1: ", 0), 0u) << box;
    EXPECT_NE(box.find("Test location 20: "), std::string::npos) << box;
    EXPECT_EQ(box.find("Test location 21: "), std::string::npos) << box;
    EXPECT_NE(box.find("\n... and 5 more; the log names them all."), std::string::npos) << box;
}

// A clock that moves on by `step` every time it is read.
CBackSimDoc::Clock SteppingClock(std::chrono::milliseconds step) {
    auto now = std::make_shared<std::chrono::steady_clock::time_point>();
    return [now, step] { return *now += step; };
}

TEST_F(BackSimRun, ReportsFiftyMillisecondsApartAreEachPumped) {
    InputValues values;
    Prepare(values, 0);
    int pumps = 0;
    CBackSimDoc::RunWindow w = window.Window();
    w.pumpEvents = [&pumps] {
        ++pumps;
        return true;
    };
    doc->SetRunWindow(w);
    doc->SetClock(SteppingClock(CBackSimDoc::kPumpInterval));
    ASSERT_EQ(doc->Run(), 0);
    // The same run with the iteration lines on counts the iterations.
    CBackSimDoc counting;
    counting.SetCommandLine({input, 1, "road.bkd"});
    counting.SetFolder(dir.Path());
    ASSERT_EQ(counting.Run(), 0);
    int iterations = 0;
    for (const std::string& line : LogTexts(counting.Log())) iterations += line.rfind("Iteration ", 0) == 0;
    ASSERT_GT(iterations, 0);
    EXPECT_EQ(pumps, 1 + 3 + iterations);  // the range, three locations, every iteration

    // Reports that come fast share one pump: here all of them the first.
    pumps = 0;
    doc->SetClock([] { return std::chrono::steady_clock::time_point(); });
    ASSERT_EQ(doc->Run(), 0);
    EXPECT_EQ(pumps, 1);
}

// The pump's rule over a long run, reported as the core reports it: at
// most one pump in any 50 ms, and at least one in every location that
// takes longer than that.
TEST(BackSimPump, AtMostEveryFiftyMillisecondsAndOncePerLongLocation) {
    using std::chrono::milliseconds;
    struct Case {
        const char* name;
        int iterationMs, locationEndMs;  // time the core spends before each report
    };
    const Case cases[] = {
        {"fast locations", 1, 1},    // 7 ms a location
        {"slow locations", 30, 25},  // 205 ms a location
        {"mixed", 9, 70},            // 124 ms a location, mostly at its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBackSimDoc doc;
        doc.SetCommandLine({"unused.inp", 0, "road.bkd"});
        auto now = std::make_shared<std::chrono::steady_clock::time_point>();
        doc.SetClock([now] { return *now; });
        std::vector<std::chrono::steady_clock::time_point> pumps;
        CBackSimDoc::RunWindow w;
        w.pumpEvents = [&] {
            pumps.push_back(*now);
            return true;
        };
        doc.SetRunWindow(w);
        ASSERT_EQ(doc.OnSetProgressRange(500), 0);
        int longLocations = 0, longWithPump = 0;
        for (int k = 1; k <= 500; ++k) {
            const auto start = *now;
            const std::size_t before = pumps.size();
            for (int it = 0; it < 6; ++it) {
                *now += milliseconds(c.iterationMs);
                ASSERT_EQ(doc.OnLogIteration(it, 1.0f), 0);
            }
            *now += milliseconds(c.locationEndMs);
            ASSERT_EQ(doc.OnSetProgressPos(k), 0);
            if (*now - start > CBackSimDoc::kPumpInterval) {
                ++longLocations;
                longWithPump += pumps.size() > before;
            }
        }
        for (std::size_t i = 1; i < pumps.size(); ++i)
            EXPECT_GE(pumps[i] - pumps[i - 1], CBackSimDoc::kPumpInterval) << "pump " << i;
        EXPECT_EQ(longWithPump, longLocations);
        const auto elapsed = std::chrono::duration_cast<milliseconds>(*now - std::chrono::steady_clock::time_point());
        EXPECT_LE(static_cast<long>(pumps.size()), 1 + elapsed.count() / 50);
        EXPECT_GE(static_cast<long>(pumps.size()), elapsed.count() / 50 / 2);
    }
}

TEST_F(BackSimRun, OptionZeroAddsNoIterationLinesButTheStatistics) {
    InputValues values;
    Prepare(values, 0);
    ASSERT_EQ(doc->Run(), 0);
    std::vector<std::string> expected = kThirdSkipped;
    for (const std::string& line : FileLines(ReadFile(dir.File("road.bks")))) expected.push_back(line);
    EXPECT_EQ(LogTexts(doc->Log()), expected);
    EXPECT_EQ(window.finished, 1);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(BackSimRun, ARunOverOneLocationShowsNoStatistics) {
    InputValues values;
    values.basinCode = 1;
    values.records.resize(1);
    Prepare(values, 1);
    WriteStaleResults();  // an older statistics file is not this run's
    ASSERT_EQ(doc->Run(), 0);
    EXPECT_EQ(doc->LocationCount(), 1);
    EXPECT_FALSE(FileExists(dir.File("road.bks")));
    for (const std::string& line : LogTexts(doc->Log())) EXPECT_EQ(line.rfind("Iteration ", 0), 0u) << line;
    EXPECT_GT(doc->Log().GetLineCount(), 0u);
}

TEST_F(BackSimRun, TheStatisticsFileIsNamedAfterTheLogName) {
    InputValues values;
    Prepare(values, 0, "my road.bkd");
    ASSERT_EQ(doc->Run(), 0);
    EXPECT_EQ(doc->LogBaseName(), "my road");
    EXPECT_EQ(doc->StatisticsPath(), dir.File("my road.bks"));
    // The core wrote road.bks (the input's name); the log looks for the
    // document's, which is not there: no statistics lines, no message.
    EXPECT_EQ(LogTexts(doc->Log()), kThirdSkipped);

    // Without a ".", the whole name is the base.
    doc->SetCommandLine({input, 0, "road"});
    EXPECT_EQ(doc->LogBaseName(), "road");
    EXPECT_EQ(doc->StatisticsPath(), dir.File("road.bks"));
}

TEST_F(BackSimRun, AFailedRunSaysWhyAndLeavesTheEarlierResultsWhole) {
    const struct {
        const char* name;
        std::function<void(CBackSimDoc&, const std::string& input)> damage;
        const char* reason;
    } cases[] = {
        {"no input file",
         [](CBackSimDoc& d, const std::string& in) {
             d.SetCommandLine({in + ".gone", 1, "road.bkd"});
         },
         ".gone"},
        {"a name too long for the buffer",
         [](CBackSimDoc& d, const std::string&) {
             d.SetCommandLine({"/" + std::string(300, 'x'), 1, "road.bkd"});
         },
         "longer than 259"},
        {"too many layers",
         [this](CBackSimDoc&, const std::string&) {
             InputValues v;
             auto lines = Build(v);
             lines["layers"] = "9";
             dir.Write("tmp 2/bk 1.inp", lines.Text());
         },
         "layer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window = WindowRecord();
        InputValues values;
        Prepare(values, 1);
        WriteStaleResults();
        c.damage(*doc, input);
        EXPECT_EQ(doc->Run(), -1);
        EXPECT_EQ(doc->GetOutcome(), CBackSimDoc::Outcome::Failed);
        const std::vector<std::string> lines = LogTexts(doc->Log());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind("Backcalculation failed. ", 0), 0u) << lines.back();
        EXPECT_NE(lines.back().find(c.reason), std::string::npos) << lines.back();
        EXPECT_EQ(window.finished, 1);  // the progress dialog goes
        ExpectEarlierResultsWhole();
    }
}

TEST_F(BackSimRun, ARunThatBackcalculatesNoLocationFailsAndSaysWhyForEachLocation) {
    // Loads 0, Poisson's ratio 0.6, plate radius 0, seeds 0: no location
    // can be backcalculated, so the run must not be taken for a result.
    InputValues values;
    for (auto& r : values.records) r.load = 0;
    values.radius = 0;
    values.poisson = {0.6, 0.6, 0.6, 0.3, 0.3};
    values.seed = {0, 0, 0, 0, 0};
    values.deletions.clear();
    Prepare(values, 1);
    WriteStaleResults();
    EXPECT_EQ(doc->Run(), -1);
    EXPECT_EQ(doc->GetOutcome(), CBackSimDoc::Outcome::Failed);
    const std::vector<std::string> lines = LogTexts(doc->Log());
    ASSERT_GE(lines.size(), 4u);
    const std::vector<std::string> last(lines.end() - 4, lines.end());
    EXPECT_EQ(last[0], "Backcalculation failed. No location could be backcalculated.\r\n");
    EXPECT_EQ(doc->OutcomeText().rfind("Backcalculation failed. No location could be backcalculated.\nTest location 0: ", 0),
              0u)
        << doc->OutcomeText();
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(last[k].rfind("Test location " + std::to_string(k - 1) + ": ", 0), 0u) << last[k];
        EXPECT_NE(last[k].find("is not above 0"), std::string::npos) << last[k];
    }
    for (const std::string& l : lines) EXPECT_EQ(l.find("-1"), std::string::npos) << l;
    EXPECT_EQ(window.finished, 1);
    ExpectEarlierResultsWhole();
}

TEST_F(BackSimRun, AResultFileThatCannotBeWrittenLeavesTheEarlierOnesWhole) {
    InputValues values;
    Prepare(values, 0);
    for (const char* f : {"road.bko", "road.plt", "road.bks"})
        dir.Write(f, std::string("an earlier run of ") + f + "\n");
    dir.MakeDir("road.txt/inside");  // the table's name is taken by a folder
    EXPECT_EQ(doc->Run(), -1);
    EXPECT_EQ(doc->GetOutcome(), CBackSimDoc::Outcome::Failed);
    EXPECT_EQ(LogTexts(doc->Log()).back().rfind("Backcalculation failed. ", 0), 0u);
    for (const char* f : {"road.bko", "road.plt", "road.bks"})
        EXPECT_EQ(ReadFile(dir.File(f)), std::string("an earlier run of ") + f + "\n") << f;
    EXPECT_TRUE(FileExists(dir.File("road.txt/inside")));  // somebody's folder stays
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"road.bko", "road.bks", "road.plt", "road.txt", "tmp 2"}));
}

// The input file names the result files; one whose name holds a control
// character is no file of this run's: nothing is run, written or removed.
TEST_F(BackSimRun, AResultNameWithAControlCharacterIsRefused) {
    for (const char* bad : {"road\tx.bko", "road\x01.bko", "road\r.bko"}) {
        SCOPED_TRACE(bad);
        window = WindowRecord();
        InputValues values;
        Prepare(values, 1);
        WriteStaleResults();
        auto lines = Build(values);
        lines["report"] = bad;
        dir.Write("tmp 2/bk 1.inp", lines.Text());
        EXPECT_EQ(doc->Run(), -1);
        EXPECT_EQ(doc->GetOutcome(), CBackSimDoc::Outcome::Failed);
        EXPECT_NE(LogTexts(doc->Log()).back().find("control character"), std::string::npos);
        ExpectEarlierResultsWhole();
    }
}

TEST_F(BackSimRun, ClosingTheWindowStopsTheRunAtTheNextReport) {
    InputValues values;
    window.closeAtPump = 4;  // after the range and a few iterations
    Prepare(values, 1);
    doc->SetClock(SteppingClock(CBackSimDoc::kPumpInterval));  // every report pumps
    WriteStaleResults();
    EXPECT_EQ(doc->Run(), -1);
    EXPECT_EQ(doc->GetOutcome(), CBackSimDoc::Outcome::Stopped);
    EXPECT_EQ(window.pumps, 5);  // nothing after the close was reported
    EXPECT_EQ(LogTexts(doc->Log()).back(), "Backcalculation stopped: the window was closed.\r\n");
    ExpectEarlierResultsWhole();
}

// Killed at a progress report, half-way through its locations: the last
// good run's files stay whole, and no file of the killed run passes for one.
TEST_F(BackSimRun, ARunKilledMidWayLeavesTheEarlierResultsWhole) {
    InputValues values;
    Prepare(values, 1);
    WriteStaleResults();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CBackSimDoc::RunWindow w = window.Window();
        int reports = 0;
        w.closeRequested = [&reports] {
            if (++reports == 3) ::raise(SIGKILL);
            return false;
        };
        doc->SetRunWindow(w);
        doc->Run();
        ::_exit(0);  // never reached when the kill came
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    ExpectEarlierResultsWhole();
}

// Between pumps the window is still asked whether it was closed: the run
// stops at the next report, not at the next pump.
TEST_F(BackSimRun, AWindowClosedBetweenPumpsStopsTheRunAtTheNextReport) {
    InputValues values;
    Prepare(values, 1);
    doc->SetClock([] { return std::chrono::steady_clock::time_point(); });  // one pump only
    int reports = 0;
    CBackSimDoc::RunWindow w = window.Window();
    w.closeRequested = [&reports] { return ++reports > 3; };
    doc->SetRunWindow(w);
    EXPECT_EQ(doc->Run(), -1);
    EXPECT_EQ(doc->GetOutcome(), CBackSimDoc::Outcome::Stopped);
    EXPECT_EQ(reports, 4);
    EXPECT_EQ(window.pumps, 0);  // counted by closeAtPump only
    // Iteration lines of the reports before the close, then the stop.
    const std::vector<std::string> lines = LogTexts(doc->Log());
    ASSERT_LE(lines.size(), 4u);
    EXPECT_EQ(lines.back(), "Backcalculation stopped: the window was closed.\r\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"tmp 2"});
}

TEST(BackSimCallbacks, FindTheCurrentDocumentAndNothingOnceItIsGone) {
    EXPECT_EQ(SetProgressRange(4), 0);  // whatever the state, no crash
    {
        ScratchDir dir;
        CBackSimDoc doc;
        doc.SetCommandLine({dir.File("none.inp"), 1, "road.bkd"});
        doc.SetFolder(dir.Path());
        EXPECT_EQ(doc.Run(), -1);
        ASSERT_EQ(CurrentBackSimDoc(), &doc);
        const std::size_t before = doc.Log().GetLineCount();
        std::vector<std::string> shown;
        const int id = doc.Log().AddListener(
            [&](const zk::shell::CLogLine* line) { shown.push_back(line ? line->GetText() : "<repaint>"); });
        EXPECT_EQ(SetProgressRange(5), 0);
        EXPECT_EQ(doc.LocationCount(), 5);
        EXPECT_EQ(LogIteration(3, 4.5f), 0);
        EXPECT_EQ(shown, (std::vector<std::string>{"Iteration 3 4.500000\r\n"}));
        EXPECT_EQ(doc.Log().GetLineCount(), before + 1);
        // AddIteration alone does not tell the views.
        EXPECT_EQ(doc.AddIteration(7, 0.125f)->GetText(), "Iteration 7 0.125000\r\n");
        EXPECT_EQ(shown.size(), 1u);
        doc.Log().RemoveListener(id);

        doc.SetCommandLine({dir.File("none.inp"), 0, "road.bkd"});
        EXPECT_EQ(LogIteration(4, 1.0f), 0);
        EXPECT_EQ(doc.Log().GetLineCount(), before + 2);  // no line with -o 0
    }
    EXPECT_EQ(CurrentBackSimDoc(), nullptr);
    EXPECT_EQ(SetProgressPos(1), 0);
    EXPECT_EQ(LogIteration(1, 1.0f), 0);
    ProgressDone();
}
