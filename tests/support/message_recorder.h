#pragma once
// A stand-in for the message box in tests. While it lives, every
// zk::MessageBox call is logged and answered from a script; a message that
// was not scripted, or a scripted message that never came, fails the test.
//
//   zk::test::MessageRecorder messages;
//   messages.Expect("Save changes?", "Zelkor", zk::MsgResult::No);
//   doc.Close();
//   EXPECT_EQ(messages.Count(), 1u);
#include "platform/message.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zk {
namespace test {

struct RecordedMessage {
    std::string text;
    std::string title;
    MsgButtons buttons;
    MsgIcon icon;
    MsgResult answer;  // what the recorder answered
};

class MessageRecorder {
public:
    // Installs the recorder as the message handler; the previous handler
    // comes back when the recorder is destroyed.
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Scripts one message: the first time a message with exactly this text
    // and title is shown it is answered with `answer`. Each entry is used
    // once; add it again for a message shown twice. Entries may be met in
    // any order unless InOrder() was called.
    MessageRecorder& Expect(const std::string& text, const std::string& title, MsgResult answer = MsgResult::OK);
    // As Expect, but the text need only contain `textPart` (for messages
    // that carry a path or a number the test does not fix).
    MessageRecorder& ExpectContaining(const std::string& textPart, const std::string& title,
                                      MsgResult answer = MsgResult::OK);
    // Scripted entries must then be met in the order they were added.
    MessageRecorder& InOrder(bool inOrder = true);
    // Messages nobody scripted are then answered with the first button of
    // their set instead of failing the test (they are still logged).
    MessageRecorder& AllowUnexpected(bool allow = true);

    // Every message shown so far, in order.
    const std::vector<RecordedMessage>& Messages() const { return log_; }
    std::size_t Count() const { return log_.size(); }
    const RecordedMessage& Last() const;
    // True when a message with this text and title was shown.
    bool Saw(const std::string& text, const std::string& title) const;
    bool SawContaining(const std::string& textPart) const;

    // Fails the test for every scripted entry not yet met, then forgets them.
    // The destructor does the same.
    void Verify();
    // Forgets the log and the script without checking.
    void Clear();

    // The log as readable text, for failure messages.
    std::string Describe() const;

private:
    struct Entry {
        std::string text, title;
        MsgResult answer;
        bool partial;
        bool used;
    };
    MsgResult Answer(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon);

    MessageHandler previous_;
    std::vector<Entry> script_;
    std::vector<RecordedMessage> log_;
    bool inOrder_ = false;
    bool allowUnexpected_ = false;
};

const char* ToString(MsgButtons b);
const char* ToString(MsgIcon i);
const char* ToString(MsgResult r);

}  // namespace test

using test::MessageRecorder;

}  // namespace zk
