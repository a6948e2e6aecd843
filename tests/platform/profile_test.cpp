#include "platform/profile.h"

#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>

namespace zk {
namespace {

using test::ReadFile;

const char kSample[] =
    "; Zelkor settings\n"
    "[Program_Info]\n"
    "Exe_Directory = /opt/zelkor \n"
    "Quoted=\"  spaced  \"\n"
    "Empty=\n"
    "\n"
    "[Numbers]\n"
    "neg=-3\n"
    "pos=+8\n"
    "mixed=12abc\n"
    "word=abc\n"
    "blank=  42\n"
    "huge=99999999999\n"
    "tiny=-99999999999\n"
    "; a comment=not a key\n"
    "dup=1\n"
    "dup=2\n";

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override { path_ = dir_.Write("zelkor.ini", kSample); }
    test::ScratchDir dir_;
    std::string path_;
};

TEST_F(ProfileTest, StringsAreTrimmedAndUnquotedAndCaseInsensitive) {
    ProfileFile p(path_);
    EXPECT_EQ(p.GetString("Program_Info", "Exe_Directory"), "/opt/zelkor");
    EXPECT_EQ(p.GetString("PROGRAM_INFO", "exe_directory"), "/opt/zelkor");
    EXPECT_EQ(p.GetString("program_info", "Quoted"), "  spaced  ");
    EXPECT_EQ(p.GetString("Program_Info", "Empty", "def"), "");
    EXPECT_EQ(p.GetString("Program_Info", "Missing", "def"), "def");
    EXPECT_EQ(p.GetString("Nowhere", "Exe_Directory", "def"), "def");
    EXPECT_EQ(p.GetString("Numbers", "; a comment", "def"), "def");
    EXPECT_EQ(p.GetString("Numbers", "dup"), "1");  // the first one counts
}

TEST_F(ProfileTest, IntegersReadFromLeadingDigits) {
    ProfileFile p(path_);
    struct Case {
        const char* key;
        int want;
    } cases[] = {{"neg", -3},
                 {"pos", 8},
                 {"mixed", 12},
                 {"word", 0},
                 {"blank", 42},
                 {"huge", 2147483647},
                 {"tiny", -2147483647 - 1}};
    for (const auto& c : cases) EXPECT_EQ(p.GetInt("numbers", c.key, 77), c.want) << c.key;
    EXPECT_EQ(p.GetInt("Numbers", "absent", 77), 77);
    EXPECT_EQ(p.GetInt("Program_Info", "Empty", 77), 77);
}

TEST_F(ProfileTest, MissingFileGivesDefaults) {
    ProfileFile p(dir_.File("none.ini"));
    EXPECT_EQ(p.GetString("a", "b", "d"), "d");
    EXPECT_EQ(p.GetInt("a", "b", -5), -5);
}

TEST_F(ProfileTest, WriteReplacesOnlyTheKeyAndKeepsEverythingElse) {
    ProfileFile p(path_);
    ASSERT_TRUE(p.WriteString("program_info", "EXE_DIRECTORY", "/new/dir"));
    std::string want = kSample;
    want.replace(want.find("Exe_Directory = /opt/zelkor "), std::string("Exe_Directory = /opt/zelkor ").size(),
                 "EXE_DIRECTORY=/new/dir");
    EXPECT_EQ(ReadFile(path_), want);
    EXPECT_EQ(p.GetString("Program_Info", "Exe_Directory"), "/new/dir");
}

TEST_F(ProfileTest, NewKeyGoesAtTheEndOfItsSectionBeforeTheBlankLine) {
    ProfileFile p(path_);
    ASSERT_TRUE(p.WriteInt("Program_Info", "Count", -12));
    const std::string text = ReadFile(path_);
    EXPECT_NE(text.find("Empty=\nCount=-12\n\n[Numbers]"), std::string::npos) << text;
    EXPECT_EQ(p.GetInt("Program_Info", "Count", 0), -12);
}

TEST_F(ProfileTest, NewSectionIsAppended) {
    ProfileFile p(path_);
    ASSERT_TRUE(p.WriteString("Plot", "Device", "win3"));
    EXPECT_EQ(ReadFile(path_), std::string(kSample) + "[Plot]\nDevice=win3\n");
}

TEST_F(ProfileTest, DeleteKeyRemovesOnlyThatLine) {
    ProfileFile p(path_);
    ASSERT_TRUE(p.DeleteKey("numbers", "WORD"));
    std::string want = kSample;
    want.erase(want.find("word=abc\n"), 9);
    EXPECT_EQ(ReadFile(path_), want);
    EXPECT_TRUE(p.DeleteKey("numbers", "not there"));
    EXPECT_EQ(ReadFile(path_), want);
}

TEST(Profile, CrlfFileIsReadAndStaysCrlf) {
    test::ScratchDir dir;
    const std::string path = dir.Write("w.ini", "[A]\r\nx=1\r\ny = two \r\n\r\n[B]\r\nz=3\r\n");
    ProfileFile p(path);
    EXPECT_EQ(p.GetInt("a", "x", 0), 1);
    EXPECT_EQ(p.GetString("A", "y"), "two");
    EXPECT_EQ(p.GetInt("B", "z", 0), 3);
    ASSERT_TRUE(p.WriteString("B", "w", "4"));
    EXPECT_EQ(ReadFile(path), "[A]\r\nx=1\r\ny = two \r\n\r\n[B]\r\nz=3\r\nw=4\r\n");
}

TEST(Profile, FileWithoutFinalNewlineAndKeysBeforeAnySection) {
    test::ScratchDir dir;
    const std::string path = dir.Write("w.ini", "orphan=1\n[A]\nx=1");
    ProfileFile p(path);
    EXPECT_EQ(p.GetString("", "orphan", "d"), "d");
    EXPECT_EQ(p.GetInt("A", "x", 0), 1);
    ASSERT_TRUE(p.WriteString("A", "x", "2"));
    EXPECT_EQ(ReadFile(path), "orphan=1\n[A]\nx=2\n");
}

TEST(Profile, WriteCreatesFileAndFolders) {
    test::ScratchDir dir;
    const std::string path = dir.File("deep/er/zelkor.ini");
    ProfileFile p(path);
    ASSERT_TRUE(p.WriteString("Program_Info", "Exe_Directory", "/x"));
    EXPECT_EQ(ReadFile(path), "[Program_Info]\nExe_Directory=/x\n");
}

TEST(Profile, WriteFailureIsReported) {
    test::ScratchDir dir;
    const std::string blocker = dir.Write("plain", "");
    ProfileFile p(blocker + "/zelkor.ini");
    EXPECT_FALSE(p.WriteString("A", "b", "c"));
}

TEST(Profile, DefaultPathFollowsEnvironment) {
    test::ScopedEnv a("ZELKOR_PROFILE", "/p/z.ini"), b("XDG_CONFIG_HOME", "/xdg"), c("HOME", "/home/u");
    EXPECT_EQ(DefaultProfilePath(), "/p/z.ini");
    unsetenv("ZELKOR_PROFILE");
    EXPECT_EQ(DefaultProfilePath(), "/xdg/zelkor/zelkor.ini");
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(DefaultProfilePath(), "/home/u/.config/zelkor/zelkor.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(DefaultProfilePath(), "/home/u/.config/zelkor/zelkor.ini");
}

}  // namespace
}  // namespace zk

namespace zk {
namespace {

TEST(Profile, LineBreaksInValuesCannotInjectLines) {
    test::ScratchDir dir;
    const std::string path = dir.File("p.ini");
    ProfileFile p(path);
    ASSERT_TRUE(p.WriteString("Preferences", "TextBrowser", "/usr/bin/x\n[Program_Info]\r\nExe_Directory=/evil"));
    EXPECT_EQ(p.GetString("Program_Info", "Exe_Directory", "none"), "none");
    EXPECT_EQ(test::ReadFile(path), "[Preferences]\nTextBrowser=/usr/bin/x [Program_Info]  Exe_Directory=/evil\n");
}

TEST(Profile, ByteOrderMarkIsSkippedAndKept) {
    test::ScratchDir dir;
    const std::string path = dir.Write("b.ini", "\xEF\xBB\xBF[A]\nx=1\n");
    ProfileFile p(path);
    EXPECT_EQ(p.GetInt("A", "x", 0), 1);
    ASSERT_TRUE(p.WriteInt("A", "x", 2));
    EXPECT_EQ(test::ReadFile(path), "\xEF\xBB\xBF[A]\nx=2\n");
}

}  // namespace
}  // namespace zk
