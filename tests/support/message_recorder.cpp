#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

namespace zk {
namespace test {

namespace {

MsgResult FirstButton(MsgButtons b) {
    switch (b) {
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

bool Offers(MsgButtons b, MsgResult r) {
    switch (b) {
        case MsgButtons::OK:
            return r == MsgResult::OK;
        case MsgButtons::OKCancel:
            return r == MsgResult::OK || r == MsgResult::Cancel;
        case MsgButtons::YesNo:
            return r == MsgResult::Yes || r == MsgResult::No;
        case MsgButtons::YesNoCancel:
            return r == MsgResult::Yes || r == MsgResult::No || r == MsgResult::Cancel;
        case MsgButtons::RetryCancel:
            return r == MsgResult::Retry || r == MsgResult::Cancel;
    }
    return false;
}

}  // namespace

const char* ToString(MsgButtons b) {
    switch (b) {
        case MsgButtons::OK:
            return "OK";
        case MsgButtons::OKCancel:
            return "OKCancel";
        case MsgButtons::YesNo:
            return "YesNo";
        case MsgButtons::YesNoCancel:
            return "YesNoCancel";
        case MsgButtons::RetryCancel:
            return "RetryCancel";
    }
    return "?";
}

const char* ToString(MsgIcon i) {
    switch (i) {
        case MsgIcon::None:
            return "None";
        case MsgIcon::Error:
            return "Error";
        case MsgIcon::Warning:
            return "Warning";
        case MsgIcon::Information:
            return "Information";
        case MsgIcon::Question:
            return "Question";
    }
    return "?";
}

const char* ToString(MsgResult r) {
    switch (r) {
        case MsgResult::OK:
            return "OK";
        case MsgResult::Cancel:
            return "Cancel";
        case MsgResult::Yes:
            return "Yes";
        case MsgResult::No:
            return "No";
        case MsgResult::Retry:
            return "Retry";
    }
    return "?";
}

MessageRecorder::MessageRecorder() {
    previous_ = SetMessageHandler([this](const std::string& text, const std::string& title, MsgButtons buttons,
                                         MsgIcon icon) { return Answer(text, title, buttons, icon); });
}

MessageRecorder::~MessageRecorder() {
    SetMessageHandler(std::move(previous_));
    Verify();
}

MessageRecorder& MessageRecorder::Expect(const std::string& text, const std::string& title, MsgResult answer) {
    script_.push_back({text, title, answer, false, false});
    return *this;
}

MessageRecorder& MessageRecorder::ExpectContaining(const std::string& textPart, const std::string& title,
                                                   MsgResult answer) {
    script_.push_back({textPart, title, answer, true, false});
    return *this;
}

MessageRecorder& MessageRecorder::InOrder(bool inOrder) {
    inOrder_ = inOrder;
    return *this;
}

MessageRecorder& MessageRecorder::AllowUnexpected(bool allow) {
    allowUnexpected_ = allow;
    return *this;
}

MsgResult MessageRecorder::Answer(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon) {
    Entry* match = nullptr;
    for (auto& e : script_) {
        if (e.used) continue;
        const bool textOk = e.partial ? text.find(e.text) != std::string::npos : text == e.text;
        if (textOk && e.title == title) {
            match = &e;
            break;
        }
        if (inOrder_) break;  // only the next entry may match
    }
    MsgResult answer = FirstButton(buttons);
    if (match) {
        match->used = true;
        answer = match->answer;
        if (!Offers(buttons, answer))
            ADD_FAILURE() << "Scripted answer " << ToString(answer) << " is not one of the buttons "
                          << ToString(buttons) << " of message \"" << text << "\" [" << title << "]";
    } else if (!allowUnexpected_) {
        ADD_FAILURE() << "Unexpected message \"" << text << "\" titled \"" << title << "\" (" << ToString(buttons)
                      << ", icon " << ToString(icon) << ")\n"
                      << "Messages so far:\n"
                      << Describe();
    }
    log_.push_back({text, title, buttons, icon, answer});
    return answer;
}

const RecordedMessage& MessageRecorder::Last() const {
    static const RecordedMessage none{"", "", MsgButtons::OK, MsgIcon::None, MsgResult::OK};
    if (log_.empty()) {
        ADD_FAILURE() << "No message was shown";
        return none;
    }
    return log_.back();
}

bool MessageRecorder::Saw(const std::string& text, const std::string& title) const {
    for (const auto& m : log_)
        if (m.text == text && m.title == title) return true;
    return false;
}

bool MessageRecorder::SawContaining(const std::string& textPart) const {
    for (const auto& m : log_)
        if (m.text.find(textPart) != std::string::npos) return true;
    return false;
}

void MessageRecorder::Verify() {
    for (const auto& e : script_)
        if (!e.used)
            ADD_FAILURE() << "Expected message " << (e.partial ? "containing " : "") << "\"" << e.text << "\" titled \""
                          << e.title << "\" was never shown.\n"
                          << "Messages shown:\n"
                          << Describe();
    script_.clear();
}

void MessageRecorder::Clear() {
    script_.clear();
    log_.clear();
}

std::string MessageRecorder::Describe() const {
    if (log_.empty()) return "  (none)\n";
    std::string s;
    for (const auto& m : log_)
        s += "  \"" + m.text + "\" [" + m.title + "] " + ToString(m.buttons) + "/" + ToString(m.icon) + " -> " +
             ToString(m.answer) + "\n";
    return s;
}

}  // namespace test
}  // namespace zk
