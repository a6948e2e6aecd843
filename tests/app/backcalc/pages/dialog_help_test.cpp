// Context help of the three dialogs: the id tables (help id = 0x80000000 +
// dialog id x 65536 + control id, a few worked out by hand) and a pop-up
// text in the dialog's topic file for every id of its table.
#include "app/backcalc/pages/deflection_data_dlg.h"
#include "app/backcalc/pages/deletion_dlgs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>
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

std::set<std::uint32_t> TopicIds(const std::string& file) {
    std::ifstream in(std::string(ZELKOR_BK_DIALOGS_HELP_DIR) + "/" + file, std::ios::binary);
    EXPECT_TRUE(in) << file;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::uint32_t> ids;
    for (const auto& t : zk::help::ParseTopicFile(text))
        if (!t.second.empty()) ids.insert(t.first);
    return ids;
}

TEST(BkDialogHelp, DeletionTables) {
    // 175 = 0xAF, 197 = 0xC5; 1282 = 0x502, 1280 = 0x500, 1279 = 0x4FF,
    // 1309 = 0x51D, 1307 = 0x51B.
    const Pairs del = {{1282, 0x80AF0502}, {1280, 0x80AF0500}, {1279, 0x80AF04FF}, {1309, 0x80AF051D}};
    const Pairs dis = {{1282, 0x80AF0502}, {1280, 0x80AF0500}, {1279, 0x80AF04FF}, {1307, 0x80C5051B}};
    EXPECT_EQ(TableOf(CDeleteReadingDlg()), del);
    EXPECT_EQ(TableOf(CDiscardDeletionDlg()), dis);
    EXPECT_EQ(CDeleteReadingDlg().TopicFile(), "delete_reading.txt");
    EXPECT_EQ(CDiscardDeletionDlg().TopicFile(), "remove_deletion.txt");
}

TEST(BkDialogHelp, DeflectionTable) {
    CDeflectionDataDlg d;
    const Pairs t = TableOf(d);
    EXPECT_EQ(t.size(), 5u + 28u + 12u);
    // 172 = 0xAC; the first cell 1220 = 0x4C4 goes with dialog 171 = 0xAB.
    EXPECT_EQ(d.HelpIdOf(1220), 0x80AB04C4u);
    EXPECT_EQ(d.HelpIdOf(1219), 0x80AC04C3u);
    EXPECT_EQ(d.HelpIdOf(1262), 0x80AC04EEu);
    EXPECT_EQ(d.HelpIdOf(1279), 0x80AC04FFu);  // the last time cell
    EXPECT_EQ(d.HelpIdOf(1275), 0u);           // a label has none
    EXPECT_EQ(d.HelpIdOf(1256), 0u);
    EXPECT_EQ(d.TopicFile(), "deflection.txt");
}

TEST(BkDialogHelp, EveryHelpIdHasATopic) {
    CDeflectionDataDlg a;
    CDeleteReadingDlg b;
    CDiscardDeletionDlg c;
    for (const zk::pages::PageModel* page :
         {static_cast<const zk::pages::PageModel*>(&a), static_cast<const zk::pages::PageModel*>(&b),
          static_cast<const zk::pages::PageModel*>(&c)}) {
        const std::set<std::uint32_t> topics = TopicIds(page->TopicFile());
        std::set<std::uint32_t> wanted;
        for (const auto& p : TableOf(*page)) wanted.insert(p.second);
        EXPECT_EQ(topics, wanted) << page->TopicFile();
    }
}

}  // namespace
