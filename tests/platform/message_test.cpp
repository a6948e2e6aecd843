/*
 * Exercises MessageBox with no handler, with a handler set by hand and with a scripted recorder
 * that answers in place of a user. SetMessageHandler swaps state that outlives the call and
 * returns the previous handler, so the tests that call it keep that value and put it back at the
 * end. Recorder tests first add expected entries, then show boxes, then look at the answers and
 * the log. Entries still unshown are reported by the time the recorder goes out of scope, which is
 * why the failure tests build it inside the checked block.
 */
#include "platform/message.h"

#include "tests/support/message_recorder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace zk {
namespace {

TEST(MessageBox, WithoutHandlerAnswersFirstButton) {
    // An empty handler selects the fallback, which prints to stderr and picks a button itself.
    MessageHandler saved = SetMessageHandler({});
    struct Case {
        MsgButtons buttons;
        MsgResult want;
    };
    for (const Case c : {Case{MsgButtons::OK, MsgResult::OK}, Case{MsgButtons::OKCancel, MsgResult::OK},
                         Case{MsgButtons::YesNo, MsgResult::Yes}, Case{MsgButtons::YesNoCancel, MsgResult::Yes},
                         Case{MsgButtons::RetryCancel, MsgResult::Retry}}) {
        // Capture starts and ends within each pass, so the exact comparison sees one message and
        // not the output of earlier cases.
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBox("text", "Title", c.buttons), c.want);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Title: text\n");
    }
    SetMessageHandler(std::move(saved));
}

TEST(MessageBox, HandlerSeesEverythingAndIsReplaced) {
    std::string seen;
    // No is not the first button of YesNoCancel, so getting it back shows that the handler's
    // answer was used and not the fallback's Yes.
    MessageHandler first = [&](const std::string& text, const std::string& title, MsgButtons b, MsgIcon i) {
        seen = title + "|" + text + "|" + test::ToString(b) + "|" + test::ToString(i);
        return MsgResult::No;
    };
    MessageHandler before = SetMessageHandler(first);
    EXPECT_EQ(MessageBox("Save?", "Zelkor", MsgButtons::YesNoCancel, MsgIcon::Question), MsgResult::No);
    EXPECT_EQ(seen, "Zelkor|Save?|YesNoCancel|Question");
    // The lambda refers to the local string by reference, so it has to be uninstalled before the
    // test returns.
    MessageHandler mine = SetMessageHandler(std::move(before));
    EXPECT_TRUE(static_cast<bool>(mine));
}

TEST(MessageRecorder, AnswersFromScriptAndLogs) {
    MessageRecorder rec;
    // Entries are matched by text and title, not by position: "Overwrite?" is second in the script
    // but shown first, and still gets its Cancel.
    rec.Expect("Save changes?", "Zelkor", MsgResult::No)
        .Expect("Overwrite?", "Zelkor", MsgResult::Cancel)
        .ExpectContaining("cannot be opened", "Error");
    EXPECT_EQ(MessageBox("Overwrite?", "Zelkor", MsgButtons::OKCancel), MsgResult::Cancel);
    EXPECT_EQ(MessageBox("Save changes?", "Zelkor", MsgButtons::YesNoCancel, MsgIcon::Question), MsgResult::No);
    EXPECT_EQ(MessageBox("/x/y.bkd cannot be opened", "Error", MsgButtons::OK, MsgIcon::Error), MsgResult::OK);
    ASSERT_EQ(rec.Count(), 3u);
    // The log follows the order of display, so index 1 is "Save changes?" although it was scripted
    // first.
    EXPECT_EQ(rec.Messages()[1].icon, MsgIcon::Question);
    EXPECT_EQ(rec.Messages()[1].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(rec.Last().text, "/x/y.bkd cannot be opened");
    EXPECT_TRUE(rec.Saw("Overwrite?", "Zelkor"));
    EXPECT_FALSE(rec.Saw("Overwrite?", "Other"));
    EXPECT_TRUE(rec.SawContaining("y.bkd"));
}

TEST(MessageRecorder, EachEntryAnswersOnce) {
    MessageRecorder rec;
    // Identical entries are used up in script order: the first box takes Retry, the second Cancel.
    rec.Expect("Again?", "T", MsgResult::Retry).Expect("Again?", "T", MsgResult::Cancel);
    EXPECT_EQ(MessageBox("Again?", "T", MsgButtons::RetryCancel), MsgResult::Retry);
    EXPECT_EQ(MessageBox("Again?", "T", MsgButtons::RetryCancel), MsgResult::Cancel);
}

TEST(MessageRecorder, FailsOnUnexpectedMessage) {
    // This macro passes only if the block yields exactly one non-fatal failure and its text
    // contains the given part.
    EXPECT_NONFATAL_FAILURE(
        {
            MessageRecorder rec;
            MessageBox("Surprise", "Zelkor");
        },
        "Unexpected message \"Surprise\"");
}

TEST(MessageRecorder, FailsOnWrongTitle) {
    // Tolerating the box titled "Wrong" leaves the unshown entry as the single failure; otherwise
    // there would be two and the macro would reject them.
    EXPECT_NONFATAL_FAILURE(
        {
            MessageRecorder rec;
            rec.AllowUnexpected().Expect("Text", "Right");
            MessageBox("Text", "Wrong");
        },
        "was never shown");
}

TEST(MessageRecorder, FailsOnScriptedMessageNeverShown) {
    EXPECT_NONFATAL_FAILURE(
        {
            MessageRecorder rec;
            rec.Expect("Never", "Zelkor");
        },
        "\"Never\" titled \"Zelkor\" was never shown");
}

TEST(MessageRecorder, FailsOnAnswerNotAmongButtons) {
    // Yes is not offered by OKCancel. The entry must still count as shown, or a second failure
    // would appear.
    EXPECT_NONFATAL_FAILURE(
        {
            MessageRecorder rec;
            rec.Expect("Q", "T", MsgResult::Yes);
            MessageBox("Q", "T", MsgButtons::OKCancel);
        },
        "is not one of the buttons");
}

TEST(MessageRecorder, InOrderRejectsOtherOrder) {
    // "two" arrives while "one" is next, so it passes as an unexpected box without using its
    // entry. "one" then matches, and "two" is left over as the only failure.
    EXPECT_NONFATAL_FAILURE(
        {
            MessageRecorder rec;
            rec.InOrder().AllowUnexpected().Expect("one", "T").Expect("two", "T");
            MessageBox("two", "T");
            MessageBox("one", "T");
        },
        "\"two\" titled \"T\" was never shown");
}

TEST(MessageRecorder, AllowUnexpectedAnswersFirstButton) {
    MessageRecorder rec;
    rec.AllowUnexpected();
    EXPECT_EQ(MessageBox("Any", "T", MsgButtons::YesNo), MsgResult::Yes);
    EXPECT_EQ(rec.Count(), 1u);
}

TEST(MessageRecorder, RestoresPreviousHandler) {
    int calls = 0;
    // Cancel differs from the fallback's OK for OKCancel, so the last box proves this handler is
    // back. The count stays at 1 because "inner" went to the recorder.
    MessageHandler before = SetMessageHandler([&](const std::string&, const std::string&, MsgButtons, MsgIcon) {
        ++calls;
        return MsgResult::Cancel;
    });
    {
        MessageRecorder rec;
        rec.Expect("inner", "T");
        MessageBox("inner", "T");
    }
    EXPECT_EQ(MessageBox("outer", "T", MsgButtons::OKCancel), MsgResult::Cancel);
    EXPECT_EQ(calls, 1);
    SetMessageHandler(std::move(before));
}

}  // namespace
}  // namespace zk
