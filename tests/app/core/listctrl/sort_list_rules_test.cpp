#include "app/core/listctrl/sort_list_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zk::list;

namespace {
int Sign(int v) { return (v > 0) - (v < 0); }

// A fixed-pitch stand-in for the font: every character 6 pixels wide
// (a UTF-8 sequence counts once).
int SixPerChar(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return 6 * n;
}
}  // namespace

TEST(SortState, SameHeaderTogglesOtherHeaderStartsAscending) {
    SortState s;
    EXPECT_EQ(s.column, -1);
    EXPECT_TRUE(s.ascending);
    struct Step {
        int click;
        bool ascending;
    } steps[] = {{0, true}, {0, false}, {0, true}, {2, true}, {2, false}, {0, true}, {1, true}};
    for (const Step& st : steps) {
        s.OnColumnClick(st.click);
        EXPECT_EQ(s.column, st.click);
        EXPECT_EQ(s.ascending, st.ascending) << "click on " << st.click;
    }
}

TEST(CompareCellTexts, CaseBlindTextOrder) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"layer", "Layer", 0},
        {"ASPHALT", "asphalt", 0},
        {"Base", "asphalt", 1},
        {"a", "ab", -1},
        {"", "", 0},
        {"", "x", -1},
        // Numbers are compared as texts, character by character.
        {"10", "9", -1},
        {"2", "10", 1},
        {"1.5", "10", -1},
        {"-1", "1", -1},  // '-' (0x2D) before '1' (0x31)
        // Upper-case letters compare as lower case: '_' (0x5F) comes before 'a'
        // (0x61) and so before 'A' too.
        {"_x", "Ax", -1},
        {"[", "a", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(CompareCellTexts(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ(Sign(CompareCellTexts(c.b, c.a)), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(SortedRowOrder, AscendingDescendingAndStableTies) {
    //                                  0        1        2       3       4
    const std::vector<std::string> t{"Subgrade", "base", "Layer", "Base", "layer"};
    // Ascending: base(1) Base(3) Layer(2) layer(4) Subgrade(0); equal texts
    // keep the order they had.
    EXPECT_EQ(SortedRowOrder(t, true), (std::vector<int>{1, 3, 2, 4, 0}));
    EXPECT_EQ(SortedRowOrder(t, false), (std::vector<int>{0, 2, 4, 1, 3}));
    EXPECT_TRUE(SortedRowOrder({}, true).empty());
    EXPECT_EQ(SortedRowOrder({"10", "9", "100", "2"}, true), (std::vector<int>{0, 2, 3, 1}));
}

TEST(CellRects, ColumnsFollowEachOtherImagesShiftOnlyTheFirstText) {
    const Rect item{5, 20, 400, 37};
    const auto plain = CellRects(item, {60, 40, 100}, false);
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[0].left, 5);
    EXPECT_EQ(plain[0].right, 65);
    EXPECT_EQ(plain[1].left, 65);
    EXPECT_EQ(plain[1].right, 105);
    EXPECT_EQ(plain[2].left, 105);
    EXPECT_EQ(plain[2].right, 205);
    EXPECT_EQ(plain[2].top, 20);
    EXPECT_EQ(plain[2].bottom, 37);

    const auto images = CellRects(item, {60, 40}, true);
    EXPECT_EQ(images[0].left, 21);   // 5 + 16
    EXPECT_EQ(images[0].right, 65);  // the column still ends where its width says
    EXPECT_EQ(images[1].left, 65);

    const Point at = CellTextOrigin(plain[1]);
    EXPECT_EQ(at.x, 67);
    EXPECT_EQ(at.y, 21);
    const Line h = HorizontalGridLine(plain[1]);
    EXPECT_EQ(h.from.x, 66);
    EXPECT_EQ(h.from.y, 36);
    EXPECT_EQ(h.to.x, 104);
    EXPECT_EQ(h.to.y, 36);
    const Line v = VerticalGridLine(plain[1]);
    EXPECT_EQ(v.from.x, 104);
    EXPECT_EQ(v.from.y, 36);
    EXPECT_EQ(v.to.x, 104);
    EXPECT_EQ(v.to.y, 20);
    EXPECT_EQ(FocusRect(item, true).left, 21);
    EXPECT_EQ(FocusRect(item, false).left, 5);
}

TEST(FitCellText, LongestBeginningThatFitsWithDots) {
    // Cell 64 wide: w = 60, ten characters of 6 px; "..." is 18 px.
    struct Case {
        const char* text;
        int cell;
        const char* shown;
    } cases[] = {
        {"Asphalt", 64, "Asphalt"},        // 42 < 60
        {"123456789", 64, "123456789"},    // 54 < 60
        {"1234567890", 64, "1234567..."},  // 60 is not below w: 7 + 3 = 60 fits
        {"Asphalt concrete", 64, "Asphalt..."},
        {"Asphalt concrete", 30, "A..."},  // w = 26: "A..." = 24
        {"Asphalt concrete", 10, "A..."},  // never fewer than one character
        {"", 2, ""},
        {"\xC3\xA9t\xC3\xA9 long text", 40, "\xC3\xA9t\xC3\xA9..."},  // w = 36: 3 chars + dots
    };
    for (const Case& c : cases) EXPECT_EQ(FitCellText(c.text, c.cell, SixPerChar), c.shown) << c.text;
}

TEST(FitCellText, OnlyTheFirst255CharactersCount) {
    const std::string longText(300, 'x');
    EXPECT_EQ(FitCellText(longText, 100000, SixPerChar), std::string(255, 'x'));
}
