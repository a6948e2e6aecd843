/*
 * Checks how a log line builds its text and how that text goes into an archive. Text given to a
 * constructor gets CR LF added without a look at how it ends, while a default line stays wholly
 * empty. Serialize works in one direction only: storing writes the text with a length prefix,
 * loading leaves both line and archive as they were.
 */
#include "engines/shell/log_line.h"

#include "platform/archive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zk::shell::CLine;
using zk::shell::CLogLine;

TEST(LogLine, TextGetsCrLfAndDefaultIsEmpty) {
    EXPECT_EQ(CLogLine("abc").GetText(), "abc\r\n");
    EXPECT_EQ(CLine("").GetText(), "\r\n");
    EXPECT_EQ(CLine().GetText(), "");
    EXPECT_EQ(CLogLine().GetText(), "");
    // A text that already ends in a line break still gets its own.
    EXPECT_EQ(CLogLine("x\r\n").GetText(), "x\r\n\r\n");
}

TEST(LogLine, ReportsItselfAsCLine) {
    CLogLine line("abc");
    const CLine& asBase = line;
    // The object is a CLogLine, yet the class name it reports is that of its base.
    EXPECT_STREQ(asBase.GetRuntimeClass(), "CLine");
    EXPECT_EQ(CLine::kSchema, 1);
}

TEST(LogLine, IterationRecordShowsSixDecimals) {
    struct Case {
        int iteration;
        float value;
        const char* text;
    } cases[] = {
        {3, 4.5f, "Iteration 3 4.500000\r\n"},
        {0, 0.0f, "Iteration 0 0.000000\r\n"},
        {12, 0.1f, "Iteration 12 0.100000\r\n"},  // 0.1f widened: 0.10000000149
        {-1, -2.25f, "Iteration -1 -2.250000\r\n"},
        {7, 1234567.0f, "Iteration 7 1234567.000000\r\n"},
        {1, 3.4028235e38f, "Iteration 1 340282346638528859811704183484516925440.000000\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(CLogLine(c.iteration, c.value).GetText(), c.text);
}

TEST(LogLine, StoringWritesTheTextAsArchiveStringLoadingReadsNothing) {
    CLogLine line("abc");
    zk::Archive out = zk::Archive::ForStoring();
    line.Serialize(out);
    // The leading 5 is the length: three letters plus CR and LF.
    const std::vector<std::uint8_t> expected{5, 'a', 'b', 'c', '\r', '\n'};
    EXPECT_EQ(out.Buffer(), expected);

    // 300 characters + CR LF = 302: the long prefix 0xFF then 302 as uint16.
    CLine longLine(std::string(300, 'x'));
    zk::Archive outLong = zk::Archive::ForStoring();
    longLine.Serialize(outLong);
    ASSERT_EQ(outLong.Buffer().size(), 3u + 302u);
    EXPECT_EQ(outLong.Buffer()[0], 0xFF);
    // 302 is 0x012E, so the low byte 0x2E comes first and 0x01 follows.
    EXPECT_EQ(outLong.Buffer()[1], 302 & 0xFF);
    EXPECT_EQ(outLong.Buffer()[2], 302 >> 8);

    zk::Archive in = zk::Archive::ForLoading({3, 'x', 'y', 'z'});
    line.Serialize(in);
    EXPECT_EQ(line.GetText(), "abc\r\n");
    // The archive has not moved either, so whatever is read next starts at the same byte.
    EXPECT_EQ(in.Position(), 0u);
}
