// Help contexts and the pop-up topics of the help book.
#include "app/core/logic/help_ids.h"

#include <gtest/gtest.h>

namespace {

// Checks the plain functions of zk::help by value: the reduction of context ids, the packing of a
// dialog and a control number into one 32-bit id, the lookup in a table of such ids, and the
// parsing of topic text keyed by them.
TEST(HelpIds, ContextIdsAreBroughtIntoOneTo65536) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {1, 1},
        {128, 128},
        {65536, 65536},
        {65537, 1},
        {131072, 65536},
        {131200, 128},  // a resource's context: 0x20000 + 128
        {0x10000 + 57600, 57600},
        {0, 0},  // nothing to reduce
    };
    // Whole multiples of 65536 come off, but an exact multiple stays 65536 rather than becoming 0:
    // 131072 gives 65536, 65537 gives 1.
    for (const auto& [in, out] : cases) EXPECT_EQ(zk::help::ReduceContextId(in), out) << in;
}

TEST(HelpIds, ControlHelpIdsAndTables) {
    // Preference dialog 155: edit field 1236 and Browse... 1235.
    EXPECT_EQ(zk::help::MakeHelpId(155, 1236), 0x809B04D4u);
    // The dialog number sits in bits 16 and up, the control number in the low 16, with the top bit
    // set: 155 is 0x9B and 1235 is 0x4D3.
    EXPECT_EQ(zk::help::MakeHelpId(155, 1235), 0x809B04D3u);
    EXPECT_EQ(zk::help::MakeHelpId(132, 1000), 0x808403E8u);

    // The {0, 0} pair ends the table, so {7, 7} behind it must stay unfound.
    const zk::help::IdPair table[] = {{1236, 0x809B04D4}, {1235, 0x809B04D3}, {0, 0}, {7, 7}};
    EXPECT_EQ(zk::help::FindHelpId(table, 1235), 0x809B04D3u);
    EXPECT_EQ(zk::help::FindHelpId(table, 7), 0u);  // after the end marker
    EXPECT_EQ(zk::help::FindHelpId(table, 1), 0u);
    EXPECT_EQ(zk::help::FindHelpId(nullptr, 1), 0u);
}

TEST(HelpIds, BookAndTopicPaths) {
    EXPECT_EQ(zk::help::BookPath("/opt/zelkor"), "/opt/zelkor/zelkor.htb");
    EXPECT_EQ(zk::help::BookPath(""), "/zelkor.htb");
    EXPECT_EQ(zk::help::TopicPath("option.txt"), "text/option.txt");
}

TEST(HelpIds, TopicFileParsing) {
    // A body loses its surrounding blank lines and its carriage returns but keeps inner line
    // breaks. A header whose number does not parse takes its body with it.
    const std::string text =
        "preamble ignored\r\n"
        ".topic 0x809B04D4\r\n"
        "\r\n"
        "Names the program\r\nthat shows results.\r\n"
        "\r\n"
        ".topic 2157642963\n"  // 0x809B04D3 in decimal
        "Chooses it.\n"
        ".topic nonsense\n"
        "dropped\n";
    const auto topics = zk::help::ParseTopicFile(text);
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(topics.at(0x809B04D4u), "Names the program\nthat shows results.");
    EXPECT_EQ(topics.at(0x809B04D3u), "Chooses it.");
}

}  // namespace
