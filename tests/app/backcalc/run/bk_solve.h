#pragma once
// A document's first two locations run through the backcalculation core
// as the program runs them: the input file written, read back and every
// location solved.
#include "app/backcalc/run/bk_input_file.h"
#include "engines/backcalc/bkdriver.h"
#include "engines/backcalc/bkinput.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace bk_test {

// Locations 0 and 1 of `doc`, individual basins; the input file goes to
// `dir`.
inline zk::rendal::BkRunData Solve(const CRendalDocData& doc, zk::rendal::BkRunOutput& out,
                                   const zk::test::ScratchDir& dir) {
    std::ostringstream text;
    BkInputRequest request;
    request.basinCode = kBasinIndividual;
    request.first = 0;
    request.last = 1;
    EXPECT_TRUE(WriteBkInput(text, doc, request));
    zk::rendal::BkRunData run;
    EXPECT_NO_THROW(zk::rendal::ReadBkInput(dir.Write("run.inp", text.str()), run));
    EXPECT_NO_THROW(zk::rendal::RunLocations(run, out));
    return run;
}

}  // namespace bk_test
