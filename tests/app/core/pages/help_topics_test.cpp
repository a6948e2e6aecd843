// Context help of the two pages: the id tables (help id = 0x80000000 +
// dialog id x 65536 + control id, worked out by hand below) and a pop-up
// text for every id in the page's topic file.
#include "app/core/pages/performance_page.h"
#include "app/core/pages/title_page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

Pairs TableOf(const zk::pages::PageModel& page) {
    Pairs out;
    for (const zk::help::IdPair* p = page.HelpTable(); p->controlId != 0 || p->helpId != 0; ++p)
        out.emplace_back(p->controlId, p->helpId);
    return out;
}

// The ids a topic file gives texts to (lines ".topic <id>" followed by text).
std::set<std::uint32_t> TopicIds(const std::string& file) {
    std::ifstream in(std::string(ZELKOR_PAGES_HELP_DIR) + "/" + file);
    EXPECT_TRUE(in) << file;
    std::set<std::uint32_t> ids;
    std::string line;
    bool open = false;
    std::uint32_t id = 0;
    while (std::getline(in, line)) {
        if (line.rfind(".topic ", 0) == 0) {
            id = static_cast<std::uint32_t>(std::strtoul(line.c_str() + 7, nullptr, 0));
            open = true;
        } else if (open && !line.empty()) {
            ids.insert(id);
            open = false;
        }
    }
    return ids;
}

TEST(PageHelp, TitlePageTable) {
    // 151 = 0x97, so 0x80970000 + control; the layer count uses 132 = 0x84.
    const Pairs expected = {
        {1183, 0x8097049F}, {1179, 0x8097049B}, {1185, 0x809704A1}, {1184, 0x809704A0}, {1182, 0x8097049E},
        {1181, 0x8097049D}, {1186, 0x809704A2}, {1343, 0x8097053F}, {1342, 0x8097053E}, {1001, 0x808403E9},
    };
    CTitlePage page;
    EXPECT_EQ(TableOf(page), expected);
    EXPECT_EQ(page.TopicFile(), "title.txt");
    EXPECT_EQ(page.HelpIdOf(1001), 0x808403E9u);
    EXPECT_EQ(page.HelpIdOf(1085), 0u);  // a label has no help
}

TEST(PageHelp, PerformancePageTable) {
    // 134 = 0x86.
    const Pairs expected = {
        {1018, 0x808603FA}, {1019, 0x808603FB}, {1005, 0x808603ED}, {1021, 0x808603FD}, {1022, 0x808603FE},
        {1027, 0x80860403}, {1344, 0x80860540}, {1028, 0x80860404}, {1020, 0x808603FC},
    };
    CPerformancePage page;
    EXPECT_EQ(TableOf(page), expected);
    EXPECT_EQ(page.TopicFile(), "performance.txt");
}

TEST(PageHelp, EveryHelpIdHasATopic) {
    CTitlePage title;
    CPerformancePage perf;
    for (const zk::pages::PageModel* page :
         {static_cast<const zk::pages::PageModel*>(&title), static_cast<const zk::pages::PageModel*>(&perf)}) {
        const std::set<std::uint32_t> topics = TopicIds(page->TopicFile());
        for (const auto& p : TableOf(*page))
            EXPECT_TRUE(topics.count(p.second)) << page->TopicFile() << " lacks 0x" << std::hex << p.second;
        EXPECT_EQ(topics.size(), TableOf(*page).size()) << page->TopicFile() << " has texts for unknown ids";
    }
}

}  // namespace
