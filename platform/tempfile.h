#pragma once
// Temporary files: a unique name made by mkstemp in $TMP, else $TMPDIR,
// else /tmp. The owner removes the file; TempFile does it on destruction.
#include <string>

namespace zk {

std::string TempDirectory();

class TempFile {
public:
    TempFile() = default;
    ~TempFile();
    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&& other) noexcept;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Makes an empty file named <prefix>XXXXXX<suffix> in TempDirectory().
    // Returns false and sets `error` when no name could be made.
    bool Create(const std::string& prefix, const std::string& suffix = std::string(), std::string* error = nullptr);
    const std::string& Path() const { return path_; }
    bool Valid() const { return !path_.empty(); }
    void Remove();   // removes the file now
    void Release();  // keeps the file; the caller removes it

private:
    std::string path_;
};

// Writes text as the whole of a scratch file (such as a TempFile), in
// place: the file is this process's own, so nothing needs the atomic
// replace of a user's file. False when it could not be written in full.
bool WriteScratchFile(const std::string& path, const std::string& text);

}  // namespace zk
