#pragma once
// What a document knows of its file on disk, so that a save notices when
// another program (another Zelkor, say) has saved the same file since this
// one read or wrote it, instead of silently replacing that work.
#include "platform/file_stamp.h"

#include <string>

namespace zk::disk_text {
constexpr const char* kChangedTitle = "Zelkor";
}  // namespace zk::disk_text

class CDiskFileWatch {
public:
    // The file at `path`, as it is now, is the one the document holds.
    // Taken before a read, so a change during it is noticed later rather
    // than missed.
    void Remember(const std::string& path);
    void Forget();
    // True when `path` is the file remembered and it has been written since
    // (replaced by another file, or changed in place). A file that has gone
    // is no change: saving brings it back. Another path is not watched.
    bool ChangedSince(const std::string& path) const;

private:
    std::string m_path;
    zk::FileStamp m_stamp;
};

// The question before a save replaces such a file.
std::string ChangedOnDiskText(const std::string& path);
// Asks it (Yes, No; warning icon). True when the save may go on: the file
// is not watched, has not changed, or the user said Yes.
bool MaySaveOver(const CDiskFileWatch& watch, const std::string& path);
