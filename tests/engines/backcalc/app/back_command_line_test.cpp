// The backcalculation program's command line, read without a shell.
#include "engines/backcalc/app/back_command_line.h"

#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

using namespace zk::rendal_app;

TEST(BackCommandLine, TheMainProgramsLinesGiveFileOptionAndLogName) {
    const struct {
        const char* raw;  // the text after the program name
        const char* file;
        int option;
        const char* logName;
    } cases[] = {
        {"\"/tmp/2\" -o 1 -f road.bkd", "/tmp/2", 1, "road.bkd"},
        {"\"/tmp/2\" -o 0 -f road.bkd", "/tmp/2", 0, "road.bkd"},
        // A path with blanks in double quotes stays whole.
        {"\"/home/ann/Pave ment/tmp 2\" -o 1 -f road.bkd", "/home/ann/Pave ment/tmp 2", 1, "road.bkd"},
        // A folder holding "-o" or "-f" is part of the path, not an option.
        {"\"/tmp/my-files/-o 7-f/2\" -o 1 -f road.bkd", "/tmp/my-files/-o 7-f/2", 1, "road.bkd"},
        // The log name keeps its blanks, and only loses the leading ones.
        {"\"/tmp/2\" -o 1 -f   my  road.bkd", "/tmp/2", 1, "my  road.bkd"},
        {"\"/tmp/2\" -o 1 -f road", "/tmp/2", 1, "road"},
        // Attached values, as the C library's conversion reads them.
        {"\"/tmp/2\" -o1 -froad.bkd", "/tmp/2", 1, "road.bkd"},
        {"\"/tmp/2\" -o 3x -f a.bkd", "/tmp/2", 3, "a.bkd"},
        {"\"/tmp/2\" -o x -f a.bkd", "/tmp/2", 0, "a.bkd"},
        {"\"/tmp/2\" -o 99999999999 -f a.bkd", "/tmp/2", 0, "a.bkd"},
        // Missing pieces: no option is 0, no name is empty.
        {"\"/tmp/2\"", "/tmp/2", 0, ""},
        {"\"/tmp/2\" -o", "/tmp/2", 0, ""},
        {"\"/tmp/2\" -f", "/tmp/2", 0, ""},
        // Unknown options and later plain arguments are ignored.
        {"-x \"/tmp/2\" extra -o 1 -f road.bkd", "/tmp/2", 1, "road.bkd"},
        {"\"\" /tmp/2 -o 1", "/tmp/2", 1, ""},
        {"-o 1 -f road.bkd", "", 1, "road.bkd"},
        {"", "", 0, ""},
    };
    for (const auto& c : cases) {
        const CommandLine raw = ParseRawArguments(c.raw);
        EXPECT_EQ(raw.inputFile, c.file) << c.raw;
        EXPECT_EQ(raw.option, c.option) << c.raw;
        EXPECT_EQ(raw.logName, c.logName) << c.raw;
        // The same line handed over as separate arguments (the name's
        // blanks collapse to one between arguments).
        const CommandLine split = ParseArguments(SplitCommandLine(c.raw));
        EXPECT_EQ(split.inputFile, c.file) << c.raw;
        EXPECT_EQ(split.option, c.option) << c.raw;
        std::string joined = c.logName;
        for (std::size_t p; (p = joined.find("  ")) != std::string::npos;) joined.erase(p, 1);
        EXPECT_EQ(split.logName, joined) << c.raw;
    }
}

TEST(BackCommandLine, ArgumentsMayKeepTheirQuotes) {
    // As some starters hand them over: the path with its double quotes on.
    const CommandLine cl = ParseArguments({"\"/a b/c 2\"", "-o", "1", "-f", "my", "road.bkd"});
    EXPECT_EQ(cl.inputFile, "/a b/c 2");
    EXPECT_EQ(cl.option, 1);
    EXPECT_EQ(cl.logName, "my road.bkd");
    EXPECT_TRUE(LogsIterations(cl.option));
    EXPECT_FALSE(LogsIterations(0));
    EXPECT_FALSE(LogsIterations(2));
    EXPECT_TRUE(LogsIterations(3));
}

TEST(BackCommandLine, NothingExpandsAndQuotesGroupBlanks) {
    EXPECT_EQ(SplitCommandLine("Rendal \"/a b/c\" -o 1 -f $(rm -rf x);*.bkd"),
              (std::vector<std::string>{"Rendal", "/a b/c", "-o", "1", "-f", "$(rm", "-rf", "x);*.bkd"}));
    EXPECT_EQ(ParseRawArguments("\"/a\" -o 1 -f $(rm -rf x);*.bkd").logName, "$(rm -rf x);*.bkd");
}

TEST(BackCommandLine, LeadingIntegerReadsAsTheCLibraryDoes) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"1", 1}, {"  12 ", 12}, {"+4", 4}, {"-2", -2}, {"", 0}, {"abc", 0}, {"7-f", 7}};
    for (const auto& c : cases) EXPECT_EQ(LeadingInteger(c.text), c.value) << c.text;
}

TEST(BackCommandLine, WithoutAFileTheProgramSaysItIsNotTheMainExecutable) {
    zk::test::MessageRecorder messages;
    messages.Expect("This is not the main executable file.\nTry zelkor.", "Error");
    EXPECT_EQ(CommandLineOrComplain({}).inputFile, "");
    messages.Verify();
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);

    messages.Expect("This is not the main executable file.\nTry zelkor.", "Error");
    EXPECT_EQ(CommandLineOrComplain({"-o", "1", "-f", "road.bkd"}).inputFile, "");  // options only
    EXPECT_EQ(messages.Count(), 2u);

    EXPECT_EQ(CommandLineOrComplain({"\"/tmp/2\"", "-o", "1"}).inputFile, "/tmp/2");  // no message
    EXPECT_EQ(messages.Count(), 2u);
}
