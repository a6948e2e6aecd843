// Starting the text browser on a result file.
#include "app/core/logic/text_browser.h"
#include "tests/app/core/scratch_dir.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

TEST(TextBrowser, CommandFromTheProfileEntry) {
    const std::string file = "/data/a b/run 1.bko";  // blanks stay inside one argument
    struct Case {
        const char* browser;
        const char* program;
        Args args;
    };
    // The entry splits at blanks outside quotes, and the result file goes last: the third case
    // drops the outer blanks and gives "my viewer" with -r, then the file.
    const Case cases[] = {
        {"xdg-open", "xdg-open", {file}},
        {"gedit --new-window", "gedit", {"--new-window", file}},
        {"  \"my viewer\"  -r ", "my viewer", {"-r", file}},
        {"", "", {}},
        {"   ", "", {}},
    };
    for (const auto& c : cases) {
        const auto cmd = zk::textbrowser::MakeCommand(c.browser, file);
        EXPECT_EQ(cmd.program, c.program) << c.browser;
        // A blank entry promises only an empty program; its arguments are left unchecked.
        if (*c.program) {
            EXPECT_EQ(cmd.args, c.args) << c.browser;
        }
    }
}

TEST(TextBrowser, AnExistingProgramPathWithBlanksIsKeptWhole) {
    zk_core_test::ScratchDir dir;
    const std::string prog = dir.File("text viewer");
    // The file must be on disk before the call: unquoted, an entry such as "gedit --new-window" is
    // split at its blank.
    zk_core_test::WriteText(prog, "#!/bin/sh\n");
    const auto cmd = zk::textbrowser::MakeCommand(prog, "/r.txt");
    EXPECT_EQ(cmd.program, prog);
    EXPECT_EQ(cmd.args, Args{"/r.txt"});
}

}  // namespace
