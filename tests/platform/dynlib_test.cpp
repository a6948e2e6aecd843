/*
 * Checks how Windows-style library names are mapped to shared objects, which folders are searched,
 * and how libraries and their exports are loaded. MapLibraryName reduces a name to its last
 * component and DynamicLibrary::Load looks for the result in the given folders in turn. Names and
 * folders are chosen so that a search in the wrong place would either find the test module or miss
 * it. Failures come back as null with a text in the optional error string.
 */
#include "platform/dynlib.h"

#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace zk {
namespace {

TEST(MapLibraryName, WindowsNamesBecomeLowerCaseSharedObjects) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Radixa.DLL", "radixa.so"},
        {"TORV.DLL", "torv.so"},
        {"Chevron.dll", "chevron.so"},
        {"x.so", "x.so"},
        {"Mixed.SO", "Mixed.SO"},
        {"NoExtension", "noextension.so"},
        {"C:\\Program Files\\Zelkor\\Radixa.DLL", "radixa.so"},
        {"/usr/lib/evil/Torv.dll", "torv.so"},
        {"..\\up/Mixed\\Ascii.DLL", "ascii.so"},
        {"dir/", ""},
        {"", ""},
    };
    // Both kinds of slash end a folder part. A name already ending in .so, in either case, keeps
    // its spelling; others are lowered and get .so, so "NoExtension" becomes "noextension.so".
    // Nothing after the last slash gives an empty name.
    for (const auto& c : cases) EXPECT_EQ(MapLibraryName(c.in), c.out) << c.in;
}

TEST(ProgramDirectory, IsTheFolderOfThisTestProgram) {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf);
    ASSERT_GT(n, 0);
    // readlink does not terminate the buffer, so the length has to be passed on.
    std::string exe(buf, static_cast<std::size_t>(n));
    EXPECT_EQ(ProgramDirectory() + "/" + exe.substr(exe.rfind('/') + 1), exe);
    EXPECT_NE(ProgramDirectory().back(), '/');
}

TEST(LibrarySearchDirs, ProgramFolderFirstThenExeDirectory) {
    const std::string here = ProgramDirectory();
    EXPECT_EQ(LibrarySearchDirs(""), std::vector<std::string>{here});
    EXPECT_EQ(LibrarySearchDirs(here), std::vector<std::string>{here});
    // A trailing slash must not make the same folder count as a second one.
    EXPECT_EQ(LibrarySearchDirs(here + "/"), std::vector<std::string>{here});
    EXPECT_EQ(LibrarySearchDirs("/opt/zelkor/"), (std::vector<std::string>{here, "/opt/zelkor"}));
}

const std::string kModuleDir = ZELKOR_TEST_MODULE_DIR;

TEST(DynamicLibrary, LoadsByWindowsNameAndCallsExport) {
    std::string err;
    // The first folder does not exist, so the search has to go on to the next.
    auto lib = DynamicLibrary::Load("ZkTestMod.DLL", {"/nonexistent", kModuleDir}, &err);
    ASSERT_NE(lib, nullptr) << err;
    EXPECT_EQ(lib->Path(), kModuleDir + "/zktestmod.so");
    auto add = lib->Function<int (*)(int, int)>("ZkTestAdd", &err);
    ASSERT_NE(add, nullptr) << err;
    EXPECT_EQ(add(2, 40), 42);
}

TEST(DynamicLibrary, MissingExportIsAFailure) {
    auto lib = DynamicLibrary::Load("zktestmod.so", {kModuleDir});
    ASSERT_NE(lib, nullptr);
    std::string err;
    EXPECT_EQ(lib->Symbol("Chevron_Sim", &err), nullptr);
    EXPECT_NE(err.find("Chevron_Sim"), std::string::npos) << err;
    EXPECT_EQ(lib->Symbol("Chevron_Sim"), nullptr);  // without an error string too
}

TEST(DynamicLibrary, MissingLibraryNamesTheFoldersSearched) {
    std::string err;
    EXPECT_EQ(DynamicLibrary::Load("Nothing.DLL", {kModuleDir, "/opt/none/"}, &err), nullptr);
    EXPECT_NE(err.find("Nothing.DLL"), std::string::npos) << err;
    EXPECT_NE(err.find("nothing.so"), std::string::npos) << err;
    EXPECT_NE(err.find("/opt/none"), std::string::npos) << err;
    EXPECT_EQ(DynamicLibrary::Load("", {kModuleDir}, &err), nullptr);
    EXPECT_FALSE(err.empty());
}

TEST(DynamicLibrary, NeverFromCurrentFolderOrRelativeFolders) {
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    // Inside the module folder "." would find the library if relative folders were accepted, so a
    // null result means they were skipped.
    ASSERT_EQ(chdir(kModuleDir.c_str()), 0);
    std::string err;
    auto fromRelative = DynamicLibrary::Load("ZkTestMod.DLL", {".", "", "../modules"}, &err);
    auto fromNowhere = DynamicLibrary::Load("ZkTestMod.DLL", {}, &err);
    // The current folder is process-wide, so it is put back before the results are judged.
    ASSERT_EQ(chdir(old), 0);
    EXPECT_EQ(fromRelative, nullptr);
    EXPECT_EQ(fromNowhere, nullptr);
}

TEST(DynamicLibrary, PathInNameIsIgnored) {
    // Only the last component counts: the folder in the name is not searched.
    std::string err;
    EXPECT_EQ(DynamicLibrary::Load(kModuleDir + "/ZkTestMod.DLL", {"/nonexistent"}, &err), nullptr);
    EXPECT_NE(DynamicLibrary::Load("C:\\somewhere\\ZkTestMod.DLL", {kModuleDir}, &err), nullptr) << err;
}

TEST(DynamicLibrary, BrokenFileIsReportedAndLaterFolderStillTried) {
    test::ScratchDir dir;
    // The file has the right name but no ELF header, so it is found and then fails to load.
    dir.Write("zktestmod.so", "this is not an ELF object");
    std::string err;
    EXPECT_EQ(DynamicLibrary::Load("ZkTestMod.DLL", {dir.Path()}, &err), nullptr);
    EXPECT_NE(err.find("Cannot load"), std::string::npos) << err;
    auto lib = DynamicLibrary::Load("ZkTestMod.DLL", {dir.Path(), kModuleDir}, &err);
    ASSERT_NE(lib, nullptr) << err;
    // The path shows which folder the library came from: the second one.
    EXPECT_EQ(lib->Path(), kModuleDir + "/zktestmod.so");
}

}  // namespace
}  // namespace zk
