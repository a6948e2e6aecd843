// The finite-element program's command line, read without a shell.
#include "engines/fe/cvx_command_line.h"

#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

using namespace zk::fe;

// The arguments come without the program's own name, so the first element is already a candidate.
// Options are skipped, an enclosing pair of quotes comes off, and an argument left empty by that
// gives way to the next one. A lone opening quote stays part of the name.
TEST(CvxCommandLine, TheFirstArgumentThatIsNotAnOptionIsTheFile) {
    const struct {
        std::vector<std::string> args;
        const char* file;
    } cases[] = {
        {{"/home/ann/Pave ment/Trial One.med"}, "/home/ann/Pave ment/Trial One.med"},
        // Handed over with its quotes still on (one argument).
        {{"\"/home/ann/Pave ment/Trial One.med\""}, "/home/ann/Pave ment/Trial One.med"},
        {{"-x", "a.med", "b.med"}, "a.med"},
        {{"/abs/a.med"}, "/abs/a.med"},  // "/" starts a path here, not an option
        {{"\"\"", "b.med"}, "b.med"},
        {{"\"unbalanced.med"}, "\"unbalanced.med"},
        {{"-only", "-options"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FileNameFromArguments(c.args), c.file);
}

// A run of blanks or a tab separates once and a trailing blank adds nothing, but a quoted empty
// string still counts as an argument.
TEST(CvxCommandLine, AWholeLineSplitsAtBlanksOutsideQuotes) {
    const struct {
        const char* line;
        std::vector<std::string> args;
    } cases[] = {
        {"corvex \"/home/ann/Pave ment/Trial One.med\"", {"corvex", "/home/ann/Pave ment/Trial One.med"}},
        {"corvex  a.med\tb.med ", {"corvex", "a.med", "b.med"}},
        {"corvex \"\"", {"corvex", ""}},
        {"corvex $(rm -rf x);*.med", {"corvex", "$(rm", "-rf", "x);*.med"}},  // nothing expands
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
    // The two steps chained: the split keeps the program name as element 0, so it must be dropped
    // with begin() + 1, or "corvex" would be taken for the file.
    const std::vector<std::string> split = SplitCommandLine("corvex \"/a b/c d.med\"");
    EXPECT_EQ(FileNameFromArguments({split.begin() + 1, split.end()}), "/a b/c d.med");
}

TEST(CvxCommandLine, WithoutAFileTheProgramSaysItIsNotTheMainExecutable) {
    zk::test::MessageRecorder messages;
    messages.Expect("This is not the main executable file.\nTry zelkor.", "Error");
    EXPECT_EQ(FileNameOrComplain({}), "");
    messages.Verify();
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);

    // The recorder's count is cumulative, so it must still be 1 after this second call.
    EXPECT_EQ(FileNameOrComplain({"x.med"}), "x.med");  // and no message
    EXPECT_EQ(messages.Count(), 1u);
}
