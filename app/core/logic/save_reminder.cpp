#include "app/core/logic/save_reminder.h"

#include "app/core/logic/zelk_doc_data.h"
#include "platform/message.h"

bool RemindToSave(SaveReminderHost& host, const char* mustSaveFirst, const std::function<bool()>& afterRevert) {
    namespace T = zk::save_text;
    auto mustSave = [mustSaveFirst] {
        zk::MessageBox(mustSaveFirst, T::kErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return false;
    };
    if (host.IsModified()) {
        const zk::MsgResult answer =
            zk::MessageBox(T::kSaveData, T::kReminderTitle, zk::MsgButtons::YesNoCancel, zk::MsgIcon::Question);
        if (answer == zk::MsgResult::Yes) {
            if (!host.SaveDocument()) return false;
        } else if (answer == zk::MsgResult::No) {
            if (host.Data().PathName().empty()) return mustSave();
            if (!host.RevertDocument()) return false;
            if (afterRevert && !afterRevert()) return false;
        } else {
            return false;
        }
    }
    // A new document never changed has no folder for its results either.
    if (host.Data().PathName().empty()) return mustSave();
    return true;
}
