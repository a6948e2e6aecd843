/*
 * Runs the steps both design views' handlers share, each on the document and host it is given;
 * those that edit the document tell the host afterwards, so the views redraw from the new state.
 */
#include "app/design/commands/design_commands.h"

#include "platform/message.h"

namespace zk::design {

void ShowReport(DesignViewHost& host, const CZelkDocData& doc, const char* ext, const char* failure,
                const char* title) {
    if (!host.ShowTextFile(doc.ResultPath(ext))) zk::MessageBox(failure, title, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

void SwitchDocumentUnits(DesignViewHost& host, CZelkDocData& doc, bool toSI) {
    if (SwitchUnits(doc, toSI)) host.DocumentChanged();
}

void ToggleDocumentFlag(DesignViewHost& host, CZelkDocData& doc, std::uint32_t flag) {
    ToggleFlag(doc, flag);
    host.DocumentChanged();
}

}  // namespace zk::design
