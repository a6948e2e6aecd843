#include "platform/result_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zk {

ResultFileSet::~ResultFileSet() { Abandon(); }

bool ResultFileSet::Stage(const std::string& path, const std::string& text) {
    if (!error_.empty()) return false;  // the set is no result any more
    staged_.erase(std::remove_if(staged_.begin(), staged_.end(), [&](const Entry& e) { return e.path == path; }),
                  staged_.end());
    removals_.erase(std::remove(removals_.begin(), removals_.end(), path), removals_.end());
    auto writer = std::make_unique<AtomicFileWriter>(path);
    if (!writer->IsOpen()) {
        error_ = writer->Error();
        return false;
    }
    std::FILE* f = writer->Stream();
    errno = 0;
    // On disk now, so that putting the set in place is only renaming: a
    // full disk shows here, before any target is replaced.
    if ((!text.empty() && std::fwrite(text.data(), 1, text.size(), f) != text.size()) || std::fflush(f) != 0 ||
        ::fsync(fileno(f)) != 0) {
        error_ = "Cannot save the file " + path + ": " + std::strerror(errno ? errno : EIO) + ".";
        writer->Abandon();
        return false;
    }
    staged_.push_back({path, std::move(writer)});
    return true;
}

void ResultFileSet::RemoveOnCommit(const std::string& path) {
    if (Staged(path)) return;
    if (std::find(removals_.begin(), removals_.end(), path) == removals_.end()) removals_.push_back(path);
}

bool ResultFileSet::Staged(const std::string& path) const {
    return std::any_of(staged_.begin(), staged_.end(), [&](const Entry& e) { return e.path == path; });
}

bool ResultFileSet::Commit() {
    if (!error_.empty()) {
        Abandon();
        return false;
    }
    for (Entry& e : staged_) {
        if (!e.writer->Commit()) {
            error_ = e.writer->Error();
            Abandon();
            return false;
        }
    }
    staged_.clear();
    for (const std::string& path : removals_) {
        // Files only: a folder or a device of that name is nobody's result.
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
    removals_.clear();
    return true;
}

void ResultFileSet::Abandon() {
    for (Entry& e : staged_) e.writer->Abandon();
    staged_.clear();
    removals_.clear();
}

}  // namespace zk
