/*
 * Checks the installer's core in three layers: the pure helpers that parse the list, judge its
 * entries and normalise the typed folder, then the copying of one file, then whole installations.
 * The whole runs build a delivery folder in a scratch directory, pass a Request to Install and
 * examine the returned Outcome, the target folder, its files.log and the profile. Between them
 * they fix the order of work: list and folder are checked before the first copy, the files follow
 * in list order, and the profile is written last. The closing tests apply the same rules to the
 * list that the program's own build generates.
 */
#include "install/install_core.h"

#include "platform/process.h"
#include "platform/profile.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

namespace {

using zk::install::Install;
using zk::install::Outcome;
using zk::install::Request;
using zk::test::FileExists;
using zk::test::ReadFile;

// A failed stat gives a value with bits outside 07777, so a missing file cannot match an expected
// mode. The mask keeps the set-id and sticky bits along with the permissions.
unsigned Mode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0xFFFFFFFFu;
    return st.st_mode & 07777;
}

bool IsDir(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Returns names of one level only, without descending into sub-folders. Hidden names are included,
// so a leftover temporary shows up whatever it is called. The set removes any dependence on
// readdir's order; a folder that cannot be opened gives an empty set.
std::set<std::string> Listing(const std::string& dir) {
    std::set<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") names.insert(n);
        }
        ::closedir(d);
    }
    return names;
}

// ---------------------------------------------------------------------------
// The list file

TEST(FileList, LinesTrimmedOnTheRightAndEmptyOnesDropped) {
    // The carriage return of a CRLF goes the same way as trailing blanks: "zelkor  \t\r\n" is cut
    // back to "zelkor". A line that holds nothing else is empty after trimming and yields no name,
    // which is why " \r\n\t\n" gives an empty list.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
    } cases[] = {
        {"empty file", "", {}},
        {"LF", "zelkor\nradixa.so\n", {"zelkor", "radixa.so"}},
        {"CRLF", "zelkor\r\nradixa.so\r\n", {"zelkor", "radixa.so"}},
        {"no final line break", "zelkor\nradixa.so", {"zelkor", "radixa.so"}},
        {"blank and blanks-only lines", "\n  \nzelkor\n\t\r\n\r\nradixa.so\n\n", {"zelkor", "radixa.so"}},
        {"trailing blanks and tabs", "zelkor  \t\r\nradixa.so \n", {"zelkor", "radixa.so"}},
        {"leading blanks are part of the name", "  zelkor\n", {"  zelkor"}},
        {"inner blanks kept", "my file.txt\n", {"my file.txt"}},
        {"sub-folder", "drivers/win3.so\r\n", {"drivers/win3.so"}},
        {"only blanks", " \r\n\t\n", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(zk::install::ParseFileList(c.text), c.names) << c.what;
}

// The entry is judged from its text alone, with no folder passed in. A ".." counts only as a whole
// path component, so "a..b" and "..hidden" pass, while "a/../b" is refused although it would
// resolve to "b". Empty and absolute names are refused too.
TEST(FileList, EntriesMustStayInsideTheFolder) {
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"zelkor", true},       {"drivers/win3.so", true},  {"a..b", true},  // dots inside a name are no way out
        {"..hidden", true},     {"./zelkor", true},         {"", false},
        {"/etc/passwd", false}, {"/zelkor", false},         {"..", false},
        {"../zelkor", false},   {"drivers/../../x", false}, {"drivers/..", false},
        {"a/../b", false},  // harmless, but refused like every ".."
    };
    for (const auto& c : cases) EXPECT_EQ(zk::install::IsSafeEntry(c.name), c.safe) << '"' << c.name << '"';
}

// ---------------------------------------------------------------------------
// The folder as typed

TEST(Folder, NormalisedToOneTrailingSlash) {
    // Each row runs through two steps: NormaliseFolder gives the form with one trailing slash, and
    // ProfileValue takes that slash off again for the profile. The root is the exception, since
    // without its slash nothing would be left. Blank input stays empty instead of turning into the
    // current folder.
    struct Case {
        std::string typed, folder, profile;
    } cases[] = {
        {"/opt/zelkor", "/opt/zelkor/", "/opt/zelkor"},
        {"/opt/zelkor/", "/opt/zelkor/", "/opt/zelkor"},
        {"/opt/zelkor//", "/opt/zelkor/", "/opt/zelkor"},
        {"  /opt/zelkor  ", "/opt/zelkor/", "/opt/zelkor"},
        {"~/zelkor", "/home/u/zelkor/", "/home/u/zelkor"},
        {"~", "/home/u/", "/home/u"},
        {"zelkor", "/work/zelkor/", "/work/zelkor"},
        {"/", "/", "/"},
        {"", "", ""},
        {"   ", "", ""},
    };
    for (const auto& c : cases) {
        const std::string f = zk::install::NormaliseFolder(c.typed, "/work", "/home/u");
        EXPECT_EQ(f, c.folder) << '"' << c.typed << '"';
        EXPECT_EQ(zk::install::ProfileValue(f), c.profile) << '"' << c.typed << '"';
    }
    // The suggested folder has no trailing slash, and a home that already ends in one does not
    // produce a double slash.
    EXPECT_EQ(zk::install::DefaultFolder("/home/u"), "/home/u/zelkor");
    EXPECT_EQ(zk::install::DefaultFolder("/home/u/"), "/home/u/zelkor");
}

TEST(Help, ContextIdsOfTheDialog) {
    // 0x80000000 + 102 x 0x10000 + control id, worked out by hand.
    EXPECT_EQ(zk::install::HelpIdForControl(1000), 0x806603E8u);
    // 102 is 0x66 and 57670 is 0xE146, so the sum is 0x80000000 + 0x660000 + 0xE146 = 0x8066E146.
    EXPECT_EQ(zk::install::HelpIdForControl(57670), 0x8066E146u);
    // These two controls get 0 where the formula would give 0x806603E9 and 0x806603EA.
    EXPECT_EQ(zk::install::HelpIdForControl(1001), 0u);
    EXPECT_EQ(zk::install::HelpIdForControl(1002), 0u);
    EXPECT_EQ(zk::install::CopyingStatus("zelkor"), "Copying zelkor");
}

// ---------------------------------------------------------------------------
// Copying one file

TEST(CopyOneFile, ReplacesWholeAndKeepsMode) {
    zk::ScratchDir dir;
    // The explicit length is needed because the bytes contain a NUL, at which the plain
    // constructor would stop after four. The literal is split after \x7f because E is a hex digit
    // and would otherwise be read as part of the escape.
    std::string bytes(
        "\x7f"
        "ELF\0\r\n\x1a\xff",
        9);
    // 7 and 256 have no common factor, so the low byte runs through all 256 values before it
    // repeats. Any byte that a text-minded copy would alter is therefore in the data.
    for (int i = 0; i < 100000; ++i) bytes += static_cast<char>(i * 7);
    const std::string from = dir.Write("src", bytes);
    ::chmod(from.c_str(), 0750);
    // The target starts with other contents and a narrower mode, 0600. Ending with 0750 shows that
    // the mode comes from the source and not from the file being replaced.
    const std::string to = dir.Write("dst", "old contents that are longer than nothing");
    ::chmod(to.c_str(), 0600);
    ASSERT_TRUE(zk::install::CopyOneFile(from, to));
    EXPECT_EQ(ReadFile(to), bytes);
    EXPECT_EQ(Mode(to), 0750u);
    // The exact listing also proves that a successful copy leaves no extra file beside the target.
    EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"src", "dst"}));
}

// A copy that emptied its target before reading the source would destroy the file here.
TEST(CopyOneFile, OntoItselfLeavesTheFileIntact) {
    zk::ScratchDir dir;
    const std::string f = dir.Write("same", "contents\n");
    ASSERT_TRUE(zk::install::CopyOneFile(f, f));
    EXPECT_EQ(ReadFile(f), "contents\n");
}

// Covers a missing source, a folder as source, a folder as target and a target whose parent does
// not exist. The final listing shows that no "out" was begun either.
TEST(CopyOneFile, FailuresLeaveNoTemporaryBehind) {
    zk::ScratchDir dir;
    dir.MakeDir("folder");
    dir.MakeDir("target-is-a-folder");
    const std::string src = dir.Write("src", "x");
    EXPECT_FALSE(zk::install::CopyOneFile(dir.File("missing"), dir.File("out")));
    EXPECT_FALSE(zk::install::CopyOneFile(dir.File("folder"), dir.File("out")));
    EXPECT_FALSE(zk::install::CopyOneFile(src, dir.File("target-is-a-folder")));
    EXPECT_FALSE(zk::install::CopyOneFile(src, dir.File("no-such-folder/out")));
    EXPECT_EQ(Listing(dir.Path()), (std::set<std::string>{"folder", "target-is-a-folder", "src"}));
    // The copy must not fall back to placing "src" inside the folder it was given as target.
    EXPECT_TRUE(Listing(dir.File("target-is-a-folder")).empty());
}

// ---------------------------------------------------------------------------
// Whole installations

struct Recorded : zk::install::Observer {
    std::vector<std::string> events;
    void Begin(std::size_t n) override { events.push_back("begin " + std::to_string(n)); }
    void Copying(const std::string& name) override { events.push_back("copying " + name); }
    void Copied(std::size_t n) override { events.push_back("copied " + std::to_string(n)); }
};

// The order of the members matters: the paths are built from scratch, and the environment variable
// is set from profilePath before a test body runs. Make asks DefaultProfilePath for the profile,
// and the tests expect to find it at profilePath, inside the scratch folder.
class InstallTest : public ::testing::Test {
protected:
    zk::ScratchDir scratch;
    std::string delivery = scratch.MakeDir("delivery");
    std::string target = scratch.File("zelkor");  // parent exists, folder does not
    // Neither config nor config/zelkor exists at the start, so a successful installation has to
    // create both.
    std::string profilePath = scratch.File("config/zelkor/zelkor.ini");
    zk::test::ScopedEnv profileEnv{"ZELKOR_PROFILE", profilePath};

    // The mode is set by chmod after writing, so the umask does not affect it and a read-only file
    // such as 0444 can still be filled first.
    std::string Deliver(const std::string& name, const std::string& bytes, unsigned mode) {
        const std::string p = scratch.Write("delivery/" + name, bytes);
        ::chmod(p.c_str(), mode);
        return p;
    }
    void List(const std::string& text) { scratch.Write("delivery/files.dat", text); }
    // Current folder and home are both the scratch folder, so a relative "zelkor" leads to the
    // same place as target.
    Request Make(const std::string& typed) const {
        Request r;
        r.deliveryDir = delivery;
        r.typedFolder = typed;
        r.currentDir = scratch.Path();
        r.home = scratch.Path();
        r.profilePath = zk::DefaultProfilePath();
        return r;
    }
};

TEST_F(InstallTest, FullInstallationCopiesLogsAndWritesTheProfile) {
    const std::string program(
        "\x7f"
        "ELF\x02\x01\x01\0\0\r\n",
        12);
    Deliver("zelkor", program, 0755);
    Deliver("radixa.so", std::string(70000, '\xAB'), 0644);
    Deliver("drivers/win3.so", "module", 0755);
    Deliver("drivers/win3.driver_info", "win3:Windows 3.x Driver:1:win3:99:win3\n", 0644);
    Deliver("zelkor.htb", "PK\x03\x04", 0444);
    Deliver("not-listed", "stays behind", 0644);
    // Mixes CRLF and LF, trailing blanks and a tab, blank lines and a last line without a break.
    // Five names remain, the number that Begin must announce.
    List("zelkor\r\nradixa.so  \r\n\r\n   \r\ndrivers/win3.so\ndrivers/win3.driver_info\t\nzelkor.htb");

    Recorded obs;
    const Outcome o = Install(Make(target), &obs);
    ASSERT_TRUE(o.finished) << o.text;
    EXPECT_EQ(o.text, "Installation completed.");
    EXPECT_EQ(o.title, "Finished");
    EXPECT_EQ(o.icon, zk::MsgIcon::Information);
    EXPECT_EQ(o.copied, 5u);

    const char* names[] = {"zelkor", "radixa.so", "drivers/win3.so", "drivers/win3.driver_info", "zelkor.htb"};
    for (const char* n : names) {
        EXPECT_EQ(ReadFile(target + "/" + n), ReadFile(delivery + "/" + n)) << n;
        EXPECT_EQ(Mode(target + "/" + n), Mode(delivery + "/" + n)) << n;
    }
    // The loop compares each copy only with its original; these two lines pin the actual values,
    // one executable and one read-only.
    EXPECT_EQ(Mode(target + "/zelkor"), 0755u);
    EXPECT_EQ(Mode(target + "/zelkor.htb"), 0444u);
    EXPECT_FALSE(FileExists(target + "/not-listed"));
    EXPECT_FALSE(FileExists(target + "/files.dat"));
    // Listing stays on one level, so the drivers folder counts as a single name; the loop above
    // has checked its contents.
    EXPECT_EQ(Listing(target), (std::set<std::string>{"zelkor", "radixa.so", "drivers", "zelkor.htb", "files.log"}));
    // The log holds the trimmed names in list order with plain line feeds, whatever line ends
    // files.dat used.
    EXPECT_EQ(ReadFile(target + "/files.log"),
              "zelkor\nradixa.so\ndrivers/win3.so\ndrivers/win3.driver_info\nzelkor.htb\n");
    EXPECT_EQ(ReadFile(profilePath), "[Program_Info]\nExe_Directory=" + target + "\n");
    EXPECT_EQ(zk::ProfileFile(profilePath).GetString("Program_Info", "Exe_Directory"), target);

    EXPECT_EQ(obs.events,
              (std::vector<std::string>{"begin 5", "copying zelkor", "copied 1", "copying radixa.so", "copied 2",
                                        "copying drivers/win3.so", "copied 3", "copying drivers/win3.driver_info",
                                        "copied 4", "copying zelkor.htb", "copied 5"}));

    zk::MessageRecorder messages;
    messages.Expect("Installation completed.", "Finished");
    zk::install::ShowOutcome(o);
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Information);
}

TEST_F(InstallTest, TrailingSlashAndReinstallReplaceFilesAndKeepOtherProfileEntries) {
    Deliver("zelkor", "new program", 0755);
    List("zelkor\n");
    ::mkdir(target.c_str(), 0755);
    // Longer than the new program, so bytes left over from the old file would show in the
    // comparison.
    scratch.Write("zelkor/zelkor", "old program, longer than the new one");
    scratch.Write("zelkor/files.log", "old\nlog\nlines\n");
    scratch.Write("config/zelkor/zelkor.ini", "[Program_Info]\nExe_Directory=/old/place\n\n[FWD_Type]\nNo_Of_FWD=3\n");

    const Outcome o = Install(Make(target + "/"));
    ASSERT_TRUE(o.finished) << o.text;
    EXPECT_EQ(ReadFile(target + "/zelkor"), "new program");
    EXPECT_EQ(ReadFile(target + "/files.log"), "zelkor\n");
    // The entry is replaced, without the trailing slash; settings the main
    // program made before survive the reinstallation.
    EXPECT_EQ(ReadFile(profilePath), "[Program_Info]\nExe_Directory=" + target + "\n\n[FWD_Type]\nNo_Of_FWD=3\n");
}

TEST_F(InstallTest, EmptyListCreatesAnEmptyLogAndWritesTheProfile) {
    // A list without names is still a valid list: the installation finishes, unlike one where
    // files.dat is absent.
    List("\r\n  \n");
    const Outcome o = Install(Make(target));
    ASSERT_TRUE(o.finished) << o.text;
    EXPECT_EQ(o.copied, 0u);
    // Checked separately because ReadFile also gives an empty string when there is no file.
    EXPECT_TRUE(FileExists(target + "/files.log"));
    EXPECT_EQ(ReadFile(target + "/files.log"), "");
    EXPECT_EQ(ReadFile(profilePath), "[Program_Info]\nExe_Directory=" + target + "\n");
}

TEST_F(InstallTest, MissingThirdOfFiveStopsWithTheFirstTwoInstalledAndNoProfile) {
    Deliver("one", "1", 0644);
    Deliver("two", "2", 0755);
    Deliver("four", "4", 0644);
    Deliver("five", "5", 0644);
    List("one\ntwo\nthree\nfour\nfive\n");

    Recorded obs;
    const Outcome o = Install(Make(target), &obs);
    EXPECT_FALSE(o.finished);
    EXPECT_EQ(o.text, "Unable to copy the file, three, to install directory");
    EXPECT_EQ(o.title, "Error");
    EXPECT_EQ(o.icon, zk::MsgIcon::Error);
    EXPECT_EQ(o.copied, 2u);
    // The log names only files whose copy succeeded, and the run ends at the first failure: "four"
    // and "five" are deliverable but never tried.
    EXPECT_EQ(Listing(target), (std::set<std::string>{"one", "two", "files.log"}));
    EXPECT_EQ(ReadFile(target + "/files.log"), "one\ntwo\n");
    EXPECT_EQ(Mode(target + "/two"), 0755u);
    EXPECT_FALSE(FileExists(profilePath));
    // Copying is reported before the attempt and Copied only after success, so a failed file
    // leaves "copying" as the last event.
    EXPECT_EQ(obs.events.back(), "copying three");

    zk::MessageRecorder messages;
    messages.Expect("Unable to copy the file, three, to install directory", "Error");
    zk::install::ShowOutcome(o);
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);

    // Putting the file there and pressing OK again finishes the job; the
    // log is written anew, not appended to.
    Deliver("three", "3", 0644);
    const Outcome again = Install(Make(target));
    ASSERT_TRUE(again.finished) << again.text;
    EXPECT_EQ(ReadFile(target + "/files.log"), "one\ntwo\nthree\nfour\nfive\n");
    EXPECT_EQ(ReadFile(profilePath), "[Program_Info]\nExe_Directory=" + target + "\n");
}

TEST_F(InstallTest, FailedCopyLeavesAnEarlierProfileUntouched) {
    // The later comparison is byte for byte, so even a rewrite that kept the entry but changed the
    // CRLFs would fail.
    const std::string before = "[Program_Info]\r\nExe_Directory=/earlier/install\r\n";
    scratch.Write("config/zelkor/zelkor.ini", before);
    List("missing\n");
    const Outcome o = Install(Make(target));
    EXPECT_EQ(o.text, "Unable to copy the file, missing, to install directory");
    EXPECT_EQ(ReadFile(profilePath), before);
}

// The cases share one fixture and run in turn, so each relies on the one before having created no
// target folder. Where the list is "", files.dat exists but is empty, which is no error in itself;
// the failure then comes from the folder.
TEST_F(InstallTest, FailuresBeforeAnyCopy) {
    struct Case {
        const char* what;
        std::string list;  // files.dat; "-" for none
        std::string typed;
        std::string message;
        bool folderMade;
    } cases[] = {
        {"no files.dat", "-", target, "Unable to open file", false},
        {"parent folder missing", "", scratch.File("no/such/zelkor"), "Unable to open file", false},
        {"nothing typed", "", "  ", "Please enter the installation directory.", false},
        {"absolute entry", "zelkor\n/etc/passwd\n", target,
         "The file name, /etc/passwd, in files.dat does not lie inside the install directory", false},
        {"entry leaving the folder", "zelkor\n../escaped\n", target,
         "The file name, ../escaped, in files.dat does not lie inside the install directory", false},
        {"entry leaving through a sub-folder", "drivers/../../escaped  \r\n", target,
         "The file name, drivers/../../escaped, in files.dat does not lie inside the install directory", false},
    };
    // This file could be copied, and two of the lists name it first. A count of 0 therefore shows
    // that the whole list is checked before copying starts.
    Deliver("zelkor", "z", 0755);
    // Seen from target, both "../escaped" and "drivers/../../escaped" resolve to this path.
    scratch.Write("escaped", "must stay as it is");
    for (const auto& c : cases) {
        // The previous case's list has to go first, or "-" would run with it.
        const std::string dat = delivery + "/files.dat";
        ::unlink(dat.c_str());
        if (c.list != "-") List(c.list);
        const Outcome o = Install(Make(c.typed));
        EXPECT_FALSE(o.finished) << c.what;
        EXPECT_EQ(o.text, c.message) << c.what;
        EXPECT_EQ(o.title, "Error") << c.what;
        EXPECT_EQ(o.copied, 0u) << c.what;
        EXPECT_EQ(IsDir(target), c.folderMade) << c.what;
        // Only the last level of the typed folder may be created; missing parents are an error,
        // unlike those of the profile.
        EXPECT_FALSE(IsDir(scratch.File("no"))) << c.what;
        EXPECT_FALSE(FileExists(profilePath)) << c.what;
        EXPECT_EQ(ReadFile(scratch.File("escaped")), "must stay as it is") << c.what;
    }
}

// A plain file named config blocks the profile's folder. As the profile is the last step, the
// program and its log are already in place when the failure is reported, and they stay there.
TEST_F(InstallTest, ProfileFolderThatCannotBeMade) {
    scratch.Write("config", "a file where the profile's folder should go");
    Deliver("zelkor", "z", 0755);
    List("zelkor\n");
    const Outcome o = Install(Make(target));
    EXPECT_FALSE(o.finished);
    EXPECT_EQ(o.text, "Unable to obtain the window directory");
    EXPECT_EQ(o.title, "Error");
    EXPECT_EQ(ReadFile(target + "/zelkor"), "z");
    EXPECT_EQ(ReadFile(target + "/files.log"), "zelkor\n");
}

TEST_F(InstallTest, RelativeFolderIsRecordedAbsolute) {
    Deliver("zelkor", "z", 0755);
    List("zelkor\n");
    const Outcome o = Install(Make("zelkor"));  // relative to the scratch folder
    ASSERT_TRUE(o.finished) << o.text;
    EXPECT_EQ(ReadFile(target + "/zelkor"), "z");
    EXPECT_EQ(ReadFile(profilePath), "[Program_Info]\nExe_Directory=" + target + "\n");
}

// Every source is also its own target here, so this is the whole-installation form of copying a
// file onto itself.
TEST_F(InstallTest, InstallingOverTheDeliveryItselfLosesNothing) {
    Deliver("zelkor", "program bytes", 0755);
    List("zelkor\n");
    const Outcome o = Install(Make(delivery));
    ASSERT_TRUE(o.finished) << o.text;
    EXPECT_EQ(ReadFile(delivery + "/zelkor"), "program bytes");
    EXPECT_EQ(Mode(delivery + "/zelkor"), 0755u);
    EXPECT_EQ(ReadFile(delivery + "/files.log"), "zelkor\n");
}

// ---------------------------------------------------------------------------
// The list of our own build

#ifdef ZELKOR_CMAKE_COMMAND
TEST_F(InstallTest, GeneratedListInstallsTheWholeProgramFolder) {
    Deliver("zelkor", "program", 0755);
    Deliver("radixa.so", "library", 0755);
    Deliver("drivers/win3.so", "driver", 0755);
    Deliver("drivers/win3.driver_info", "info", 0644);
    Deliver(".hidden", "not delivered", 0644);
    Deliver("files.log", "an earlier installation's log", 0644);
    zk::ChildProcess cmake;
    // The definition stands before -P because cmake only passes a script the variables defined
    // ahead of it.
    ASSERT_TRUE(
        cmake.Start(ZELKOR_CMAKE_COMMAND, {"-DBIN_DIR=" + delivery, "-P", ZELKOR_FILES_DAT_SCRIPT}, std::string()));
    ASSERT_EQ(cmake.Wait(), 0);
    // The list is sorted and leaves out hidden files and an earlier files.log, so neither is
    // carried into a new installation.
    EXPECT_EQ(ReadFile(delivery + "/files.dat"), "drivers/win3.driver_info\ndrivers/win3.so\nradixa.so\nzelkor\n");
    const Outcome o = Install(Make(target));
    ASSERT_TRUE(o.finished) << o.text;
    EXPECT_EQ(ReadFile(target + "/drivers/win3.so"), "driver");
    EXPECT_EQ(Mode(target + "/radixa.so"), 0755u);
}
#endif

TEST(BuiltList, EveryEntryOfTheBuildsListExistsAndIsSafe) {
    const std::string bin = ZELKOR_BIN_DIR;
    const std::string dat = ReadFile(bin + "/files.dat");
    // Without a full build there is no list to judge, so the test is skipped and does not fail.
    if (dat.empty()) GTEST_SKIP() << "files.dat is made by a full build";
    const auto names = zk::install::ParseFileList(dat);
    EXPECT_FALSE(names.empty());
    for (const auto& n : names) {
        EXPECT_TRUE(zk::install::IsSafeEntry(n)) << n;
        EXPECT_TRUE(FileExists(bin + "/" + n)) << n;
    }
}

}  // namespace
