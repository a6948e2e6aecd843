#pragma once
// Names compared regardless of case: library names, the installation's
// file names, a field's name inside a message.
#include <cctype>
#include <string>

namespace zk {

// `s` with its ASCII capitals in lower case; other bytes as they are.
inline std::string AsciiLower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace zk
