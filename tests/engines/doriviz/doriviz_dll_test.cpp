// The solver as the program runs it: ZeroIn from radixa.so and Chevron_Sim
// from chevron.so, found by their Windows names in the given folders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doriviz_test_util.h"
#include "engines/doriviz/doriviz_solver.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"

namespace {

using doriviz_test::Entries;
using doriviz_test::IndependentLives;

const std::string kBin = ZELKOR_BIN_DIR;

// A copy of a built library under another name, in `dir`.
void Place(const zk::test::ScratchDir& dir, const std::string& sub, const std::string& from, const std::string& to) {
    dir.Write(sub + "/" + to, zk::test::ReadFile(kBin + "/" + from));
}

class DorivizLibrariesTest : public ::testing::Test {
protected:
    DorivizLibrariesTest() : tmp_("TMP", work_.Path()) { doriviz_test::Lines().clear(); }
    void TearDown() override { EXPECT_EQ(Entries(work_.Path()), std::vector<std::string>{}) << "left behind"; }

    zk::test::ScratchDir work_;  // the temporary folder of the designs
    zk::test::ScratchDir libs_;  // folders of library copies (made before TMP moves)
    zk::test::ScopedEnv tmp_;
    zk::test::MessageRecorder messages_;
};

TEST_F(DorivizLibrariesTest, DesignThroughTheLoadedLibraries) {
    ASSERT_TRUE(zk::test::FileExists(kBin + "/radixa.so"));
    ASSERT_TRUE(zk::test::FileExists(kBin + "/chevron.so"));
    DorivizDesignInput in = doriviz_test::OverlayInput();
    in.designEsal = 1.0e6f;
    const DorivizDesignResult* r = DesignDoriviz(in, std::vector<std::string>{kBin});
    ASSERT_NE(r, nullptr) << messages_.Describe();
    EXPECT_EQ(r->outcome, DorivizOutcome::Designed);
    const double T = r->thickness;
    const double tol = 0.01 + 0.001 * T + 0.002;
    EXPECT_LT(IndependentLives(in, T - tol).Min(), in.designEsal) << T;
    EXPECT_GT(IndependentLives(in, T + tol).Min(), in.designEsal) << T;

    // The libraries stay loaded: a second design needs no folder at all.
    in.designEsal = 5.0e5f;
    r = DesignDoriviz(in, std::vector<std::string>{});
    ASSERT_NE(r, nullptr);
    EXPECT_GT(r->thickness, 1.5f);
    EXPECT_LT(r->thickness, 2.5f);
}

// A first layer a millionth of an inch thick or a wheel of 1e14 lb: the
// library refuses the trial at once and the design ends naming the value;
// a thin layer deeper down is no burden to it and the design goes through.
TEST_F(DorivizLibrariesTest, ThinLayersAndHugeLoadsEndWithTheReason) {
    struct Case {
        const char* what;
        void (*change)(DorivizDesignInput&);
        const char* reason;  // empty: designed
    } cases[] = {
        {"new design starting at 1e-6 in",
         [](DorivizDesignInput& in) {
             in = doriviz_test::NewDesignInput();
             in.startThickness = 1e-6f;
             in.maxThickness = 1.0f;
         },
         "in thick under a load of radius"},
        {"wheel load 1e14 lb", [](DorivizDesignInput& in) { in.wheelLoad = 1e14f; }, "The contact radius of "},
        {"base 1e-6 in", [](DorivizDesignInput& in) { in.thickness[1] = 1e-6f; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doriviz_test::Lines().clear();
        DorivizDesignInput in = doriviz_test::OverlayInput();
        c.change(in);
        const DorivizDesignResult* r = DesignDoriviz(in, std::vector<std::string>{kBin});
        if (!*c.reason) {
            EXPECT_NE(r, nullptr) << messages_.Describe();
            continue;
        }
        EXPECT_EQ(r, nullptr);
        std::string lines;
        for (const std::string& l : doriviz_test::Lines()) lines += l + "\n";
        EXPECT_NE(lines.find(c.reason), std::string::npos) << lines;
        EXPECT_NE(lines.find("Chevron analysis failed (code "), std::string::npos) << lines;
    }
}

// Each way a library can be missing gives its message and a null result;
// nothing is called through a missing entry, and a library that failed is
// looked for again at the next design.
TEST_F(DorivizLibrariesTest, MissingLibrariesAndExports) {
    Place(libs_, "radixa_only", "radixa.so", "radixa.so");
    Place(libs_, "wrong_radixa", "chevron.so", "radixa.so");
    Place(libs_, "wrong_radixa", "chevron.so", "chevron.so");
    Place(libs_, "wrong_chevron", "radixa.so", "radixa.so");
    Place(libs_, "wrong_chevron", "radixa.so", "chevron.so");
    Place(libs_, "both", "radixa.so", "radixa.so");
    Place(libs_, "both", "chevron.so", "chevron.so");
    libs_.MakeDir("empty");
    struct Case {
        const char* folder;
        const char* message;
    };
    const Case cases[] = {
        {"empty", "Unable to load Radixa.DLL"},
        {"wrong_radixa", "Unable to load Radixa.DLL"},  // no ZeroIn in it
        {"radixa_only", "Unable to load Chevron.DLL"},
        {"wrong_chevron", "Unable to load Chevron.DLL"},  // no Chevron_Sim in it
    };
    DorivizLibraryCache cache;
    const DorivizDesignInput in = doriviz_test::OverlayInput();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        messages_.Expect(c.message, "Run time error");
        EXPECT_EQ(DesignDoriviz(in, std::vector<std::string>{libs_.File(c.folder)}, cache), nullptr);
        messages_.Verify();
        EXPECT_TRUE(doriviz_test::Lines().empty());
    }
    // The same cache finds the libraries once they are there.
    const DorivizDesignResult* r = DesignDoriviz(in, std::vector<std::string>{libs_.File("both")}, cache);
    ASSERT_NE(r, nullptr) << messages_.Describe();
    EXPECT_EQ(r->outcome, DorivizOutcome::Designed);
}

}  // namespace
