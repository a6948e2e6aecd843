// The overlay program's command line as the main program writes it.
#include "engines/doriviz/app/dvz_command_line.h"

#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

using zk::doriviz::FileNameFromArguments;
using zk::doriviz::FileNameOrComplain;
using zk::doriviz::SplitCommandLine;

TEST(DorivizCommandLine, SplitsAtBlanksOutsideQuotes) {
    struct Case {
        const char* line;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"doriviz \"/home/a b/Trial One.mdd\"", {"doriviz", "/home/a b/Trial One.mdd"}},
        {"doriviz /d/x.mdd", {"doriviz", "/d/x.mdd"}},
        {"  doriviz\t\t\"x y\"  ", {"doriviz", "x y"}},
        {"doriviz \"\"", {"doriviz", ""}},
        {"doriviz", {"doriviz"}},
        {"", {}},
        {"doriviz \"/a b/c", {"doriviz", "/a b/c"}},  // an unclosed quote runs to the end
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
}

TEST(DorivizCommandLine, TheFirstArgumentThatIsNoOptionIsTheDocument) {
    struct Case {
        std::vector<std::string> args;
        std::string file;
    };
    const Case cases[] = {
        {{"/home/a b/Trial One.mdd"}, "/home/a b/Trial One.mdd"},      // an absolute path is no option
        {{"\"/home/a b/Trial One.mdd\""}, "/home/a b/Trial One.mdd"},  // quotes handed over as they are
        {{"-x", "Trial.mdd", "Other.mdd"}, "Trial.mdd"},
        {{"", "Trial.mdd"}, "Trial.mdd"},
        {{"\"\""}, ""},
        {{"-x", "--y"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        zk::test::MessageRecorder messages;  // the plain reading shows nothing
        EXPECT_EQ(FileNameFromArguments(c.args), c.file);
        EXPECT_EQ(messages.Count(), 0u);
    }
}

TEST(DorivizCommandLine, WithoutADocumentTheProgramSaysItIsNotTheMainOne) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"-x"}}) {
        zk::test::MessageRecorder messages;
        messages.Expect("This is not the main executable file.\nTry zelkor.", "Error");
        EXPECT_EQ(FileNameOrComplain(args), "");
        messages.Verify();
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
    }
    zk::test::MessageRecorder quiet;
    EXPECT_EQ(FileNameOrComplain({"\"/a b/c.mdd\""}), "/a b/c.mdd");
    EXPECT_EQ(quiet.Count(), 0u);
}
