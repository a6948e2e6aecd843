#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace zk {

namespace {

std::string ParentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A symbolic link is followed, so the file it names is replaced and the
// link itself stays.
std::string ResolveTarget(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char buf[PATH_MAX];
        if (::realpath(path.c_str(), buf)) return buf;
    }
    return path;
}

// The permissions a newly created file would get: those of the file being
// replaced, else 0666 less the umask (read without changing it).
mode_t TargetMode(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    mode_t mask = 022;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, "Umask:", 6) == 0) {
                mask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
                break;
            }
        }
        std::fclose(f);
    }
    return 0666 & ~mask;
}

std::string Reason(const std::string& path, int err) {
    return "Cannot save the file " + path + ": " + std::strerror(err) + ".";
}

void SyncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool IsTempChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

std::string BaseOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool IsStaleTemporaryName(const std::string& name, const std::string& target) {
    const std::string head = "." + BaseOf(target) + ".";
    if (name.size() != head.size() + 6 || name.compare(0, head.size(), head) != 0) return false;
    for (std::size_t i = head.size(); i < name.size(); ++i)
        if (!IsTempChar(name[i])) return false;
    return true;
}

int RemoveStaleTemporaries(const std::string& target, long minimumAgeSeconds) {
    const std::string path = ResolveTarget(target);
    const std::string dir = ParentOf(path);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d))
        if (IsStaleTemporaryName(e->d_name, path)) names.push_back(e->d_name);
    ::closedir(d);
    int removed = 0;
    const std::time_t now = std::time(nullptr);
    for (const std::string& name : names) {
        const std::string full = dir + "/" + name;
        // Only a plain file of this user's, untouched for a while, that no
        // live writer holds locked: what a writer killed mid-save left.
        struct stat st;
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1 ||
            now - st.st_mtime < minimumAgeSeconds)
            continue;
        const int fd = ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat held;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && held.st_dev == st.st_dev &&
            held.st_ino == st.st_ino && ::lstat(full.c_str(), &st) == 0 && held.st_ino == st.st_ino &&
            ::unlink(full.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(ResolveTarget(path)) {
    // Renaming over a file needs only a writable folder; a file its owner
    // made read-only (or one this user may not write) is refused, not
    // replaced. The write bits are asked as well, as root passes access().
    struct stat st;
    if (::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // A folder, a device or a pipe is never replaced by a file.
        error_ = "Cannot save the file " + path + ": it is not a regular file.";
        return;
    }
    if (::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        if ((st.st_mode & 0222) == 0) {
            error_ = "Cannot save the file " + path + ": the file is read-only.";
            return;
        }
        if (::access(path_.c_str(), W_OK) != 0) {
            error_ = Reason(path, errno);
            return;
        }
    }
    const std::string base = path_.substr(path_.rfind('/') == std::string::npos ? 0 : path_.rfind('/') + 1);
    std::string name = ParentOf(path_) + "/." + base + ".XXXXXX";
    std::vector<char> buf(name.begin(), name.end());
    buf.push_back('\0');
    const int fd = ::mkostemp(buf.data(), O_CLOEXEC);
    if (fd < 0) {
        error_ = Reason(path, errno);
        return;
    }
    tmp_ = buf.data();
    // Held while this writer lives: a later save that tidies up temporary
    // files left by killed writers leaves this one alone.
    ::flock(fd, LOCK_EX | LOCK_NB);
    fp_ = ::fdopen(fd, "wb");
    if (!fp_) {
        error_ = Reason(path, errno);
        ::close(fd);
        ::unlink(tmp_.c_str());
        tmp_.clear();
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!done_) Abandon();
}

bool AtomicFileWriter::IsOpen() const { return fp_ != nullptr; }
const std::string& AtomicFileWriter::Error() const { return error_; }
std::FILE* AtomicFileWriter::Stream() { return fp_; }

void AtomicFileWriter::Abandon() {
    if (fp_) {
        std::fclose(fp_);
        fp_ = nullptr;
    }
    if (!tmp_.empty()) {
        ::unlink(tmp_.c_str());
        tmp_.clear();
    }
    done_ = true;
}

namespace {

// Holds the advisory lock on the file at `path` that every writer
// committing through CommitIfUnchanged takes. A writer that renames a new
// file over the one locked leaves its lock on the old one: the lock is
// taken again on the file that is there now.
class TargetLock {
public:
    // False when another writer held it for `seconds`.
    bool Take(const std::string& path, int seconds) {
        const auto deadline = std::time(nullptr) + seconds;
        for (;;) {
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
            if (fd_ < 0) return errno == ENOENT;  // nothing there to lock: nothing to lose
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                struct stat held, now;
                if (::fstat(fd_, &held) == 0 && ::stat(path.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
                    held.st_ino == now.st_ino)
                    return true;
            }
            Release();
            if (std::time(nullptr) > deadline) return false;
            ::usleep(20000);
        }
    }
    void Release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    ~TargetLock() { Release(); }

private:
    int fd_ = -1;
};

}  // namespace

bool AtomicFileWriter::CommitIfUnchanged(const FileStamp& expected) {
    changed_ = busy_ = false;
    TargetLock lock;
    if (!lock.Take(path_, kLockWait)) {
        busy_ = true;
        error_ = "Cannot save the file " + path_ + ": another program is saving it. Try again in a moment.";
        Abandon();
        return false;
    }
    if (!SameStamp(StampOf(path_), expected)) {
        changed_ = true;
        error_ = "The file " + path_ + " was changed by another program while it was being saved here.";
        Abandon();
        return false;
    }
    return Commit();
}

bool AtomicFileWriter::Commit() {
    if (!fp_) {
        if (error_.empty()) error_ = Reason(path_, EBADF);
        Abandon();
        return false;
    }
    int err = 0;
    if (std::ferror(fp_)) err = errno ? errno : EIO;
    if (!err && std::fflush(fp_) != 0) err = errno;
    if (!err && ::fchmod(fileno(fp_), TargetMode(path_)) != 0) err = errno;
    if (!err && ::fsync(fileno(fp_)) != 0) err = errno;
    const int closed = std::fclose(fp_);
    fp_ = nullptr;
    if (!err && closed != 0) err = errno;
    if (!err && std::rename(tmp_.c_str(), path_.c_str()) != 0) err = errno;
    if (err) {
        error_ = Reason(path_, err);
        Abandon();
        return false;
    }
    tmp_.clear();
    done_ = true;
    SyncFolder(ParentOf(path_));
    // A writer killed during an earlier save of this file left its
    // temporary file behind for good: tidied now that this one is saved.
    RemoveStaleTemporaries(path_, kStaleTemporaryAge);
    return true;
}

namespace {

// The bytes written and committed; unless `expected` is null, only while
// the target is as it says.
SaveOutcome Write(const std::string& path, const void* data, std::size_t size, const FileStamp* expected,
                  std::string* error) {
    AtomicFileWriter w(path);
    if (!w.IsOpen()) {
        if (error) *error = w.Error();
        return SaveOutcome::Failed;
    }
    if (size && std::fwrite(data, 1, size, w.Stream()) != size) {
        const int err = errno ? errno : EIO;
        w.Abandon();
        if (error) *error = Reason(path, err);
        return SaveOutcome::Failed;
    }
    if (expected ? w.CommitIfUnchanged(*expected) : w.Commit()) return SaveOutcome::Saved;
    if (error) *error = w.Error();
    return w.Changed() ? SaveOutcome::Changed : w.Busy() ? SaveOutcome::Busy : SaveOutcome::Failed;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, std::string* error) {
    return Write(path, data, size, nullptr, error) == SaveOutcome::Saved;
}

SaveOutcome WriteFileUnlessChanged(const std::string& path, const void* data, std::size_t size,
                                   const FileStamp& expected, std::string* error) {
    return Write(path, data, size, &expected, error);
}

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error) {
    return WriteFileAtomically(path, text.data(), text.size(), error);
}

}  // namespace zk
