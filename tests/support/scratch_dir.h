#pragma once
// A scratch folder for one test: made fresh under the temporary folder and
// removed with everything in it when the object goes.
#include <string>
#include <vector>

namespace zk {
namespace test {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return path_; }
    // Path() + "/" + name (no file is made).
    std::string File(const std::string& name) const;
    // Writes `content` to File(name) byte for byte (making sub-folders) and
    // returns its path.
    std::string Write(const std::string& name, const std::string& content) const;
    // Copies the file at `from` to File(name) byte for byte and returns its
    // path; empty when `from` cannot be read.
    std::string CopyIn(const std::string& from, const std::string& name) const;
    // Makes a sub-folder (and its parents) and returns its path.
    std::string MakeDir(const std::string& name) const;
    // The names in the folder (or its sub-folder `sub`), sorted: what a
    // run left there, temporary files included.
    std::vector<std::string> Names(const std::string& sub = std::string()) const;

private:
    std::string path_;
};

// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace test

using test::ScratchDir;

}  // namespace zk
