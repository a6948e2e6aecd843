#pragma once
// Path pieces the documents and views use. A path's folder separator is '/'.
#include <string>

namespace zk::paths {

// Everything before the last '/' ("" when there is none).
std::string DirectoryOf(const std::string& path);
// Everything after the last '/' (the whole path when there is none).
std::string FileNameOf(const std::string& path);
// The file name without its last extension: "a.b.bkd" gives "a.b"; a name
// without a dot is its own base name; a leading dot alone ("" + ".bkd")
// is not an extension.
std::string BaseNameOf(const std::string& path);

}  // namespace zk::paths
