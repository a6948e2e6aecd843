// Names and paths of documents and of their result files.
#include "app/core/logic/doc_paths.h"
#include "app/core/documents/rendal_doc_data.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* path;
    const char* dir;
    const char* file;
    const char* base;
};

TEST(DocPaths, DirectoryFileAndBaseName) {
    const NameCase cases[] = {
        {"/home/u/a.b.bkd", "/home/u", "a.b.bkd", "a.b"},  // two dots: up to the last
        {"/home/u/road.bkd", "/home/u", "road.bkd", "road"},
        {"/home/u/v1.2/project", "/home/u/v1.2", "project", "project"},  // dotted folder, dot-less name
        {"/home/u/.bkd", "/home/u", ".bkd", ".bkd"},                     // never a hidden ".bko"
        {"road.bkd", "", "road.bkd", "road"},
        {"/x.med", "", "x.med", "x"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zk::paths::DirectoryOf(c.path), c.dir) << c.path;
        EXPECT_EQ(zk::paths::FileNameOf(c.path), c.file) << c.path;
        EXPECT_EQ(zk::paths::BaseNameOf(c.path), c.base) << c.path;
    }
}

TEST(DocPaths, DocumentNamesFollowTheRealFile) {
    CRendalDocData d;
    d.InitNew("Untitled2");
    d.SetDefaults();
    d.UpdateTitle();
    EXPECT_EQ(d.Title(), "Backcalculation - [Untitled2]");
    EXPECT_EQ(d.m_baseName, "Untitled2");
    EXPECT_EQ(d.GetDocDirectory(), "");
    EXPECT_EQ(d.GetFileName(), "");
    EXPECT_EQ(d.ResultPath(".bko"), "");  // nothing to name results after yet

    d.SetPathName("/data/jobs/site.v2/run.1.bkd");
    EXPECT_EQ(d.Title(), "Backcalculation - [run.1.bkd]");
    EXPECT_EQ(d.m_baseName, "run.1");
    EXPECT_EQ(d.GetDocDirectory(), "/data/jobs/site.v2");
    EXPECT_EQ(d.GetFileName(), "run.1.bkd");
    EXPECT_EQ(d.ResultPath(".bko"), "/data/jobs/site.v2/run.1.bko");

    // A stale stored base name (the file was renamed since) gives way to
    // the real name once the document is placed at its path.
    d.m_baseName = "old";
    d.SetPathName("/data/jobs/site.v2/noext");
    EXPECT_EQ(d.m_baseName, "noext");
    EXPECT_EQ(d.ResultPath(".txt"), "/data/jobs/site.v2/noext.txt");
    EXPECT_EQ(d.Title(), "Backcalculation - [noext]");
}

}  // namespace
