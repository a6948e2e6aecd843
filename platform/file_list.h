#pragma once
// The lists of an installation's files: files.dat names the files delivered,
// one a line, relative to the folder that holds it; files.log, in the
// installation folder, the files installed and the plug-ins registered
// since. The installer writes them; the FWD type registration reads them so
// that a plug-in never takes the name of a file of the installation.
#include <string>
#include <vector>

namespace zk {

inline constexpr const char* kFileListName = "files.dat";
inline constexpr const char* kFileLogName = "files.log";

// One name a line after trailing white space is removed; empty lines are
// dropped. CRLF and LF both work (the CR is trailing white space).
std::vector<std::string> ParseFileList(const std::string& text);

// The names of the list file at `path`; none when it is not a regular file
// or cannot be read.
std::vector<std::string> ReadFileList(const std::string& path);

}  // namespace zk
