// Closing every document at once: each modified one is asked about before
// any closes, and a Cancel anywhere keeps them all as they were.
#include "app/core/logic/close_all.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FakeDoc : ClosingDocument {
    FakeDoc(std::string n, bool m, zk::MsgResult a, bool s = true)
        : name(std::move(n)), modified(m), answer(a), saves(s) {}
    bool IsModified() const override { return modified; }
    zk::MsgResult AskToSave() override {
        (*asked).push_back(name);
        return answer;
    }
    bool Save() override {
        if (saves) modified = false;
        saved = saves;
        return saves;
    }
    void DiscardChanges() override {
        modified = false;
        discarded = true;
    }

    std::string name;
    bool modified;
    zk::MsgResult answer;
    bool saves;
    bool saved = false, discarded = false;
    std::vector<std::string>* asked = nullptr;
};

using R = zk::MsgResult;

}  // namespace

TEST(CloseAll, EveryModifiedDocumentIsAskedBeforeAnyCloses) {
    struct Case {
        const char* name;
        std::vector<FakeDoc> docs;
        bool mayClose;
        std::vector<std::string> asked;
        std::vector<bool> modifiedAfter;  // per document
    };
    const Case cases[] = {
        // The reported case: an unmodified document, then a modified one
        // answered Cancel. Both stay, the second still modified.
        {"unmodified then cancelled", {{"a", false, R::Yes}, {"b", true, R::Cancel}}, false, {"b"}, {false, true}},
        // No at the first, Cancel at the second: the first keeps its changes.
        {"no then cancel", {{"a", true, R::No}, {"b", true, R::Cancel}}, false, {"a", "b"}, {true, true}},
        // A save that does not happen (Save As cancelled) is a Cancel.
        {"save fails", {{"a", true, R::Yes, false}, {"b", true, R::No}}, false, {"a"}, {true, true}},
        // Saved at Yes stays saved when a later one cancels.
        {"yes then cancel", {{"a", true, R::Yes}, {"b", true, R::Cancel}}, false, {"a", "b"}, {false, true}},
        // Every answer in: the ones answered No are dropped, all may close.
        {"all answered",
         {{"a", true, R::No}, {"b", false, R::Cancel}, {"c", true, R::Yes}},
         true,
         {"a", "c"},
         {false, false, false}},
        {"none modified", {{"a", false, R::Cancel}, {"b", false, R::Cancel}}, true, {}, {false, false}},
        {"no documents", {}, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FakeDoc> docs = c.docs;
        std::vector<std::string> asked;
        std::vector<ClosingDocument*> list;
        for (FakeDoc& d : docs) {
            d.asked = &asked;
            list.push_back(&d);
        }
        EXPECT_EQ(MayCloseAll(list), c.mayClose);
        EXPECT_EQ(asked, c.asked);
        for (std::size_t i = 0; i < docs.size(); ++i) {
            EXPECT_EQ(docs[i].modified, c.modifiedAfter[i]) << docs[i].name;
            // Nothing is discarded unless every document may close.
            if (!c.mayClose) {
                EXPECT_FALSE(docs[i].discarded) << docs[i].name;
            }
        }
    }
}
