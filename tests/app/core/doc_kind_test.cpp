// One name per document kind, and the core that names the kinds without
// depending on any of them.
#include "app/core/logic/doc_kind.h"
#include "app/core/logic/doc_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using zk::DocKind;
using zk::doctypes::DocTypeOf;

TEST(DocKind, EachKindFindsItsRegistration) {
    const struct {
        DocKind kind;
        const char* typeName;
        const char* versionKey;
    } cases[] = {
        {DocKind::AashtoDesign, "AASHTO Design", "AASHTO_Version"},
        {DocKind::MechanisticAnalysis, "Mechanistic Analysis", "Corvex_Version"},
        {DocKind::Backcalculation, "Backcalculation", "Rendal_Version"},
        {DocKind::MechanisticDesign, "Mechanistic Design", "Doriviz_Version"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DocTypeOf(c.kind).kind, c.kind) << c.typeName;
        EXPECT_STREQ(DocTypeOf(c.kind).typeName, c.typeName);
        EXPECT_STREQ(DocTypeOf(c.kind).versionKey, c.versionKey);
    }
    // Outside the kinds: the first entry, never a read past the table.
    EXPECT_EQ(&DocTypeOf(DocKind::None), &zk::doctypes::kDocTypes[0]);
    EXPECT_EQ(&DocTypeOf(static_cast<DocKind>(9)), &zk::doctypes::kDocTypes[0]);
}

// The core is the floor the kinds stand on: none of its files may include
// a file of a kind.
TEST(DocKind, NoCoreFileIncludesAKind) {
    namespace fs = std::filesystem;
    const fs::path core = fs::path(ZELKOR_SOURCE_DIR) / "app" / "core";
    ASSERT_TRUE(fs::is_directory(core));
    const std::vector<std::string> kinds = {"\"app/backcalc/", "\"app/analysis/", "\"app/design/"};
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(core)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("#include", 0) != 0) continue;
            for (const std::string& k : kinds)
                EXPECT_EQ(line.find(k), std::string::npos) << entry.path().string() << ": " << line;
        }
    }
    EXPECT_GT(files, 50);
}

}  // namespace
