#pragma once
// Whether a file was written since a moment: a result file by the run
// just made (its state is taken before the program starts and compared
// after it ended), a document by another program since it was read.
#include <sys/stat.h>

#include <string>

namespace zk {

struct FileStamp {
    bool exists = false;
    struct timespec modified {};
    // Which file it is and how long: a save that renames a new file over
    // the old one makes another file, even within one tick of the clock.
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
};

inline FileStamp StampOf(const std::string& path) {
    FileStamp s;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        s.exists = true;
        s.modified = st.st_mtim;
        s.device = st.st_dev;
        s.inode = st.st_ino;
        s.size = st.st_size;
    }
    return s;
}

// Whether two stamps are of the same file, unchanged.
inline bool SameStamp(const FileStamp& a, const FileStamp& b) {
    if (a.exists != b.exists) return false;
    if (!a.exists) return true;
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modified.tv_sec == b.modified.tv_sec &&
           a.modified.tv_nsec == b.modified.tv_nsec;
}

// File times tick in steps of a few milliseconds: a file rewritten within
// the same step as its earlier version would look stale, never the other
// way round, so a result is never claimed that the run did not write.
inline bool WrittenSince(const FileStamp& before, const std::string& path) {
    const FileStamp now = StampOf(path);
    if (!now.exists) return false;
    if (!before.exists) return true;
    return now.modified.tv_sec != before.modified.tv_sec || now.modified.tv_nsec != before.modified.tv_nsec;
}

}  // namespace zk
