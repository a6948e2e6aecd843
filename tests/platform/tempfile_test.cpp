#include "platform/tempfile.h"

#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

namespace zk {
namespace {

using test::FileExists;

// Each test may change TMP and TMPDIR; they come back afterwards.
class TempEnv : public ::testing::Test {
protected:
    test::ScopedEnv tmp_{"TMP"}, tmpdir_{"TMPDIR"};
};

TEST_F(TempEnv, DirectoryOrder) {
    setenv("TMP", "/a/", 1);
    setenv("TMPDIR", "/b", 1);
    EXPECT_EQ(TempDirectory(), "/a");
    setenv("TMP", "", 1);
    EXPECT_EQ(TempDirectory(), "/b");
    unsetenv("TMP");
    EXPECT_EQ(TempDirectory(), "/b");
    unsetenv("TMPDIR");
    EXPECT_EQ(TempDirectory(), "/tmp");
}

TEST_F(TempEnv, CreatedInTmpWithPrefixAndSuffixAndRemovedByDestructor) {
    test::ScratchDir dir;
    setenv("TMP", dir.Path().c_str(), 1);
    std::string path;
    {
        TempFile t;
        std::string err;
        ASSERT_TRUE(t.Create("zk", ".inp", &err)) << err;
        path = t.Path();
        EXPECT_EQ(path.rfind(dir.Path() + "/zk", 0), 0u) << path;
        EXPECT_EQ(path.substr(path.size() - 4), ".inp");
        EXPECT_TRUE(FileExists(path));
        EXPECT_EQ(test::ReadFile(path), "");
    }
    EXPECT_FALSE(FileExists(path));
}

TEST_F(TempEnv, NamesAreUnique) {
    test::ScratchDir dir;
    setenv("TMP", dir.Path().c_str(), 1);
    TempFile a, b;
    ASSERT_TRUE(a.Create("same"));
    ASSERT_TRUE(b.Create("same"));
    EXPECT_NE(a.Path(), b.Path());
}

TEST_F(TempEnv, MoveTransfersOwnership) {
    test::ScratchDir dir;
    setenv("TMP", dir.Path().c_str(), 1);
    TempFile a;
    ASSERT_TRUE(a.Create("m"));
    const std::string pa = a.Path();
    TempFile b(std::move(a));
    EXPECT_FALSE(a.Valid());
    EXPECT_EQ(b.Path(), pa);
    TempFile c;
    ASSERT_TRUE(c.Create("m"));
    const std::string pc = c.Path();
    c = std::move(b);  // c's own file goes, a's is now c's
    EXPECT_FALSE(FileExists(pc));
    EXPECT_TRUE(FileExists(pa));
    c = TempFile();
    EXPECT_FALSE(FileExists(pa));
}

TEST_F(TempEnv, RemoveAndRelease) {
    test::ScratchDir dir;
    setenv("TMP", dir.Path().c_str(), 1);
    TempFile a;
    ASSERT_TRUE(a.Create("r"));
    const std::string pa = a.Path();
    a.Remove();
    EXPECT_FALSE(a.Valid());
    EXPECT_FALSE(FileExists(pa));
    std::string kept;
    {
        TempFile b;
        ASSERT_TRUE(b.Create("k"));
        kept = b.Path();
        b.Release();
    }
    EXPECT_TRUE(FileExists(kept));
    unlink(kept.c_str());
}

TEST_F(TempEnv, FailsClearlyInUnusableFolder) {
    test::ScratchDir dir;
    const std::string blocker = dir.Write("plain", "");
    setenv("TMP", blocker.c_str(), 1);
    TempFile t;
    std::string err;
    EXPECT_FALSE(t.Create("x", "", &err));
    EXPECT_FALSE(t.Valid());
    EXPECT_NE(err.find(blocker), std::string::npos) << err;
}

// A scratch file's text is its whole content, however long the text it
// held before; a file that cannot be opened for writing says so.
TEST(ScratchFile, WrittenWholeOverAnOlderLongerTextAndRefusedWhereItCannotBe) {
    test::ScratchDir dir;
    const std::string path = dir.Write("run.inp", std::string(5000, 'x'));
    const std::string text = std::string("line 1\r\n\0binary", 16) + "\n";
    ASSERT_TRUE(WriteScratchFile(path, text));
    EXPECT_EQ(test::ReadFile(path), text);
    ASSERT_TRUE(WriteScratchFile(path, ""));
    EXPECT_EQ(test::ReadFile(path), "");
    EXPECT_FALSE(WriteScratchFile(dir.Path() + "/no such folder/run.inp", text));
    EXPECT_FALSE(WriteScratchFile(dir.Path(), text)) << "a folder is not a file";
}

}  // namespace
}  // namespace zk
