#pragma once
// Closing every document at once (File > Exit, the main window's close
// box): every modified document is asked about, in the order they were
// opened, before any of them is closed. A Cancel, or a save that did not
// happen, keeps every document open as it was; only when all answers are
// in do the documents close.
#include "platform/message.h"

#include <vector>

class ClosingDocument {
public:
    virtual ~ClosingDocument() = default;
    virtual bool IsModified() const = 0;
    // "Save changes to ...?" with Yes, No and Cancel.
    virtual zk::MsgResult AskToSave() = 0;
    // Yes: saved to its file (through Save As when it has none); false when
    // that was cancelled or failed.
    virtual bool Save() = 0;
    // No, once every document may close: its changes are dropped, so
    // closing it asks nothing again.
    virtual void DiscardChanges() = 0;
};

// True when every document may close now; the ones answered No have had
// their changes discarded. False at a Cancel or a failed save: nothing is
// discarded and every document stays open (those saved on the way stay
// saved).
bool MayCloseAll(const std::vector<ClosingDocument*>& docs);
