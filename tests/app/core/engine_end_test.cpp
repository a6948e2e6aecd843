// What the main program says after an engine run without results.
#include "app/core/logic/engine_end.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(EngineEnd, SaysHowTheProgramEnded) {
    const struct {
        int status;
        bool someWritten;  // some of the result files, not all
        const char* text;
    } cases[] = {
        {0, false, "Run did not complete.\nNo new result files were written, so no results are recorded."},
        {0, true, "Run did not complete.\nNot all result files were written, so no results are recorded."},
        {3, false, "Run did not complete.\nThe rendal program ended with exit status 3, so no results are recorded."},
        // How it ended comes first: files written by a program that failed
        // are no results either.
        {3, true, "Run did not complete.\nThe rendal program ended with exit status 3, so no results are recorded."},
        {128 + SIGKILL, true,
         "Run did not complete.\nThe rendal program was stopped by signal 9 (Killed), so no results are recorded."},
        {128 + SIGSEGV, false,
         "Run did not complete.\nThe rendal program was stopped by signal 11 (Segmentation fault), so no results "
         "are recorded."},
        {128 + SIGXFSZ, false,
         "Run did not complete.\nThe rendal program was stopped by signal 25 (File size limit exceeded), so no "
         "results are recorded."},
        {-1, false,
         "Run did not complete.\nHow the rendal program ended could not be found out, so no results are "
         "recorded."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EngineNoResultsText("Run did not complete.", "rendal", c.status, c.someWritten), c.text);
}

}  // namespace
