// The recent-location lists of the location bar.
#include "app/core/logic/location_list.h"

#include <gtest/gtest.h>

namespace {

using Items = std::vector<std::string>;
using Kind = CLocationListModel::Kind;

TEST(LocationList, SeventhValueEvictsTheOldest) {
    CLocationListModel start(Kind::Start);
    for (int v : {5, 7, 9, 11, 13, 15}) start.Add(v);
    EXPECT_EQ(start.Items(), (Items{"  5", "  7", "  9", " 11", " 13", " 15"}));
    start.Add(17);
    EXPECT_EQ(start.Items(), (Items{"  7", "  9", " 11", " 13", " 15", " 17"}));
    EXPECT_EQ(start.Recent(), (std::deque<int>{7, 9, 11, 13, 15, 17}));
}

TEST(LocationList, ZeroStaysInTheStartListForGood) {
    CLocationListModel start(Kind::Start);
    start.Add(0);
    for (int v = 1; v <= 20; ++v) start.Add(v);
    ASSERT_EQ(start.Items().size(), 7u);
    EXPECT_EQ(start.Items().front(), "  0");
    EXPECT_EQ(start.Recent().size(), 6u);
    EXPECT_EQ(start.Recent().front(), 15);
}

TEST(LocationList, LastLocationStaysInTheEndList) {
    CLocationListModel end(Kind::End);
    end.SetLastLocation(40);
    end.SetLastLocation(-2);  // ignored
    EXPECT_EQ(end.LastLocation(), 40);
    end.Add(40);
    end.Add(0);  // an ordinary value in the end list
    for (int v = 1; v <= 8; ++v) end.Add(v);
    EXPECT_EQ(end.Items(), (Items{" 40", "  3", "  4", "  5", "  6", "  7", "  8"}));
}

TEST(LocationList, ListedTextChangesNothing) {
    CLocationListModel start(Kind::Start);
    start.Add(3);
    start.Add(4);
    start.Add(3);
    EXPECT_EQ(start.Items(), (Items{"  3", "  4"}));
    EXPECT_EQ(start.Recent(), (std::deque<int>{3, 4}));
}

TEST(LocationList, ResetEmptiesTheListButKeepsTheMemory) {
    CLocationListModel start(Kind::Start);
    for (int v : {1, 2, 3}) start.Add(v);
    start.ResetItems();
    EXPECT_TRUE(start.Items().empty());
    EXPECT_EQ(start.Recent().size(), 3u);
    // Re-listed after the reset; dropping the older copy of 2 later keeps
    // the text while the newer copy is remembered.
    for (int v : {2, 4, 5, 6}) start.Add(v);
    start.Add(7);  // evicts 1 (not listed any more)
    start.Add(8);  // evicts the old 2; 2 is still remembered
    EXPECT_EQ(start.Items(), (Items{"  2", "  4", "  5", "  6", "  7", "  8"}));
}

TEST(LocationList, EditTextParsing) {
    EXPECT_EQ(CLocationListModel::Parse(" 12"), 12);
    EXPECT_EQ(CLocationListModel::Parse("7abc"), 7);
    EXPECT_EQ(CLocationListModel::Parse(""), 0);
    EXPECT_EQ(CLocationListModel::Parse("abc"), 0);
    EXPECT_EQ(CLocationListModel::Format(5), "  5");
    EXPECT_EQ(CLocationListModel::Format(1234), "1234");
}

}  // namespace
