/*
 * Keeps the stamp of a document's file and compares it with a fresh one before a save, asking the
 * user only when the two differ.
 */
#include "app/core/logic/disk_watch.h"

#include "platform/message.h"

void CDiskFileWatch::Remember(const std::string& path) {
    m_path = path;
    m_stamp = zk::StampOf(path);
}

void CDiskFileWatch::Forget() {
    m_path.clear();
    m_stamp = zk::FileStamp();
}

bool CDiskFileWatch::ChangedSince(const std::string& path) const {
    // After Forget `m_path` is empty and would equal an empty `path`, so a document without a path
    // is turned away first.
    if (path.empty() || path != m_path || !m_stamp.exists) return false;
    const zk::FileStamp now = zk::StampOf(path);
    return now.exists && !zk::SameStamp(now, m_stamp);
}

std::string ChangedOnDiskText(const std::string& path) {
    return "The file " + path +
           " has been changed by another program since it was opened or last saved here.\n"
           "Save anyway and replace those changes?";
}

bool MaySaveOver(const CDiskFileWatch& watch, const std::string& path) {
    if (!watch.ChangedSince(path)) return true;
    return zk::MessageBox(ChangedOnDiskText(path), zk::disk_text::kChangedTitle, zk::MsgButtons::YesNo,
                          zk::MsgIcon::Warning) == zk::MsgResult::Yes;
}
