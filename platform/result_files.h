#pragma once
// A run's result files, put in place together. Each is written whole to a
// temporary file beside its target, as a save is (AtomicFileWriter), and
// flushed to disk; no target is replaced before every file is written, so
// a run that fails, or is killed, leaves the files of the last good run as
// they were. Temporary files a killed run left are tidied as a save's are.
#include "platform/atomic_file.h"

#include <memory>
#include <string>
#include <vector>

namespace zk {

class ResultFileSet {
public:
    ResultFileSet() = default;
    ~ResultFileSet();  // without Commit(): every temporary goes, every target stays
    ResultFileSet(const ResultFileSet&) = delete;
    ResultFileSet& operator=(const ResultFileSet&) = delete;

    // Writes `text` as the coming contents of `path`; false, with Error()
    // saying why, when it could not be written in full. Staging the same
    // path again replaces what was staged.
    bool Stage(const std::string& path, const std::string& text);
    // `path` (a regular file only) is removed when the set is put in
    // place: an earlier run's file this run does not write.
    void RemoveOnCommit(const std::string& path);
    bool Staged(const std::string& path) const;
    // Puts every staged file in place and removes the others; false, with
    // Error(), when a file was not written or could not be put in place.
    bool Commit();
    // Drops everything staged; the targets stay as they were.
    void Abandon();
    const std::string& Error() const { return error_; }

private:
    struct Entry {
        std::string path;
        std::unique_ptr<AtomicFileWriter> writer;
    };
    std::vector<Entry> staged_;
    std::vector<std::string> removals_;
    std::string error_;
};

}  // namespace zk
