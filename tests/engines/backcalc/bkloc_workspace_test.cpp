// The forward model's working storage goes on from one location to the
// next, and what it carries never shows in the results: a location solved
// with the storage the one before it left gives the report, the table row
// and the results of the same location solved with fresh storage.

#include <gtest/gtest.h>

#include <vector>

#include "engines/backcalc/bkloc.h"
#include "tests/engines/backcalc/bkloc_fixture.h"

namespace zk::rendal {
namespace {

using test::MakeRun;
using test::Pavement;

struct Solved {
    std::vector<std::string> report, table;
    BkLocationResult result;
};

Solved Solve(BkRunData& run) {
    BkStringSink report, table;
    Solved s;
    s.result = bkloc(run, 1, report, table);
    s.report = report.lines;
    s.table = table.lines;
    return s;
}

TEST(BklocWorkspace, TheForwardModelsStorageGoesOnToTheNextLocationUnseen) {
    const Pavement cases[] = {
        {{5, 12, 0}, {0.35, 0.4, 0.45}, {450000, 30000, 12000}, false},
        {{5, 8, 12, 0}, {0.35, 0.35, 0.4, 0.45}, {500000, 60000, 25000, 8000}, true, 2.0e6, 0.3, 180},
    };
    for (const Pavement& pv : cases) {
        SCOPED_TRACE(pv.stiff ? "stiff layer" : "no stiff layer");
        BkRunData run;
        MakeRun(run, pv, {200000, 50000, 20000, 10000}, 9);
        EXPECT_FALSE(run.work.forward.Held());
        Solve(run);
        // Kept for the next location, whatever the location did.
        EXPECT_TRUE(run.work.forward.Held());

        // The next location (the same basin from the moduli found), once with
        // the storage carried over and once with fresh storage.
        BkRunData fresh = run;  // a copy starts without the storage
        EXPECT_FALSE(fresh.work.forward.Held());
        const Solved carried = Solve(run);
        const Solved anew = Solve(fresh);
        EXPECT_EQ(carried.report, anew.report);
        EXPECT_EQ(carried.table, anew.table);
        EXPECT_EQ(carried.result.calls, anew.result.calls);
        EXPECT_EQ(run.work.resultModuli[0], fresh.work.resultModuli[0]);
        EXPECT_TRUE(run.work.forward.Held());
    }
}

// A location refused before any forward run leaves the storage as it was.
TEST(BklocWorkspace, ARefusedLocationKeepsTheStorage) {
    const Pavement pv{{5, 12, 0}, {0.35, 0.4, 0.45}, {450000, 30000, 12000}, false};
    BkRunData run;
    MakeRun(run, pv, {200000, 50000, 20000}, 7);
    Solve(run);
    ASSERT_TRUE(run.work.forward.Held());
    run.work.load = -1.0;
    EXPECT_EQ(Solve(run).result.outcome, BkOutcome::Refused);
    EXPECT_TRUE(run.work.forward.Held());
}

}  // namespace
}  // namespace zk::rendal
