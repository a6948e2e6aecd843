#pragma once
// Saving without ever leaving a half-written file: the data go to a
// temporary file in the target's own folder, are flushed to disk and then
// renamed over the target. On any failure the old file is untouched and the
// temporary file is removed. A target that is read-only, or that this user
// may not write, is refused rather than replaced.
#include "platform/file_stamp.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace zk {

// Returns true on success; on failure returns false and, when `error` is
// given, a sentence for the user naming the file and the reason.
bool WriteFileAtomically(const std::string& path, const void* data, std::size_t size, std::string* error = nullptr);
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error = nullptr);

// For writers that stream their output (reports, plot files): write to
// Stream(), then Commit(). Destroying the writer without a successful
// Commit() removes the temporary file and leaves the target as it was.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool IsOpen() const;               // false when the temporary could not be made
    const std::string& Error() const;  // why it failed, for the user
    std::FILE* Stream();               // binary mode; write exactly what you mean
    bool Commit();                     // flush, fsync, close, rename
    void Abandon();                    // close and remove the temporary
    // Commit, only while the target is still as `expected` says. The
    // target is locked against other writers that commit this way, from
    // that last look through the rename, so a save another one made
    // meanwhile is always seen. When the target has changed, or another
    // writer holds it longer than kLockWait seconds, nothing is replaced,
    // the temporary is removed, Error() says why, and Changed() or Busy()
    // is true.
    bool CommitIfUnchanged(const FileStamp& expected);
    bool Changed() const { return changed_; }
    bool Busy() const { return busy_; }
    static constexpr int kLockWait = 10;

private:
    std::string path_, tmp_, error_;
    std::FILE* fp_ = nullptr;
    bool done_ = false;
    bool changed_ = false, busy_ = false;
};

// What a save through WriteFileUnlessChanged came to.
enum class SaveOutcome { Saved, Failed, Changed, Busy };
// WriteFileAtomically through CommitIfUnchanged.
SaveOutcome WriteFileUnlessChanged(const std::string& path, const void* data, std::size_t size,
                                   const FileStamp& expected, std::string* error = nullptr);

// Temporary files of this writer are "." + the target's name + "." + six
// letters or digits, beside the target. A save that succeeds removes the
// ones of the same target that a killed writer left: only plain files of
// this user's, unchanged for at least kStaleTemporaryAge seconds and not
// locked by a live writer (each writer locks its own). Returns how many.
constexpr long kStaleTemporaryAge = 10 * 60;
bool IsStaleTemporaryName(const std::string& name, const std::string& target);
int RemoveStaleTemporaries(const std::string& target, long minimumAgeSeconds = kStaleTemporaryAge);

}  // namespace zk
