#pragma once
// The reminder of every command that runs on the document as it is on disk:
// a modified document is saved (Yes) or re-read from its file (No) first,
// and a document with no file is refused, since its results would have no
// folder.
#include <functional>

class CZelkDocData;

namespace zk::save_text {
constexpr const char* kReminderTitle = "Reminder";
constexpr const char* kSaveData = "Save data?\nClick No to discard modified data.";
constexpr const char* kErrorTitle = "Error";
}  // namespace zk::save_text

// What the reminder needs from the document and its windows. A command's
// own host derives from it and narrows Data() to its kind.
class SaveReminderHost {
public:
    virtual ~SaveReminderHost() = default;
    // The document's data; fetched again after a revert, which may replace it.
    virtual CZelkDocData& Data() = 0;
    virtual bool IsModified() const = 0;
    virtual void SetModified() = 0;
    // Yes at the reminder: save to the document's path, through the Save As
    // dialog when it has none. False when that was cancelled or failed.
    virtual bool SaveDocument() = 0;
    // No at the reminder on a document with a file: re-open it from the
    // file (changes dropped) and initialise the view again. False on failure.
    virtual bool RevertDocument() = 0;
};

// True when the command may go on with the document on disk. False after
// Cancel, a failed save or re-read, or the mustSaveFirst message ("Error")
// for a document without a file. afterRevert checks the values re-read
// from the file (it shows its own message and returns false to stop).
bool RemindToSave(SaveReminderHost& host, const char* mustSaveFirst,
                  const std::function<bool()>& afterRevert = nullptr);
