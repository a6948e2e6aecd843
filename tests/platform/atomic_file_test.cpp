/*
 * Checks that a save leaves a path holding either its old bytes or the complete new ones, with no
 * temporary file left beside it. Whole-buffer saves go through WriteFileAtomically, and
 * WriteFileUnlessChanged adds a comparison with an earlier FileStamp. AtomicFileWriter is the
 * streaming form: open, write to Stream, then Commit, and anything short of a successful Commit
 * must keep the old file. The tests that touch the disk work in a scratch folder of their own,
 * read the target back and, in many cases, list the folder through Entries, where a stray
 * temporary shows up as an extra name.
 */
#include "platform/atomic_file.h"

#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <thread>

namespace zk {
namespace {

using test::ReadFile;

// Names in the folder other than the ones given, i.e. any temporary left over.
std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> out;
    // A folder that cannot be opened gives an empty list, so a comparison with expected names
    // fails instead of crashing.
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") out.push_back(n);
        }
        closedir(d);
    }
    // readdir promises no order. Sorting compares bytes, so expected lists must be written that
    // way: '.' before letters, '-' before digits, digits before capitals.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(AtomicFile, WritesNewFileAndReplacesOldOne) {
    test::ScratchDir dir;
    const std::string p = dir.File("doc.bkd");
    std::string err;
    // The explicit length keeps the zero byte inside the text: 5 letters, the zero and 'x' make 7
    // bytes, while a string built from the bare literal would stop after 5.
    ASSERT_TRUE(WriteFileAtomically(p, std::string("first\0x", 7), &err)) << err;
    EXPECT_EQ(ReadFile(p), std::string("first\0x", 7));
    ASSERT_TRUE(WriteFileAtomically(p, "second", &err)) << err;
    EXPECT_EQ(ReadFile(p), "second");
    // Saving nothing is a valid save: the file must exist with length zero, not keep "second".
    ASSERT_TRUE(WriteFileAtomically(p, "", &err)) << err;
    EXPECT_EQ(ReadFile(p), "");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"doc.bkd"});
}

TEST(AtomicFile, KeepsPermissionsOfReplacedFile) {
    test::ScratchDir dir;
    const std::string p = dir.Write("a.txt", "old");
    // 0640 is neither a private 0600 nor the 0644 a new file gets under a umask of 022, so finding
    // it afterwards shows that the mode was carried over from the old file.
    ASSERT_EQ(chmod(p.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(p, "new"));
    struct stat st;
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    // The mask drops the file-type bits of st_mode and keeps the permission, set-id and sticky
    // bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicFile, NewFileIsNotPrivateTemporaryMode) {
    test::ScratchDir dir;
    // The umask belongs to the whole process. Fixing it at 022 makes the expected mode computable:
    // 0666 without 022 is 0644.
    const mode_t old = umask(022);
    const std::string p = dir.File("n.txt");
    ASSERT_TRUE(WriteFileAtomically(p, "x"));
    umask(old);
    struct stat st;
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(AtomicFile, ReplacesTheFileBehindASymlink) {
    test::ScratchDir dir;
    const std::string real = dir.Write("real.txt", "old");
    const std::string link = dir.File("link.txt");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    struct stat st;
    // lstat looks at the link itself. stat would follow it and report a regular file whether or
    // not the link had been replaced by one.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFile(real), "new");
}

// A parent that is a regular file defeats even root.
TEST(AtomicFile, FailureReportsAndLeavesNothing) {
    test::ScratchDir dir;
    const std::string blocker = dir.Write("plain", "i am a file");
    std::string err;
    EXPECT_FALSE(WriteFileAtomically(blocker + "/doc.bkd", "data", &err));
    // The message must name the path as the caller gave it and carry the system's text for
    // ENOTDIR.
    EXPECT_NE(err.find(blocker + "/doc.bkd"), std::string::npos) << err;
    EXPECT_NE(err.find("Not a directory"), std::string::npos) << err;
    // Here the parent folder does not exist at all. The save must not create it either, which the
    // listing below would show as a second entry.
    EXPECT_FALSE(WriteFileAtomically(dir.File("missing/doc.bkd"), "data", &err));
    EXPECT_EQ(ReadFile(blocker), "i am a file");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"plain"});
}

TEST(AtomicFile, RenameOntoFolderFailsAndOldStays) {
    test::ScratchDir dir;
    const std::string target = dir.MakeDir("target");
    dir.Write("target/keep", "kept");
    std::string err;
    // A plain file cannot be renamed over a folder. The listing below has to hold only that
    // folder, whether the failure comes before or after a temporary is made.
    EXPECT_FALSE(WriteFileAtomically(target, "data", &err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(ReadFile(target + "/keep"), "kept");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"target"});
}

// The folder is writable, so only the refusal keeps a read-only file: as it
// was, with no temporary beside it, whether named directly or by a link.
TEST(AtomicFile, ReadOnlyFileIsRefusedAndKept) {
    // None of these modes has a write bit. 0555 adds execute bits, to show that those make no
    // difference.
    for (const mode_t mode : {0444, 0400, 0555}) {
        test::ScratchDir dir;
        const std::string p = dir.Write("doc.bkd", "old");
        ASSERT_EQ(chmod(p.c_str(), mode), 0);
        const std::string link = dir.File("link.bkd");
        ASSERT_EQ(symlink(p.c_str(), link.c_str()), 0);
        for (const std::string& target : {p, link}) {
            std::string err;
            EXPECT_FALSE(WriteFileAtomically(target, "new", &err)) << mode;
            // The message names the path the caller used: for the link it is the link's own path,
            // not that of the file behind it.
            EXPECT_EQ(err, "Cannot save the file " + target + ": the file is read-only.");
            // The streaming writer has to refuse as well, already on construction, and a Commit
            // after that must simply return false.
            AtomicFileWriter w(target);
            EXPECT_FALSE(w.IsOpen());
            EXPECT_FALSE(w.Commit());
        }
        EXPECT_EQ(ReadFile(p), "old") << mode;
        struct stat st;
        ASSERT_EQ(stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"doc.bkd", "link.bkd"})) << mode;
    }
}

TEST(AtomicFileWriter, DestroyedWithoutCommitLeavesOldFile) {
    test::ScratchDir dir;
    const std::string p = dir.Write("report.txt", "old report");
    {
        // The inner scope ends the writer's life before the checks, so its destructor has already
        // run when the folder is listed.
        AtomicFileWriter w(p);
        ASSERT_TRUE(w.IsOpen()) << w.Error();
        std::fputs("half a new rep", w.Stream());
        EXPECT_EQ(Entries(dir.Path()).size(), 2u);  // the temporary is beside it
    }
    EXPECT_EQ(ReadFile(p), "old report");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"report.txt"});
}

TEST(AtomicFileWriter, AbandonAndCommit) {
    test::ScratchDir dir;
    const std::string p = dir.Write("r.txt", "old");
    {
        AtomicFileWriter w(p);
        std::fputs("x", w.Stream());
        w.Abandon();
        EXPECT_FALSE(w.IsOpen());
        // Commit after Abandon must fail. The second writer below then shows that an abandoned
        // save does not stand in the way of a later one on the same path.
        EXPECT_FALSE(w.Commit());
    }
    EXPECT_EQ(ReadFile(p), "old");
    {
        AtomicFileWriter w(p);
        // The bytes must come back as written, with no translation of line ends.
        std::fputs("new\r\n", w.Stream());
        EXPECT_TRUE(w.Commit()) << w.Error();
    }
    EXPECT_EQ(ReadFile(p), "new\r\n");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"r.txt"});
}

TEST(AtomicFileWriter, CannotOpenInBadFolder) {
    test::ScratchDir dir;
    const std::string blocker = dir.Write("plain", "");
    AtomicFileWriter w(blocker + "/x.txt");
    EXPECT_FALSE(w.IsOpen());
    // A failed open shows through IsOpen, a null Stream and Error, not through an exception, so
    // callers must check before they write.
    EXPECT_EQ(w.Stream(), nullptr);
    EXPECT_FALSE(w.Error().empty());
    EXPECT_FALSE(w.Commit());
}

TEST(AtomicFileWriter, FullDiskIsReportedAndOldFileSurvives) {
    // A full disk: the temporary's descriptor is pointed at /dev/full,
    // which fails every write with ENOSPC, so the flush in Commit fails.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    test::ScratchDir dir;
    const std::string p = dir.Write("f.txt", "old");
    AtomicFileWriter w(p);
    ASSERT_TRUE(w.IsOpen());
    const int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    // dup2 keeps the descriptor number and changes what it refers to, so the FILE goes on using
    // the same number and its buffer ends up at the device.
    ASSERT_GE(dup2(full, fileno(w.Stream())), 0);
    close(full);
    std::fputs("data that cannot be flushed", w.Stream());
    EXPECT_FALSE(w.Commit());
    // This is the start of the system's text for ENOSPC, so the cause of the failed write must
    // survive until Error is read.
    EXPECT_NE(w.Error().find("No space"), std::string::npos) << w.Error();
    EXPECT_EQ(ReadFile(p), "old");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"f.txt"});
}

// A writer killed during a save leaves ".<name>.XXXXXX" beside the file.
// The next save of that file removes such leftovers of its own, and only
// those: old plain files by its exact pattern that nobody holds locked.
TEST(AtomicFile, SaveRemovesItsOwnStaleTemporariesOnly) {
    test::ScratchDir dir;
    const std::string doc = dir.Write("road.bkd", "old");
    // Sets both times of an entry to a fixed moment long past. AT_SYMLINK_NOFOLLOW ages a link
    // itself; without it the call on .road.bkd.Link01 would age road.bkd instead.
    const auto age = [&dir](const std::string& name) {
        const struct timespec old[2] = {{946684800, 0}, {946684800, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, dir.File(name).c_str(), old, AT_SYMLINK_NOFOLLOW), 0) << name;
    };
    dir.Write(".road.bkd.AbC123", "left by a killed save");  // old: removed
    age(".road.bkd.AbC123");
    dir.Write(".road.bkd.zz99ZZ", "another");  // old: removed
    age(".road.bkd.zz99ZZ");
    dir.Write(".road.bkd.Fresh1", "a save in progress");     // recent: kept
    dir.Write(".road.bkd.Lock01", "held by a live writer");  // old but locked: kept
    age(".road.bkd.Lock01");
    dir.Write(".road.bkd.AbC12", "five characters");  // not the pattern
    age(".road.bkd.AbC12");
    dir.Write(".road.bkd.AbC1234", "seven characters");
    age(".road.bkd.AbC1234");
    dir.Write(".road.bkd.AbC-23", "not a letter or digit");
    age(".road.bkd.AbC-23");
    dir.Write(".other.bkd.AbC123", "another document's");
    age(".other.bkd.AbC123");
    dir.Write("road.bkd.AbC123", "not hidden");
    age("road.bkd.AbC123");
    dir.MakeDir(".road.bkd.Folder");  // not a plain file
    age(".road.bkd.Folder");
    ASSERT_EQ(::symlink("road.bkd", dir.File(".road.bkd.Link01").c_str()), 0);  // a link: kept
    age(".road.bkd.Link01");

    // flock belongs to the open file, not to the process, so this lock also conflicts with a
    // descriptor the save opens in the same process. It must stay held until the save has
    // returned.
    const int held = ::open(dir.File(".road.bkd.Lock01").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    std::string err;
    ASSERT_TRUE(WriteFileAtomically(doc, "new", &err)) << err;
    ::close(held);
    EXPECT_EQ(ReadFile(doc), "new");
    // Twelve entries existed and two go: .road.bkd.AbC123 and .road.bkd.zz99ZZ. Each one kept
    // fails a single condition, so a condition dropped from the clean-up shows here as a missing
    // name.
    EXPECT_EQ(Entries(dir.Path()),
              (std::vector<std::string>{".other.bkd.AbC123", ".road.bkd.AbC-23", ".road.bkd.AbC12", ".road.bkd.AbC1234",
                                        ".road.bkd.Folder", ".road.bkd.Fresh1", ".road.bkd.Link01", ".road.bkd.Lock01",
                                        "road.bkd", "road.bkd.AbC123"}));
}

TEST(AtomicFile, PatternOfTheTemporaryNames) {
    // The accepted form is a dot, the last component of the path, a dot and exactly six letters or
    // digits. The refused names below have five, seven, another document's name, an extra leading
    // dot, and a dot among the six.
    EXPECT_TRUE(IsStaleTemporaryName(".a.med.x1Y2z3", "/jobs/a.med"));
    EXPECT_FALSE(IsStaleTemporaryName(".a.med.x1Y2z", "/jobs/a.med"));
    EXPECT_FALSE(IsStaleTemporaryName(".a.med.x1Y2z34", "/jobs/a.med"));
    EXPECT_FALSE(IsStaleTemporaryName(".ab.med.x1Y2z3", "/jobs/a.med"));
    EXPECT_FALSE(IsStaleTemporaryName("..a.med.x1Y2z3", "/jobs/a.med"));
    EXPECT_FALSE(IsStaleTemporaryName(".a.med.x1Y.z3", "/jobs/a.med"));
}

TEST(AtomicFile, SomethingOtherThanAFileIsNeverReplaced) {
    if (access("/dev/null", W_OK) != 0) GTEST_SKIP() << "no /dev/null";
    test::ScratchDir dir;
    const std::string fifo = dir.File("pipe");
    // The pipe is writable by its owner, so the refusal must come from its type. Opening a pipe
    // for writing without a reader normally blocks, so a save that tried it would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string err;
    EXPECT_FALSE(WriteFileAtomically(fifo, "data", &err));
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    struct stat st;
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"pipe"});
}

// A save that replaces the file only as its writer last saw it: another
// writer's save, made before or while this one waits for the file, is
// never replaced, and nothing of this one is left behind.
TEST(AtomicFile, AFileChangedSinceItWasLookedAtIsNotReplaced) {
    test::ScratchDir dir;
    const std::string p = dir.File("doc.bkd");
    ASSERT_TRUE(WriteFileAtomically(p, "first"));
    std::string err;
    // Changed before the commit.
    FileStamp seen = StampOf(p);
    ASSERT_TRUE(WriteFileAtomically(p, "theirs"));
    // The stamp was taken while the file held "first", so the save of "theirs" in between must be
    // noticed. The number is the byte length of the data.
    EXPECT_EQ(WriteFileUnlessChanged(p, "ours", 4, seen, &err), SaveOutcome::Changed);
    EXPECT_EQ(err, "The file " + p + " was changed by another program while it was being saved here.");
    EXPECT_EQ(ReadFile(p), "theirs");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"doc.bkd"});
    // Unchanged: replaced.
    seen = StampOf(p);
    // With a stamp taken after the other save, the same call goes through.
    EXPECT_EQ(WriteFileUnlessChanged(p, "ours", 4, seen, &err), SaveOutcome::Saved) << err;
    EXPECT_EQ(ReadFile(p), "ours");
    // Another writer holds the file from its last look through its rename:
    // this one waits, then sees what it wrote.
    seen = StampOf(p);
    const int held = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // The pause gives the main thread time to reach its save and wait on the lock. The new content
    // must be in place before the descriptor is closed, since closing releases the lock and lets
    // the waiting save look at the file. Should the main thread start late, the file has changed
    // already and the outcome is the same.
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        WriteFileAtomically(p, "theirs again");
        ::close(held);
    });
    EXPECT_EQ(WriteFileUnlessChanged(p, "ours again", 10, seen, &err), SaveOutcome::Changed);
    // The thread uses p and held from this scope, so it must end before the result is read.
    other.join();
    EXPECT_EQ(ReadFile(p), "theirs again");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"doc.bkd"});
    // No file when it was looked at, none now: written.
    const std::string fresh = dir.File("new.bkd");
    // A stamp of a missing path is valid and stands for "no file", so creating the file counts as
    // unchanged.
    EXPECT_EQ(WriteFileUnlessChanged(fresh, "new", 3, StampOf(fresh), &err), SaveOutcome::Saved) << err;
    EXPECT_EQ(ReadFile(fresh), "new");
}

}  // namespace
}  // namespace zk
