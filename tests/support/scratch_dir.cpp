#include "tests/support/scratch_dir.h"

#include "platform/tempfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace zk {
namespace test {

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    const std::string base = TempDirectory();
    std::string tmpl = base + "/zelkor-test-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) {
        ADD_FAILURE() << "Cannot make a scratch folder under " << base;
        return;
    }
    path_ = buf.data();
}

ScratchDir::~ScratchDir() {
    if (path_.empty()) return;
    std::error_code ec;
    // Folders a test made read-only must still go.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
}

std::string ScratchDir::File(const std::string& name) const { return path_ + "/" + name; }

std::vector<std::string> ScratchDir::Names(const std::string& sub) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::directory_iterator(sub.empty() ? path_ : File(sub), ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ScratchDir::Write(const std::string& name, const std::string& content) const {
    const std::string p = File(name);
    std::error_code ec;
    fs::create_directories(fs::path(p).parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) ADD_FAILURE() << "Cannot write " << p;
    return p;
}

std::string ScratchDir::CopyIn(const std::string& from, const std::string& name) const {
    std::ifstream in(from, std::ios::binary);
    if (!in) return std::string();
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Write(name, bytes.str());
}

std::string ScratchDir::MakeDir(const std::string& name) const {
    const std::string p = File(name);
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec) ADD_FAILURE() << "Cannot make " << p << ": " << ec.message();
    return p;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string();
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

}  // namespace test
}  // namespace zk
