#pragma once
// Whether a result file was written by the run just made: its state is
// taken before the program starts and compared after it ended.
#include <sys/stat.h>

#include <string>

namespace zk {

struct FileStamp {
    bool exists = false;
    struct timespec modified {};
};

inline FileStamp StampOf(const std::string& path) {
    FileStamp s;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        s.exists = true;
        s.modified = st.st_mtim;
    }
    return s;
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
