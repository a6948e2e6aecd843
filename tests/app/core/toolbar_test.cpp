// Which view buttons of the main toolbar each kind of view shows.
#include "app/core/commands/toolbar_buttons.h"

#include <gtest/gtest.h>

namespace {

using namespace zk::toolbar;

std::string Shown(int kind) {
    const auto s = ButtonsForKind(static_cast<zk::DocKind>(kind));
    if (!s) return "unchanged";
    const char* names[] = {"Data", "Mesh", "Corvex", "Rendal", "AASHTO", "Design", "Chevron", "Prev", "Next"};
    std::string out;
    for (int i = 0; i < kCount; ++i)
        if ((*s)[i]) out += std::string(out.empty() ? "" : " ") + names[i];
    return out;
}

TEST(ToolbarButtons, PerKind) {
    EXPECT_EQ(Shown(0), "");
    EXPECT_EQ(Shown(1), "Data AASHTO");
    EXPECT_EQ(Shown(2), "Data Mesh Corvex Chevron Prev Next");
    EXPECT_EQ(Shown(3), "Data Rendal Prev Next");
    EXPECT_EQ(Shown(4), "Data Design");
    EXPECT_EQ(Shown(5), "unchanged");
    EXPECT_EQ(Shown(-1), "unchanged");
}

TEST(ToolbarButtons, IdsInToolbarOrder) {
    EXPECT_EQ(kButtonIds[Data], 32771);
    EXPECT_EQ(kButtonIds[RunChevron], 32811);
    EXPECT_EQ(kButtonIds[Previous], 32806);
    EXPECT_EQ(kButtonIds[Next], 32805);
}

}  // namespace
