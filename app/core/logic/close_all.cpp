#include "app/core/logic/close_all.h"

bool MayCloseAll(const std::vector<ClosingDocument*>& docs) {
    // Closing the ones already answered before the next question would
    // leave a Cancel at a later document with those windows gone.
    std::vector<ClosingDocument*> discard;
    for (ClosingDocument* doc : docs) {
        if (!doc || !doc->IsModified()) continue;
        switch (doc->AskToSave()) {
            case zk::MsgResult::Yes:
                if (!doc->Save()) return false;
                break;
            case zk::MsgResult::No:
                discard.push_back(doc);
                break;
            default:
                return false;
        }
    }
    for (ClosingDocument* doc : discard) doc->DiscardChanges();
    return true;
}
