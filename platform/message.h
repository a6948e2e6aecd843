#pragma once
// Every message the programs show goes through MessageBox, so the text and
// title are the system's own and tests can see and answer each one. The
// programs install a handler that shows a real dialog; tests install a
// recorder (tests/support/message_recorder.h).
#include <functional>
#include <string>

namespace zk {

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Error, Warning, Information, Question };
enum class MsgResult { OK, Cancel, Yes, No, Retry };

// The title of every message about something that failed while running
// (a program, a library, a file the run needed).
inline constexpr const char* kRunTimeError = "Run time error";

using MessageHandler =
    std::function<MsgResult(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon)>;

// Shows the message through the current handler and returns the button
// pressed. Without a handler the message goes to stderr and the first
// button of the set is returned.
MsgResult MessageBox(const std::string& text, const std::string& title, MsgButtons buttons = MsgButtons::OK,
                     MsgIcon icon = MsgIcon::None);

// A Yes/No question whose Yes is the answer that changes nothing ("Would you
// like to modify thicknesses?": Yes goes back to them). Escape and the close
// box answer Yes here, where they answer No to any other Yes/No question.
MsgResult AskYesKeepsAsIs(const std::string& text, const std::string& title, MsgIcon icon = MsgIcon::Question);

// True while such a question is being asked (for the handler that shows it).
bool YesKeepsAsIs();

// Installs a handler and returns the one it replaces (may be empty).
MessageHandler SetMessageHandler(MessageHandler handler);

}  // namespace zk
