#pragma once
// The check every page's help gets: each control's help id is the one the
// context help computes (0x80000000 + dialog x 65536 + control), each has a
// topic in the page's topic file, and the file holds no other topic.
#include "app/core/logic/help_ids.h"
#include "app/core/pages/page_model.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string>

namespace zk::test {

// The ids of the ".topic" lines of a topic file.
inline std::set<std::uint32_t> HelpTopicIds(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::set<std::uint32_t> ids;
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(".topic ", 0) == 0)
            ids.insert(static_cast<std::uint32_t>(std::strtoul(line.c_str() + 7, nullptr, 0)));
    return ids;
}

struct PageHelpCase {
    const zk::pages::PageModel* page;
    const char* file;     // its topic file
    const char* caption;  // null: not checked
    int dialog;
    std::size_t controls;  // how many controls have help
};

inline void ExpectEveryControlHasItsTopic(const std::string& helpDir, std::initializer_list<PageHelpCase> cases) {
    for (const PageHelpCase& c : cases) {
        EXPECT_EQ(c.page->TopicFile(), c.file);
        if (c.caption) {
            EXPECT_EQ(c.page->Caption(), c.caption);
        }
        EXPECT_EQ(c.page->DialogId(), c.dialog);
        const std::set<std::uint32_t> topics = HelpTopicIds(helpDir + "/" + c.file);
        std::size_t n = 0;
        for (const zk::help::IdPair* p = c.page->HelpTable(); p->controlId != 0 || p->helpId != 0; ++p, ++n) {
            EXPECT_EQ(p->helpId, 0x80000000u + static_cast<std::uint32_t>(c.dialog) * 65536u + p->controlId);
            EXPECT_TRUE(topics.count(p->helpId)) << c.file << " lacks " << p->controlId;
        }
        EXPECT_EQ(n, c.controls) << c.file;
        EXPECT_EQ(topics.size(), n) << c.file;
    }
}

}  // namespace zk::test
