/*
 * Passes each message to one shared handler, guarded by a mutex, and prints it to stderr when none
 * is installed. The handler runs on the thread that asked, so a per-thread flag set around the
 * call is enough to tell it that Yes changes nothing.
 */
#include "platform/message.h"

#include <cstdio>
#include <mutex>

namespace zk {

namespace {

std::mutex& HandlerMutex() {
    static std::mutex m;
    return m;
}

MessageHandler& Handler() {
    static MessageHandler h;
    return h;
}

MsgResult FirstButton(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OK:
        case MsgButtons::OKCancel:
            return MsgResult::OK;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgResult::Yes;
        case MsgButtons::RetryCancel:
            return MsgResult::Retry;
    }
    return MsgResult::OK;
}

thread_local bool g_yesKeepsAsIs = false;

}  // namespace

MsgResult AskYesKeepsAsIs(const std::string& text, const std::string& title, MsgIcon icon) {
    // The old value is saved before the constructor body sets the flag and is put back on return
    // or exception, so a nested question leaves the outer one's state intact.
    struct Scope {
        bool was = g_yesKeepsAsIs;
        Scope() { g_yesKeepsAsIs = true; }
        ~Scope() { g_yesKeepsAsIs = was; }
    } scope;
    return MessageBox(text, title, MsgButtons::YesNo, icon);
}

bool YesKeepsAsIs() { return g_yesKeepsAsIs; }

MsgResult MessageBox(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon) {
    // A copy, so that a SetMessageHandler() call during the dialog cannot destroy the function
    // being run.
    MessageHandler h;
    {
        std::lock_guard<std::mutex> lock(HandlerMutex());
        h = Handler();
    }
    // The handler is called outside the lock: a dialog may run an event
    // loop that shows further messages.
    if (h) return h(text, title, buttons, icon);
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    return FirstButton(buttons);
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    std::lock_guard<std::mutex> lock(HandlerMutex());
    MessageHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

}  // namespace zk
