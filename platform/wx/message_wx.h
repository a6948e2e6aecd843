#pragma once
// The programs' message handler: each zk::MessageBox becomes a wx message
// dialog with the matching buttons and icon, parented to the active window.
#include "platform/message.h"

namespace zk {

// Makes wx message dialogs the handler of zk::MessageBox. Call once the
// wxApp exists (in OnInit).
void InstallWxMessageHandler();

// Shows one message as a modal wx dialog and returns the button pressed.
// Must run on the GUI thread; from any other thread the message goes to
// stderr and the first button is returned.
MsgResult ShowWxMessage(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon);

// The wxMessageDialog style for a set of buttons and an icon.
long WxMessageStyle(MsgButtons buttons, MsgIcon icon);
// The button for a dialog's return code (wxID_OK, wxID_YES ...).
MsgResult FromWxResult(int id, MsgButtons buttons);
// The button Escape and the close box press: the one that changes nothing
// (No, or Cancel where there is one; Yes to a question asked by
// AskYesKeepsAsIs).
int EscapeIdOf(MsgButtons buttons);

}  // namespace zk
