// Whole designs with ZeroIn and the layered-elastic solver linked in (the
// same code the program loads from radixa.so and chevron.so): the designed
// thickness against lives computed independently, the trial sequence and
// its table, the two ends of the search, and every way a design fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "doriviz_test_util.h"
#include "engines/doriviz/doriviz_solver.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"

namespace {

using doriviz_test::CoreSim;
using doriviz_test::Entries;
using doriviz_test::IndependentLives;
using doriviz_test::Lines;

const char* const kHeader1 = "Iter.   Thickness   ESAL at Design FL   ESAL at Design Rut";
const char* const kHeader2 = "=====   =========   =================   ==================";
const char* const kTooLarge = "Design ESAL is too large. AC thickness exceeds max thick.";

// ZeroIn with its calls recorded.
struct ZeroInCall {
    float a, b, aerr, rerr;
};
std::vector<ZeroInCall>& ZeroInCalls() {
    static std::vector<ZeroInCall> calls;
    return calls;
}
float RecordingZeroIn(RadixaFunction f, float a, float b, float aerr, float rerr) {
    ZeroInCalls().push_back({a, b, aerr, rerr});
    return ZeroIn(f, a, b, aerr, rerr);
}

// Chevron stand-ins for the failure paths: the real one for the first
// `good` calls, then the fault.
struct FakeChevron {
    int calls = 0;
    int good = 0;
    enum Fault { Negative, NoFile, Zeros, Tiny } fault = Negative;
    std::vector<std::string> inputs;  // the input text of every call
};
FakeChevron& Fake() {
    static FakeChevron f;
    return f;
}
std::int32_t FakeSim(std::int32_t length, const char* path) {
    FakeChevron& f = Fake();
    f.inputs.push_back(zk::test::ReadFile(path));
    if (f.calls++ < f.good) return CoreSim(length, path);
    if (f.fault == FakeChevron::Negative) return -3;
    if (f.fault == FakeChevron::NoFile) return 0;
    // A plot file whose every number is 0 (or tiny).
    const std::string text = f.inputs.back();
    const std::string plot =
        text.substr(text.find(".cvs\n") + 5, text.find(".cplt\n") - text.find(".cvs\n") - 5) + ".cplt";
    std::string rows = "####\n";
    for (int i = 0; i < 55; ++i) rows += f.fault == FakeChevron::Tiny ? "1e-30 " : "0.0 ";
    FILE* out = std::fopen(plot.c_str(), "w");
    std::fputs(rows.c_str(), out);
    std::fclose(out);
    return 0;
}

// Lines of the iteration table: trial number, thickness and both lives.
struct TableLine {
    int trial;
    double t, fatigue, rut;
};
// A life that overflowed reads as infinity.
std::vector<TableLine> Table() {
    std::vector<TableLine> out;
    for (const std::string& l : Lines()) {
        TableLine row;
        char fatigue[32], rut[32];
        if (std::sscanf(l.c_str(), "%d %lf %31s %31s", &row.trial, &row.t, fatigue, rut) != 4) continue;
        auto life = [](const char* text, double* v) {
            if (std::string(text) == "overflow") {
                *v = HUGE_VAL;
                return true;
            }
            char* end = nullptr;
            *v = std::strtod(text, &end);
            return end != text && *end == '\0';
        };
        if (life(fatigue, &row.fatigue) && life(rut, &row.rut)) out.push_back(row);
    }
    return out;
}

// Every design runs with the temporary folder pointed at a fresh scratch
// folder, so what the design leaves there can be seen.
class DorivizDesign : public ::testing::Test {
protected:
    DorivizDesign() : tmp_("TMP", dir_.Path()) {
        Lines().clear();
        ZeroInCalls().clear();
        Fake() = FakeChevron{};
    }
    void TearDown() override { EXPECT_EQ(Entries(dir_.Path()), std::vector<std::string>{}) << "left behind"; }

    const DorivizDesignResult* Run(const DorivizDesignInput& in) {
        DorivizLibraries libs;
        libs.zeroIn = RecordingZeroIn;
        libs.chevronSim = CoreSim;
        return DesignDoriviz(in, libs);
    }
    const DorivizDesignResult* RunFake(const DorivizDesignInput& in) {
        DorivizLibraries libs;
        libs.zeroIn = RecordingZeroIn;
        libs.chevronSim = FakeSim;
        return DesignDoriviz(in, libs);
    }

    zk::test::ScratchDir dir_;
    zk::test::ScopedEnv tmp_;
    zk::test::MessageRecorder messages_;
};

// The criterion falls as the thickness grows, so the designed thickness T
// is right when the governing life, computed independently, is below the
// design ESAL just under T and above it just over T (ZeroIn's tolerances
// 0.01 + 0.001 T, plus a little for single precision).
void ExpectGoverningLifeMeetsEsal(const DorivizDesignInput& in, double T) {
    const double tol = 0.01 + 0.001 * T + 0.002;
    EXPECT_LT(IndependentLives(in, T - tol).Min(), in.designEsal) << T;
    EXPECT_GT(IndependentLives(in, T + tol).Min(), in.designEsal) << T;
    // And at T itself the governing life is the design ESAL to within what
    // the tolerance allows (the lives change by well under 30 % in 0.02 in).
    EXPECT_NEAR(IndependentLives(in, T).Min() / in.designEsal, 1.0, 0.3) << T;
}

TEST_F(DorivizDesign, OverlayThicknessMakesTheFatigueLifeTheDesignEsal) {
    DorivizDesignInput in = doriviz_test::OverlayInput();
    in.designEsal = 1.0e6f;
    const DorivizDesignResult* r = Run(in);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->outcome, DorivizOutcome::Designed);
    ASSERT_GT(r->thickness, 2.5f);
    ASSERT_LT(r->thickness, 3.5f);
    const doriviz_test::Lives at = IndependentLives(in, r->thickness);
    EXPECT_LT(at.fatigue, at.rut);  // fatigue governs this pavement
    ExpectGoverningLifeMeetsEsal(in, r->thickness);

    // The table: header, trials 0.5 to 3.5, then ZeroIn's evaluations in
    // [2.5, 3.5], numbered on from 5.
    ASSERT_GE(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0], kHeader1);
    EXPECT_EQ(Lines()[1], kHeader2);
    const std::vector<TableLine> table = Table();
    ASSERT_GE(table.size(), 6u);
    EXPECT_EQ(table.size(), Lines().size() - 2);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].trial, static_cast<int>(i) + 1);
        if (i < 4)
            EXPECT_DOUBLE_EQ(table[i].t, 0.5 + i);
        else {
            EXPECT_GE(table[i].t, 2.5);
            EXPECT_LE(table[i].t, 3.5);
        }
        // Each printed life agrees with the independent one to its 4 digits.
        const doriviz_test::Lives ref = IndependentLives(in, table[i].t);
        EXPECT_NEAR(table[i].fatigue / ref.fatigue, 1.0, 2e-3) << i;
        EXPECT_NEAR(table[i].rut / ref.rut, 1.0, 2e-3) << i;
    }
    char line1[80];
    std::snprintf(line1, sizeof line1, "%4d    %9.2f   %17.3e   %18.3e", 1, 0.5, table[0].fatigue, table[0].rut);
    EXPECT_EQ(Lines()[2], line1);
    // The result carries the lives of its own thickness, the table's last line.
    EXPECT_EQ(table.back().t, std::round(r->thickness * 100.0) / 100.0);
    EXPECT_NEAR(r->fatigueEsal / table.back().fatigue, 1.0, 1e-3);
    EXPECT_NEAR(r->rutEsal / table.back().rut, 1.0, 1e-3);
    ASSERT_EQ(ZeroInCalls().size(), 1u);
    EXPECT_EQ(ZeroInCalls()[0].a, 2.5f);
    EXPECT_EQ(ZeroInCalls()[0].b, 3.5f);
}

// The lives the result (and so the report) gives are those at the thickness
// it gives, and that thickness carries the design traffic: ZeroIn's last
// call may lie on the thin side of the root, where the smaller life falls
// short of the design ESAL, and it must not be paired with the root.
TEST_F(DorivizDesign, LivesBelongToTheDesignedThicknessAndCarryTheTraffic) {
    struct Case {
        bool overlay;
        float esal;
    };
    const Case cases[] = {{true, 3.0e5f}, {true, 7.0e5f}, {true, 2.0e6f}, {true, 5.0e6f},
                          {false, 2.0e5f}, {false, 6.0e5f}, {false, 2.0e6f}, {false, 8.0e6f}};
    for (const Case& c : cases) {
        DorivizDesignInput in = c.overlay ? doriviz_test::OverlayInput() : doriviz_test::NewDesignInput();
        in.designEsal = c.esal;
        Lines().clear();
        const DorivizDesignResult* r = Run(in);
        ASSERT_NE(r, nullptr) << c.esal;
        ASSERT_EQ(r->outcome, DorivizOutcome::Designed) << c.esal;
        // The lives from the layered solution at the designed thickness, the
        // formulas written out in double precision.
        const doriviz_test::Lives at = IndependentLives(in, r->thickness);
        EXPECT_NEAR(r->fatigueEsal / at.fatigue, 1.0, 2e-3) << c.overlay << " " << c.esal << " at " << r->thickness;
        EXPECT_NEAR(r->rutEsal / at.rut, 1.0, 2e-3) << c.overlay << " " << c.esal << " at " << r->thickness;
        EXPECT_GE(std::min(r->fatigueEsal, r->rutEsal), in.designEsal) << c.overlay << " " << c.esal;
        EXPECT_GE(at.Min(), in.designEsal * (1.0 - 2e-3)) << c.overlay << " " << c.esal;
        // Still the root to ZeroIn's tolerance.
        ExpectGoverningLifeMeetsEsal(in, r->thickness);
    }
}

// A shallow allowable rut depth makes the rut life govern a new design.
TEST_F(DorivizDesign, NewDesignWhereTheRutLifeGoverns) {
    DorivizDesignInput in = doriviz_test::NewDesignInput();
    in.rutDepth = 0.1f;
    in.fatigueDamage = 100.0f;
    in.designEsal = 2.0e5f;
    in.tableFlag = 0;
    const DorivizDesignResult* r = Run(in);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->outcome, DorivizOutcome::Designed);
    const doriviz_test::Lives at = IndependentLives(in, r->thickness);
    EXPECT_LT(at.rut, at.fatigue) << r->thickness;
    ExpectGoverningLifeMeetsEsal(in, r->thickness);
    // Without the table the solver says nothing on a normal design.
    EXPECT_EQ(Lines(), std::vector<std::string>{});
    ASSERT_EQ(ZeroInCalls().size(), 1u);
    EXPECT_EQ(ZeroInCalls()[0].b - ZeroInCalls()[0].a, 1.0f);
    EXPECT_EQ(std::fmod(ZeroInCalls()[0].b, 1.0f), 0.0f);  // new-design trials are whole inches
}

// A sign change between the second and third trial of an overlay design.
TEST_F(DorivizDesign, RefinementIntervalAndTolerances) {
    DorivizDesignInput in = doriviz_test::OverlayInput();
    in.designEsal = 5.0e5f;  // lives 3.0e5 at 1.5 in, 9.1e5 at 2.5 in
    const DorivizDesignResult* r = Run(in);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(ZeroInCalls().size(), 1u);
    EXPECT_EQ(ZeroInCalls()[0].a, 1.5f);
    EXPECT_EQ(ZeroInCalls()[0].b, 2.5f);
    EXPECT_EQ(ZeroInCalls()[0].aerr, 0.01f);
    EXPECT_EQ(ZeroInCalls()[0].rerr, 0.001f);
    ExpectGoverningLifeMeetsEsal(in, r->thickness);
}

TEST_F(DorivizDesign, StartThicknessAlreadyAdequate) {
    struct Case {
        const char* name;
        DorivizDesignInput in;
        float esal;
        const char* message;
        float thickness;
    };
    const Case cases[] = {
        // The thickness as it is: 0.5, not rounded to "0".
        {"overlay", doriviz_test::OverlayInput(), 5.0e4f, "Minimum overlay thickness of 0.5 inch is adequate.", 0.5f},
        {"new design", doriviz_test::NewDesignInput(), 100.0f, "Minimum overlay thickness of 1 inch is adequate.",
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines().clear();
        DorivizDesignInput in = c.in;
        in.designEsal = c.esal;
        const DorivizDesignResult* r = Run(in);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->outcome, DorivizOutcome::MinimumAdequate);
        EXPECT_EQ(r->thickness, c.thickness);
        EXPECT_GT(IndependentLives(in, c.thickness).Min(), c.esal);
        ASSERT_EQ(Lines().size(), 4u);
        EXPECT_EQ(Table().size(), 1u);
        EXPECT_EQ(Lines()[3], c.message);
        const doriviz_test::Lives ref = IndependentLives(in, c.thickness);
        EXPECT_NEAR(r->fatigueEsal / ref.fatigue, 1.0, 1e-3);
        EXPECT_NEAR(r->rutEsal / ref.rut, 1.0, 1e-3);
    }
    EXPECT_TRUE(ZeroInCalls().empty());
}

// No sign change up to 30 in: the overlay trials 0.5 to 29.5 are followed
// by the maximum itself, the new trials end at 30.0; the result says the
// maximum was exceeded and carries no infinity even where a life grew
// beyond the float range.
TEST_F(DorivizDesign, DesignEsalTooLarge) {
    struct Case {
        const char* name;
        DorivizDesignInput in;
        std::size_t trials;
    };
    const Case cases[] = {
        {"overlay", doriviz_test::OverlayInput(), 31},
        {"new design", doriviz_test::NewDesignInput(), 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines().clear();
        DorivizDesignInput in = c.in;
        in.designEsal = 1.0e30f;
        const DorivizDesignResult* r = Run(in);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->outcome, DorivizOutcome::ExceedsMaximum);
        EXPECT_EQ(r->thickness, 30.0f);
        EXPECT_TRUE(std::isfinite(r->fatigueEsal));
        EXPECT_TRUE(std::isfinite(r->rutEsal));
        const std::vector<TableLine> table = Table();
        ASSERT_EQ(table.size(), c.trials);
        EXPECT_DOUBLE_EQ(table.back().t, 30.0);
        EXPECT_EQ(Lines().back(), kTooLarge);
        for (const std::string& l : Lines()) {
            EXPECT_EQ(l.find("inf"), std::string::npos) << l;
            EXPECT_EQ(l.find("nan"), std::string::npos) << l;
        }
    }
    EXPECT_TRUE(ZeroInCalls().empty());
}

// The files of a design lie in the temporary folder: the report under the
// bare base name, the summary and plot file beside it, the input under a
// second name; all are gone afterwards (the fixture checks the folder).
TEST_F(DorivizDesign, ChevronFilesLieInTheTemporaryFolder) {
    DorivizDesignInput in = doriviz_test::OverlayInput();
    Fake().good = 1000;
    ASSERT_NE(RunFake(in), nullptr);
    ASSERT_GE(Fake().inputs.size(), 5u);
    const std::string first = Fake().inputs[0];
    const std::string base = first.substr(0, first.find('\n'));
    EXPECT_EQ(base.rfind(dir_.Path() + "/", 0), 0u) << base;
    EXPECT_EQ(first.find(base + "\n" + base + ".cvs\n" + base + ".cplt\n0\n1\n\n\n\n\n\n\n\n9000, 85\n"), 0u);
    // The combined layer of the first trial: 0.5 in of 390000 on 3 in of
    // 250000 gives 3.5 in of (0.5 x 390000 + 3 x 250000) / 3.5 = 270000.
    EXPECT_NE(first.find("\n3.5, 270000, 0.35, 150, 1.5\n"), std::string::npos) << first;
    EXPECT_NE(first.find("\n3, 0, 3.5, 21.5\n-1\n"), std::string::npos) << first;
    for (const std::string& text : Fake().inputs) EXPECT_EQ(text.substr(0, text.find('\n')), base);
}

TEST_F(DorivizDesign, FailedTrialsEndTheDesignWithTheReason) {
    struct Case {
        const char* name;
        int good;
        FakeChevron::Fault fault;
        const char* reason;
        int failedTrial;
    };
    const Case cases[] = {
        {"negative result at once", 0, FakeChevron::Negative, "Chevron analysis failed (code -3)", 1},
        {"no plot file", 0, FakeChevron::NoFile, "plot file is missing", 1},
        // The third trial must not read the plot file the second one left.
        {"no plot file after two trials", 2, FakeChevron::NoFile, "plot file is missing", 3},
        {"deflection 0", 1, FakeChevron::Zeros, "surface deflection is 0", 2},
        // Trials 0.5 to 3.5 are good; ZeroIn's second evaluation fails.
        {"inside the refinement", 5, FakeChevron::Negative, "Chevron analysis failed", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines().clear();
        ZeroInCalls().clear();
        Fake() = FakeChevron{};
        Fake().good = c.good;
        Fake().fault = c.fault;
        DorivizDesignInput in = doriviz_test::OverlayInput();
        in.designEsal = 1.0e6f;
        EXPECT_EQ(RunFake(in), nullptr);
        ASSERT_GE(Lines().size(), 2u);
        const std::string failed = Lines()[Lines().size() - 2];
        EXPECT_EQ(failed.rfind("Trial " + std::to_string(c.failedTrial) + " at ", 0), 0u) << failed;
        EXPECT_NE(failed.find(c.reason), std::string::npos) << failed;
        EXPECT_EQ(Lines().back(), "No AC thickness was computed.");
        // Nothing is computed after the failure, in the loop or in ZeroIn.
        EXPECT_LE(Fake().calls, c.failedTrial + 2);
        EXPECT_EQ(Entries(dir_.Path()), std::vector<std::string>{});
    }
}

TEST_F(DorivizDesign, MissingEntriesAreReportedAndNeverCalled) {
    DorivizDesignInput in = doriviz_test::OverlayInput();
    DorivizLibraries libs;
    libs.chevronSim = FakeSim;
    messages_.Expect("Unable to load Radixa.DLL", "Run time error");
    EXPECT_EQ(DesignDoriviz(in, libs), nullptr);
    libs.zeroIn = RecordingZeroIn;
    libs.chevronSim = nullptr;
    messages_.Expect("Unable to load Chevron.DLL", "Run time error");
    EXPECT_EQ(DesignDoriviz(in, libs), nullptr);
    EXPECT_EQ(Fake().calls, 0);
    EXPECT_TRUE(Lines().empty());
    for (const zk::test::RecordedMessage& m : messages_.Messages()) EXPECT_EQ(m.icon, zk::MsgIcon::Error);
}

TEST_F(DorivizDesign, NoTemporaryName) {
    zk::test::ScopedEnv nowhere("TMP", dir_.File("no/such/folder"));
    messages_.Expect("Cannot create a unique temporary file.\n", "Run time error");
    EXPECT_EQ(Run(doriviz_test::OverlayInput()), nullptr);
    EXPECT_TRUE(Lines().empty());
}

// The thickness that carries the design ESAL lies between the last whole
// step of an overlay design (29.5 in) and the 30-in maximum: it is found,
// not reported as beyond the maximum. A 300-ksi overlay on a 2-in existing
// AC of 150 ksi, 6 in of 25 ksi and 8 in of 12 ksi over a 3,500-psi
// roadbed; the root computed independently by bisection on the layered
// solution is 29.8 in.
TEST_F(DorivizDesign, RootBetweenTheLastStepAndTheMaximum) {
    DorivizDesignInput in = doriviz_test::OverlayInput();
    const float t[4] = {2.0f, 6.0f, 8.0f, 0.0f};
    const float e[4] = {150000.0f, 25000.0f, 12000.0f, 3500.0f};
    for (int i = 0; i < 4; ++i) {
        in.thickness[i] = t[i];
        in.modulus[i] = e[i];
    }
    in.wheelLoad = 12000.0f;
    in.tirePressure = 110.0f;
    in.viscosity = 60.0f;
    in.airTemperature = 80.0f;
    in.fatigueDamage = 90.0f;
    in.rutDepth = 0.3f;
    in.designEsal = 3.0e6f;
    in.designModulus = 300000.0f;
    in.designPoisson = 0.35f;

    // The independent root: the governing life crosses the design ESAL once
    // between 29.5 and 30 in.
    double lo = 29.5, hi = 30.0;
    ASSERT_LT(IndependentLives(in, lo).Min(), in.designEsal);
    ASSERT_GT(IndependentLives(in, hi).Min(), in.designEsal);
    for (int i = 0; i < 30; ++i) {
        const double mid = 0.5 * (lo + hi);
        (IndependentLives(in, mid).Min() < in.designEsal ? lo : hi) = mid;
    }
    EXPECT_NEAR(lo, 29.8, 0.05);

    const DorivizDesignResult* r = Run(in);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->outcome, DorivizOutcome::Designed);
    EXPECT_NEAR(r->thickness, lo, 0.01 + 0.001 * lo + 0.002);
    ASSERT_EQ(ZeroInCalls().size(), 1u);
    EXPECT_EQ(ZeroInCalls()[0].a, 29.5f);
    EXPECT_EQ(ZeroInCalls()[0].b, 30.0f);
    for (const std::string& l : Lines()) EXPECT_NE(l, kTooLarge);
    // The trials 0.5 to 29.5 and then the maximum.
    const std::vector<TableLine> table = Table();
    ASSERT_GE(table.size(), 31u);
    EXPECT_DOUBLE_EQ(table[29].t, 29.5);
    EXPECT_DOUBLE_EQ(table[30].t, 30.0);
}

// The caller stops a design between trials (its window was closed): no
// trial runs after that, in the loop or in the refinement, and no result
// comes back.
namespace {
int g_proceedCalls = 0;
int g_stopAt = 0;
int StopAtCall() { return ++g_proceedCalls < g_stopAt ? 1 : 0; }
}  // namespace

TEST_F(DorivizDesign, StoppedBetweenTrials) {
    struct Case {
        const char* name;
        int stopAt;  // the proceed call that says stop
        bool table;
    };
    const Case cases[] = {
        {"before the first trial", 1, true},
        {"after three trials", 4, true},
        {"without the table", 3, false},
        // Trials 0.5 to 3.5 are 4 calls; ZeroIn's evaluations follow.
        {"inside the refinement", 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines().clear();
        Fake() = FakeChevron{};
        Fake().good = 1000;
        g_proceedCalls = 0;
        g_stopAt = c.stopAt;
        DorivizDesignInput in = doriviz_test::OverlayInput();
        in.tableFlag = c.table ? 1 : 0;
        in.proceed = StopAtCall;
        EXPECT_EQ(RunFake(in), nullptr);
        // Asked before every trial; nothing ran once it said stop.
        EXPECT_EQ(g_proceedCalls, c.stopAt);
        EXPECT_EQ(Fake().calls, c.stopAt - 1);
        if (c.table) {
            EXPECT_EQ(Table().size(), static_cast<std::size_t>(c.stopAt - 1));
        }
        ASSERT_FALSE(Lines().empty());
        EXPECT_EQ(Lines().back(), "The design was stopped before a thickness was found.");
    }
}

// A life beyond the float range decides like any large number but is
// never printed as the float maximum: the table says "overflow".
TEST_F(DorivizDesign, AnOverflowedLifeIsNamedNotPrinted) {
    Fake().fault = FakeChevron::Tiny;  // responses of 1e-30: the fatigue life overflows
    DorivizDesignInput in = doriviz_test::OverlayInput();
    const DorivizDesignResult* r = RunFake(in);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(DorivizLifeOverflows(r->fatigueEsal));
    EXPECT_FALSE(DorivizLifeOverflows(r->rutEsal));  // the rut life governs
    bool named = false;
    for (const std::string& l : Lines()) {
        EXPECT_EQ(l.find("e+38"), std::string::npos) << l;
        EXPECT_EQ(l.find("inf"), std::string::npos) << l;
        named = named || l.find("overflow") != std::string::npos;
    }
    EXPECT_TRUE(named);
}

TEST_F(DorivizDesign, InvalidInputIsRefusedBeforeAnything) {
    DorivizDesignInput in = doriviz_test::OverlayInput();
    in.layerCount = 7;
    messages_.Expect("The layer count 7 is outside 2 to 6.", "Input error");
    EXPECT_EQ(Run(in), nullptr);
    // The reason stays in the log once the message has been answered.
    EXPECT_EQ(Lines(), std::vector<std::string>{"The layer count 7 is outside 2 to 6."});
}

// The design state is shared with the criterion: a design started from the
// output callback is refused, and the one running goes on undisturbed.
const DorivizDesignResult* g_inner = reinterpret_cast<const DorivizDesignResult*>(1);
int ReenteringCallback(const char* line) {
    Lines().push_back(line);
    if (Lines().size() == 3) {
        DorivizDesignInput again = doriviz_test::OverlayInput();
        DorivizLibraries libs;
        libs.zeroIn = RecordingZeroIn;
        libs.chevronSim = CoreSim;
        g_inner = DesignDoriviz(again, libs);
    }
    return -1;  // as the program's callback does when it is closing; not looked at
}

TEST_F(DorivizDesign, SecondDesignWhileOneRunsIsRefused) {
    DorivizDesignInput in = doriviz_test::OverlayInput();
    in.output = ReenteringCallback;
    messages_.Expect("A thickness design is already running.", "Run time error");
    const DorivizDesignResult* r = Run(in);
    EXPECT_EQ(g_inner, nullptr);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->outcome, DorivizOutcome::Designed);
    ExpectGoverningLifeMeetsEsal(in, r->thickness);
    // Outside a design the criterion computes nothing.
    EXPECT_EQ(ThicknessCriterion(2.0f), 0.0f);
}

TEST_F(DorivizDesign, WithoutOutputCallback) {
    DorivizDesignInput in = doriviz_test::OverlayInput();
    in.output = nullptr;
    const DorivizDesignResult* r = Run(in);
    ASSERT_NE(r, nullptr);
    ExpectGoverningLifeMeetsEsal(in, r->thickness);
    in.designEsal = 1e30f;
    ASSERT_NE(Run(in), nullptr);
}

// n = 2 and a rigid bottom through the whole design.
TEST_F(DorivizDesign, TwoRowsAndRigidBottom) {
    DorivizDesignInput two = doriviz_test::OverlayInput();
    two.layerCount = 2;
    two.modulus[1] = 10000.0f;
    two.poisson[1] = 0.45f;
    two.designEsal = 1.0e5f;
    DorivizDesignInput rigid = doriviz_test::OverlayInput();
    rigid.rigidBottom = 1;
    rigid.thickness[3] = 60.0f;
    for (const DorivizDesignInput* in : {&two, &rigid}) {
        SCOPED_TRACE(in->layerCount);
        const DorivizDesignResult* r = Run(*in);
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->outcome, DorivizOutcome::Designed);
        ExpectGoverningLifeMeetsEsal(*in, r->thickness);
    }
}

}  // namespace

namespace {

// The governing life at trial thickness t exactly as the solver computes
// it, from its own pieces, so a design ESAL can be set to hit a trial
// exactly.
float SolverMinLife(const DorivizDesignInput& in, float t, const std::string& dir) {
    const float h = t + in.thickness[0];
    const float E = (t * in.designModulus + in.modulus[0] * in.thickness[0]) / h;
    const float nu = (t * in.designPoisson + in.poisson[0] * in.thickness[0]) / h;
    const std::string base = dir + "/exact", input = dir + "/exact.in";
    FILE* f = std::fopen(input.c_str(), "w");
    std::fputs(FormatChevronInput(in, base, h, E, nu).c_str(), f);
    std::fclose(f);
    EXPECT_EQ(CoreSim(static_cast<std::int32_t>(input.size()), input.c_str()), 0);
    DorivizResponses r;
    std::string why;
    EXPECT_TRUE(ReadPlotResponses(base + ".cplt", &r, &why)) << why;
    const int n = in.layerCount;
    const float rut = RutLife(r.A, r.C, r.D, h, E, in.modulus[n - 1], in.rutDepth, in.airTemperature, in.viscosity);
    const float fat = FatigueLife(r.A, h, r.B, E, in.modulus[1], in.modulus[n - 1], in.fatigueDamage, in.viscosity);
    for (const char* ext : {"", ".cvs", ".cplt", ".in"}) std::remove((base + ext).c_str());
    return fat < rut ? fat : rut;
}

}  // namespace

// A trial whose criterion is exactly 0 is the design thickness: the search
// must not step over it (the next product would be 0 too and no later one
// negative, so the design would end as "too large").
TEST_F(DorivizDesign, TrialExactlyOnTheDesignEsal) {
    zk::test::ScratchDir work;
    DorivizDesignInput in = doriviz_test::OverlayInput();
    in.designEsal = SolverMinLife(in, 1.5f, work.Path());
    const DorivizDesignResult* r = Run(in);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->outcome, DorivizOutcome::Designed);
    EXPECT_EQ(r->thickness, 1.5f);
    EXPECT_TRUE(ZeroInCalls().empty());
    EXPECT_EQ(Table().size(), 2u);

    // On the first trial it is the minimum thickness.
    Lines().clear();
    in.designEsal = SolverMinLife(in, 0.5f, work.Path());
    r = Run(in);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->outcome, DorivizOutcome::MinimumAdequate);
    EXPECT_EQ(r->thickness, 0.5f);
    EXPECT_EQ(Lines().back(), "Minimum overlay thickness of 0.5 inch is adequate.");
}

namespace {

struct StepCheck {
    bool evaluated = false;
    float fatigue = 0, rut = 0;
    int chevron = 1;
};
StepCheck g_steps;
int CallingSteps(const char* line) {
    Lines().push_back(line);
    if (Lines().size() == 3 && !g_steps.evaluated) {
        g_steps.evaluated = EvaluateLives(2.0f, &g_steps.fatigue, &g_steps.rut);
        g_steps.chevron = WriteChevronInput(5.0f, 300000.0f, 0.35f);
    }
    return 0;
}

}  // namespace

// The criterion's two steps act on the design in progress and on nothing
// outside one.
TEST_F(DorivizDesign, StepsOfTheCriterion) {
    float fatigue = -1, rut = -1;
    EXPECT_FALSE(EvaluateLives(2.0f, &fatigue, &rut));
    EXPECT_EQ(WriteChevronInput(5.0f, 300000.0f, 0.35f), -1);
    EXPECT_EQ(fatigue + rut, -2.0f);

    g_steps = StepCheck{};
    DorivizDesignInput in = doriviz_test::OverlayInput();
    in.output = CallingSteps;
    ASSERT_NE(Run(in), nullptr);
    ASSERT_TRUE(g_steps.evaluated);
    const doriviz_test::Lives ref = IndependentLives(in, 2.0);
    EXPECT_NEAR(g_steps.fatigue / ref.fatigue, 1.0, 1e-4);
    EXPECT_NEAR(g_steps.rut / ref.rut, 1.0, 1e-4);
    EXPECT_EQ(g_steps.chevron, 0);
}
