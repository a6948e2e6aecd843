#pragma once
// What is at a path, asked without opening it: opening a pipe would wait
// for a writer.
#include <sys/stat.h>

#include <string>

namespace zk {

// A regular file, or a link to one.
inline bool IsRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Anything at all, a link that leads nowhere included.
inline bool PathExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace zk
