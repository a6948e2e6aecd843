/*
 * Reads a text list of names into memory and splits it into cleaned lines; a list that cannot be
 * read gives the same empty result as one without names.
 */
#include "platform/file_list.h"

#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace zk {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// A list is a few hundred names; anything far larger is no list.
constexpr off_t kMaxListBytes = 16 * 1024 * 1024;

}  // namespace

std::vector<std::string> ParseFileList(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // With no final newline, end is text.size() and start becomes one more, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        while (!line.empty() && IsSpace(line.back())) line.pop_back();
        if (!line.empty()) names.push_back(std::move(line));
        start = end + 1;
    }
    return names;
}

std::vector<std::string> ReadFileList(const std::string& path) {
    struct stat st;
    // The check comes before the open because opening a pipe could block.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxListBytes) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseFileList(text.str());
}

}  // namespace zk
