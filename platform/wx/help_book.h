#pragma once
// The help books (zelkor.htb, install.htb) are zip archives; the pop-up
// texts are files inside them. The program registers wx's archive file
// system handler once at start-up.
#include <string>

namespace zk {

// The bytes of `member` ("text/option.txt") inside the book at `bookPath`;
// empty when the book or the member cannot be read.
std::string ReadHelpBookFile(const std::string& bookPath, const std::string& member);

}  // namespace zk
