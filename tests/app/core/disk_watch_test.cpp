// A document's watch over its file: what counts as another program's save
// since the document read or wrote the file, and the question a save asks
// then.
#include "app/core/logic/disk_watch.h"

#include "platform/atomic_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using zk::test::ScratchDir;

// Puts the file's time back to a fixed moment, so a change within the
// same tick of the clock cannot hide behind an equal time.
void SetTime(const std::string& path, long seconds) {
    const struct timespec t[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), t, 0), 0);
}

void Overwrite(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

TEST(DiskFileWatch, WhatCountsAsAChangeSinceTheFileWasReadOrWritten) {
    const struct Case {
        const char* name;
        std::function<void(const std::string& path, const std::string& other)> meanwhile;
        bool changed;
    } cases[] = {
        {"nothing", [](const std::string&, const std::string&) {}, false},
        {"read by another program", [](const std::string& p, const std::string&) { zk::test::ReadFile(p); }, false},
        {"saved by another program, same size, same second",
         [](const std::string& p, const std::string&) {
             ASSERT_TRUE(zk::WriteFileAtomically(p, std::string("document B")));
             SetTime(p, 1700000000);
         },
         true},
        {"written in place, longer",
         [](const std::string& p, const std::string&) {
             Overwrite(p, "document A, longer");
             SetTime(p, 1700000000);
         },
         true},
        {"touched", [](const std::string& p, const std::string&) { SetTime(p, 1700000001); }, true},
        {"removed: saving brings it back", [](const std::string& p, const std::string&) { std::remove(p.c_str()); },
         false},
        {"another file saved", [](const std::string&, const std::string& o) { zk::WriteFileAtomically(o, "x"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string path = dir.Write("road.bkd", "document A");
        const std::string other = dir.Write("other.bkd", "other");
        SetTime(path, 1700000000);
        CDiskFileWatch watch;
        watch.Remember(path);
        EXPECT_FALSE(watch.ChangedSince(path));
        c.meanwhile(path, other);
        EXPECT_EQ(watch.ChangedSince(path), c.changed);
        EXPECT_FALSE(watch.ChangedSince(other));  // not the file watched
        // Once this document writes (or reads) it again, it is its own.
        dir.Write("road.bkd", "document A again");
        watch.Remember(path);
        EXPECT_FALSE(watch.ChangedSince(path));
    }
}

TEST(DiskFileWatch, NothingIsWatchedBeforeAFileWasReadOrAfterItIsForgotten) {
    ScratchDir dir;
    const std::string path = dir.Write("road.med", "a");
    CDiskFileWatch watch;
    EXPECT_FALSE(watch.ChangedSince(path));
    EXPECT_FALSE(watch.ChangedSince(""));
    watch.Remember(dir.File("not yet.med"));  // a file that does not exist yet
    dir.Write("not yet.med", "made by another program");
    EXPECT_FALSE(watch.ChangedSince(dir.File("not yet.med")));
    watch.Remember(path);
    SetTime(path, 1600000000);
    EXPECT_TRUE(watch.ChangedSince(path));
    watch.Forget();
    EXPECT_FALSE(watch.ChangedSince(path));
}

TEST(DiskFileWatch, ASaveOverAChangedFileAsksFirstAndOnlyThen) {
    ScratchDir dir;
    const std::string path = dir.Write("road.asd", "a");
    SetTime(path, 1700000000);
    CDiskFileWatch watch;
    watch.Remember(path);
    {
        zk::test::MessageRecorder messages;  // unchanged: no question
        EXPECT_TRUE(MaySaveOver(watch, path));
        EXPECT_EQ(messages.Count(), 0u);
    }
    ASSERT_TRUE(zk::WriteFileAtomically(path, std::string("b")));
    const std::string question = "The file " + path +
                                 " has been changed by another program since it was opened or last saved here.\n"
                                 "Save anyway and replace those changes?";
    EXPECT_EQ(ChangedOnDiskText(path), question);
    for (const auto& [answer, goesOn] : {std::pair{zk::MsgResult::No, false}, std::pair{zk::MsgResult::Yes, true}}) {
        zk::test::MessageRecorder messages;
        messages.Expect(question, "Zelkor", answer);
        EXPECT_EQ(MaySaveOver(watch, path), goesOn);
        EXPECT_EQ(messages.Last().buttons, zk::MsgButtons::YesNo);
        EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Warning);
    }
}

}  // namespace
