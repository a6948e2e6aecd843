// The profile accessors: what each getter returns and what it writes back.
#include "app/core/logic/startup_env.h"
#include "app/core/logic/zelk_profile.h"
#include "tests/app/core/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

using zk_core_test::ReadText;
using zk_core_test::ScratchDir;
using zk_core_test::WriteText;

namespace {

class ProfileTest : public ::testing::Test {
protected:
    ScratchDir dir;
    std::string path = dir.File("zelkor.ini");
    CZelkProfile profile{path};
    zk::ProfileFile raw{path};
    bool Exists() const { return std::filesystem::exists(path); }
};

// The default text browser must work on a machine the set-up prepared:
// xdg-open, the `file` command it types a report with, and a desktop entry
// for text/plain (a small editor, indexed by desktop-file-utils). Without
// them View > Results failed on a fresh machine.
TEST(TextBrowserDefault, TheSetUpInstallsWhatItNeeds) {
    ASSERT_EQ(CZelkProfile::GetDefaultTextBrowser(), "xdg-open");
    std::ifstream in(std::string(ZELKOR_SOURCE_DIR) + "/scripts/setup-deps");
    ASSERT_TRUE(in.good());
    // The words of the package list "pkgs=( ... )", comments left out.
    std::set<std::string> packages;
    bool inList = false;
    std::string line;
    while (std::getline(in, line)) {
        if (!inList && line.rfind("pkgs=(", 0) == 0) {
            inList = true;
            line = line.substr(6);
        }
        if (!inList) continue;
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        const bool ends = line.find(')') != std::string::npos;
        if (ends) line.resize(line.find(')'));
        std::istringstream words(line);
        for (std::string w; words >> w;) packages.insert(w);
        if (ends) break;
    }
    for (const char* needed : {"xdg-utils", "file", "desktop-file-utils", "l3afpad"})
        EXPECT_EQ(packages.count(needed), 1u) << needed;
}

TEST_F(ProfileTest, TextBrowserDefaultIsNotWrittenBack) {
    EXPECT_EQ(profile.GetTextBrowser(), "xdg-open");
    EXPECT_EQ(CZelkProfile::GetDefaultTextBrowser(), "xdg-open");
    EXPECT_FALSE(Exists());
    ASSERT_TRUE(profile.SetTextBrowser("/usr/bin/mousepad"));
    EXPECT_EQ(raw.GetString("Preferences", "TextBrowser"), "/usr/bin/mousepad");
    EXPECT_EQ(profile.GetTextBrowser(), "/usr/bin/mousepad");
}

TEST_F(ProfileTest, ProgramInfoIsReadOnlyAndEmptyWhenMissing) {
    EXPECT_EQ(profile.GetProgramInfo("Rendal_Version"), "");
    EXPECT_EQ(profile.GetExeDirectoryEntry(), "");
    EXPECT_EQ(profile.GetExeDirectory("/opt/prog"), "/opt/prog");  // the program's own folder
    EXPECT_FALSE(Exists());

    WriteText(path, "[Program_Info]\nExe_Directory=/opt/zelkor/\nRendal_Version=A\n");
    EXPECT_EQ(profile.GetExeDirectoryEntry(), "/opt/zelkor");
    EXPECT_EQ(profile.GetExeDirectory("/opt/prog"), "/opt/zelkor");
    EXPECT_EQ(profile.GetProgramInfo("rendal_version"), "A");  // keys ignore case
    EXPECT_EQ(profile.GetProgramInfo("Corvex_Version"), "");
}

TEST_F(ProfileTest, NoOfFwdDefaultsAndWritesTwoOnlyWhenMissingOrNegative) {
    struct Case {
        const char* stored;  // nullptr: key absent
        int returned;
        const char* after;
    };
    const Case cases[] = {
        {nullptr, 2, "2"}, {"-1", 2, "2"}, {"-3", 2, "2"}, {"0", 0, "0"},  // zero is a valid count and stays
        {"5", 5, "5"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(path);
        if (c.stored) WriteText(path, std::string("[FWD_Type]\nNo_Of_FWD=") + c.stored + "\n");
        EXPECT_EQ(profile.GetNoOfFWD(), c.returned) << (c.stored ? c.stored : "absent");
        EXPECT_EQ(raw.GetString("FWD_Type", "No_Of_FWD", "absent"), c.after);
    }
    ASSERT_TRUE(profile.SetNoOfFWD(4));
    EXPECT_EQ(profile.GetNoOfFWD(), 4);
}

TEST_F(ProfileTest, FwdTypeWritesTheWholeBuiltInEntry) {
    EXPECT_EQ(profile.GetFWDType(0), "Torv FWD");
    EXPECT_EQ(raw.GetString("FWD_Type", "FWDTYPE_0"), "Torv FWD");
    EXPECT_EQ(raw.GetString("FWD_Type", "FWDDLL_0"), "TORV.DLL");
    EXPECT_EQ(raw.GetString("FWD_Type", "FWDEXTENSION_0"), "*.fwd");
    EXPECT_EQ(raw.GetString("FWD_Type", "FWDTYPE_1", "absent"), "absent");

    EXPECT_EQ(profile.GetFWDType(1), "User Created ASCII");
    EXPECT_EQ(raw.GetString("FWD_Type", "FWDDLL_1"), "ASCII.DLL");
    EXPECT_EQ(raw.GetString("FWD_Type", "FWDEXTENSION_1"), "*.fwd");

    // Beyond the built-in entries: empty, nothing written.
    const std::string before = ReadText(path);
    EXPECT_EQ(profile.GetFWDType(2), "");
    EXPECT_EQ(profile.GetFWDDll(2), "");
    EXPECT_EQ(profile.GetFWDExtension(2), "");
    EXPECT_EQ(ReadText(path), before);
}

TEST_F(ProfileTest, FwdDllAndExtensionWriteOnlyTheirOwnKey) {
    EXPECT_EQ(profile.GetFWDDll(1), "ASCII.DLL");
    EXPECT_EQ(raw.GetString("FWD_Type", "FWDDLL_1"), "ASCII.DLL");
    EXPECT_EQ(raw.GetString("FWD_Type", "FWDTYPE_1", "absent"), "absent");
    EXPECT_EQ(raw.GetString("FWD_Type", "FWDEXTENSION_1", "absent"), "absent");

    EXPECT_EQ(profile.GetFWDExtension(0), "*.fwd");
    EXPECT_EQ(raw.GetString("FWD_Type", "FWDEXTENSION_0"), "*.fwd");
    EXPECT_EQ(raw.GetString("FWD_Type", "FWDDLL_0", "absent"), "absent");
}

TEST_F(ProfileTest, StoredFwdEntriesAreReturnedAndSettersWriteTheirKeys) {
    ASSERT_TRUE(profile.SetFWDType("Other FWD", 0));
    ASSERT_TRUE(profile.SetFWDDll("OTHER.DLL", 3));
    ASSERT_TRUE(profile.SetFWDExtension("*.oth", 3));
    EXPECT_EQ(profile.GetFWDType(0), "Other FWD");
    // Only FWDTYPE_0 was set: the DLL of entry 0 still comes from the built-in table.
    EXPECT_EQ(raw.GetString("FWD_Type", "FWDDLL_0", "absent"), "absent");
    EXPECT_EQ(profile.GetFWDDll(3), "OTHER.DLL");
    EXPECT_EQ(profile.GetFWDExtension(3), "*.oth");
    EXPECT_EQ(raw.GetString("FWD_Type", "FWDTYPE_3", "absent"), "absent");
}

TEST_F(ProfileTest, OtherLinesSurviveTheWrites) {
    WriteText(path, "; installer\n[Program_Info]\nExe_Directory=/opt/z\n\n[Mine]\nk=v\n");
    profile.GetNoOfFWD();
    profile.GetFWDType(0);
    profile.SetTextBrowser("ed");
    EXPECT_EQ(raw.GetString("Program_Info", "Exe_Directory"), "/opt/z");
    EXPECT_EQ(raw.GetString("Mine", "k"), "v");
    EXPECT_NE(ReadText(path).find("; installer"), std::string::npos);
}

TEST_F(ProfileTest, RecentFiles) {
    EXPECT_EQ(profile.GetRecentFile(1), "");
    ASSERT_TRUE(profile.SetRecentFile(1, "/a/b.bkd"));
    EXPECT_EQ(raw.GetString("Recent File List", "File1"), "/a/b.bkd");
    ASSERT_TRUE(profile.SetRecentFile(1, ""));
    EXPECT_EQ(raw.GetString("Recent File List", "File1", "absent"), "absent");
}

TEST(StartupEnvironment, PlplotVariablesOnlyWhereTheirFilesAre) {
    ScratchDir prog, inst;
    EXPECT_TRUE(zk::startup::PlplotEnvironment("", prog.Path()).empty());
    EXPECT_TRUE(zk::startup::PlplotEnvironment(inst.Path(), prog.Path()).empty());  // no fonts there

    std::filesystem::create_directory(prog.File("drivers"));
    WriteText(inst.File("plstnd5.fnt"), "x");
    const auto env = zk::startup::PlplotEnvironment(inst.Path(), prog.Path());
    ASSERT_EQ(env.size(), 2u);
    EXPECT_EQ(env[0].first, "PLPLOT_DRV_DIR");
    EXPECT_EQ(env[0].second, prog.File("drivers"));
    EXPECT_EQ(env[1].first, "PLPLOT_LIB");
    EXPECT_EQ(env[1].second, inst.Path());
}

}  // namespace
