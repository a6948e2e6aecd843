// The Output Sections page of the analysis sheet without windows: list
// lines, counts and their "Change", refused entries coming back, the
// layer-interface check with its exact messages, unit labels and context
// help.
#include "app/analysis/pages/cross_section_page.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"
#include "tests/support/page_help.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using S = CCrossSectionPage;
using zk::MsgButtons;
using zk::MsgIcon;
using zk::pages::test::FakeControls;
using zk::pages::test::FakeSite;
using Rows = std::vector<std::vector<std::string>>;

// The caption expected with the messages for refused counts and for text that is no number. The
// interface check's messages carry the same caption, spelled out where they are expected.
constexpr const char* kFramework = "Input error";

// Lists kept in memory by control id, so that a test can read back what the page wrote. SelectRow
// records the row and calls nothing back. A user's choice therefore has to be played by setting
// the row and then telling the page, as the fixture's Select does.
class FakeLists : public zk::pages::ListAccess {
public:
    void SetRows(int id, const Rows& r) override { rows[id] = r; }
    void SetCell(int id, int index, int column, const std::string& text) override {
        // The at() calls throw when the page replaces a line it has not filled in first, so a
        // wrong row or column fails the test instead of growing the list unnoticed.
        rows[id].at(static_cast<std::size_t>(index)).at(static_cast<std::size_t>(column)) = text;
    }
    void SelectRow(int id, int index) override { selected[id] = index; }
    int SelectedRow(int id) const override {
        auto it = selected.find(id);
        // A list whose row was never set answers -1. The lookup uses find because the method is
        // const, and because a default entry of 0 would pass for a chosen first row.
        return it == selected.end() ? -1 : it->second;
    }
    std::vector<std::string> Lines(int id) {
        std::vector<std::string> out;
        // The text of a line is in column 0, and at() throws for a row without columns. An id the
        // page never filled gives an empty result, since rows[id] creates the list.
        for (const auto& r : rows[id]) out.push_back(r.at(0));
        return out;
    }
    std::map<int, Rows> rows;
    std::map<int, int> selected;
};

// --- Output Sections -----------------------------------------------------------

TEST(CrossSectionTexts, ListLinesAndUnitLabels) {
    // The section number is right-aligned in five characters after the word. After the colon come
    // five spaces and the depth with two decimals, padded to at least five characters. So 0 gives
    // six spaces before 0.00, while 123.456 is rounded to 123.46 and makes the line one character
    // longer rather than being cut.
    EXPECT_EQ(S::SectionLine(1, 0.0f), "Section    1:      0.00");
    EXPECT_EQ(S::SectionLine(10, 123.456f), "Section   10:     123.46");
    EXPECT_EQ(S::SectionLine(3, 2.5f), "Section    3:      2.50");
    EXPECT_EQ(S::DepthLabel(false), "Depth (in.)");
    EXPECT_EQ(S::DepthLabel(true), "Depth (mm)");
    EXPECT_EQ(S::RadiusLabel(false), "Radial Distance (in.)");
    EXPECT_EQ(S::RadiusLabel(true), "Radial Distance (mm)");
}

// The page is built but not opened in SetUp, so a test can first put counts, depths and flags into
// its members and then call Open. What is set after Open reaches the controls only through the
// page's own handlers or another Activate.
class CrossSectionTest : public ::testing::Test {
protected:
    // Layers of 3 and 6 in: interfaces at 3 and 9.
    void SetUp() override {
        state.m_layerBottom[0] = 3.0f;
        state.m_layerBottom[1] = 9.0f;
        // With two layers the second bottom, 9, is the bottom boundary and gets a message of its
        // own, while 3 lies between two layers.
        page.m_layerCount = 2;
    }
    // Flags, lists, sheet state and controls are all handed over before Activate, because Activate
    // uses them: it fills the lists and edits, picks the unit labels and wizard buttons, and
    // carries out a pending reset.
    void Open(std::uint32_t flags = 0) {
        page.m_flags = flags;
        page.SetLists(&lists);
        page.SetSheetState(&state);
        page.Attach(&controls, &site);
        page.Activate();
    }
    void Select(int listId, int row) {
        // The row goes into the list before the page is told, since the notification carries only
        // the list's id and not the row.
        lists.selected[listId] = row;
        page.OnListSelection(listId);
    }
    // Sets the count and the first depths together and leaves later places as they were. Give at
    // most ten depths, the largest count the page accepts.
    void SetDepths(std::initializer_list<float> depths) {
        page.m_nH = static_cast<int>(depths.size());
        int i = 0;
        for (float d : depths) page.m_depth[i++] = d;
    }

    S page;
    FakeControls controls;
    FakeSite site;
    FakeLists lists;
    CLayerSheetState state;
    zk::MessageRecorder messages;
};

TEST_F(CrossSectionTest, OpeningClearsUnusedEntriesAndFillsBothLists) {
    SetDepths({1.0f, 2.0f, 4.5f});
    page.m_depth[5] = 7.0f;  // beyond the count: cleared
    page.m_nV = 2;
    page.m_radius[0] = 0.0f;
    page.m_radius[1] = 12.0f;
    // Index 2 is the first place past a count of 2, so the very edge of the clearing is tested
    // here, while the depth at index 5 tests a place farther out.
    page.m_radius[2] = 18.0f;
    Open();
    EXPECT_EQ(page.m_depth[5], 0.0f);
    EXPECT_EQ(page.m_radius[2], 0.0f);
    EXPECT_EQ(
        lists.Lines(S::IDC_H_LIST),
        (std::vector<std::string>{"Section    1:      1.00", "Section    2:      2.00", "Section    3:      4.50"}));
    EXPECT_EQ(lists.Lines(S::IDC_V_LIST),
              (std::vector<std::string>{"Section    1:      0.00", "Section    2:     12.00"}));
    EXPECT_EQ(lists.selected[S::IDC_H_LIST], 0);
    EXPECT_EQ(lists.selected[S::IDC_V_LIST], 0);
    EXPECT_EQ(controls[S::IDC_NH].text, "3");
    EXPECT_EQ(controls[S::IDC_NV].text, "2");
    // The edit shows the value in its shortest form, 1, where the list line shows the same depth
    // as 1.00.
    EXPECT_EQ(controls[S::IDC_DEPTH].text, "1");
    EXPECT_EQ(controls[S::IDC_RADIUS].text, "0");
    // Change is off while the count in the edit is the one in use; editing the count turns it on.
    EXPECT_FALSE(controls[S::IDC_H_CHANGE].enabled);
    EXPECT_FALSE(controls[S::IDC_V_CHANGE].enabled);
    EXPECT_EQ(controls[S::IDC_DEPTH_UNIT].text, "Depth (in.)");
    EXPECT_EQ(controls[S::IDC_RADIUS_UNIT].text, "Radial Distance (in.)");
}

TEST_F(CrossSectionTest, UnitLabelsInSI) {
    Open(kFlagSI);
    EXPECT_EQ(controls[S::IDC_DEPTH_UNIT].text, "Depth (mm)");
    EXPECT_EQ(controls[S::IDC_RADIUS_UNIT].text, "Radial Distance (mm)");
}

TEST_F(CrossSectionTest, ResetFlagLeavesOneSectionAtTheSurface) {
    SetDepths({1.0f, 2.0f, 4.5f});
    state.m_resetFlags = CLayerSheetState::kResetSections | CLayerSheetState::kRemindSections;
    Open();
    EXPECT_EQ(page.m_nH, 1);
    EXPECT_EQ(page.m_depth[0], 0.0f);
    EXPECT_EQ(page.m_depth[1], 0.0f);
    EXPECT_EQ(state.m_resetFlags, CLayerSheetState::kRemindSections) << "only the reset bit is consumed";
    EXPECT_EQ(lists.Lines(S::IDC_H_LIST), (std::vector<std::string>{"Section    1:      0.00"}));
    // Shown again in the same sheet: nothing is reset a second time.
    state.m_resetFlags = CLayerSheetState::kResetSections;
    // The reset bit has been set again, so the count of 2 survives only because the page remembers
    // that it has already carried out a reset, not because the bit is clear.
    page.m_nH = 2;
    page.Activate();
    EXPECT_EQ(page.m_nH, 2);
}

TEST_F(CrossSectionTest, CountsOutsideTheTableAreHeldBeforeIndexing) {
    page.m_nH = 25;  // as a damaged copy could hand it over
    page.m_nV = -3;
    Open();
    // Each count is held to the nearer end of 1 to 10: 25 becomes 10 and -3 becomes 1. The lower
    // end leaves a row to select in each list.
    EXPECT_EQ(page.m_nH, 10);
    EXPECT_EQ(page.m_nV, 1);
    EXPECT_EQ(lists.rows[S::IDC_H_LIST].size(), 10u);
    EXPECT_EQ(lists.rows[S::IDC_V_LIST].size(), 1u);
}

TEST_F(CrossSectionTest, ChangeRefillsAndEntriesComingBackKeepTheirValues) {
    SetDepths({1.0f, 2.0f, 4.5f});
    Open();
    // Row 2 is the third section, which the smaller count is about to remove, so the selection has
    // to move.
    Select(S::IDC_H_LIST, 2);
    controls.Type(S::IDC_NH, "2");
    // Editing the count only enables the button beside it. The count itself is taken when the
    // button is pressed.
    page.OnCountEdited(S::IDC_NH);
    EXPECT_TRUE(controls[S::IDC_H_CHANGE].enabled);
    EXPECT_FALSE(controls[S::IDC_V_CHANGE].enabled);
    page.OnCommand(S::IDC_H_CHANGE);
    EXPECT_EQ(page.m_nH, 2);
    EXPECT_EQ(lists.rows[S::IDC_H_LIST].size(), 2u);
    EXPECT_EQ(page.SelectedHorizontal(), 1) << "the selection is held to the last entry";
    EXPECT_EQ(lists.selected[S::IDC_H_LIST], 1);
    EXPECT_EQ(controls[S::IDC_DEPTH].text, "2");
    EXPECT_FALSE(controls[S::IDC_H_CHANGE].enabled);

    // Lowering the count to 2 did not clear the third depth, so raising it to 4 brings 4.50 back
    // and adds a fourth section at 0. Clearing places beyond the count happens on opening, not on
    // Change.
    controls.Type(S::IDC_NH, "4");
    page.OnCountEdited(S::IDC_NH);
    page.OnCommand(S::IDC_H_CHANGE);
    EXPECT_EQ(lists.Lines(S::IDC_H_LIST),
              (std::vector<std::string>{"Section    1:      1.00", "Section    2:      2.00", "Section    3:      4.50",
                                        "Section    4:      0.00"}));
    messages.Verify();
}

TEST_F(CrossSectionTest, RefusedCountIsNeitherTakenNorUsed) {
    // Numbers outside 1 to 10 and text that is no integer get different messages. The cases run
    // one after another on the same page, so each also starts from what the refusal before it left
    // behind.
    const struct {
        int edit, change;
        const char* typed;
        const char* message;
    } cases[] = {
        {S::IDC_NH, S::IDC_H_CHANGE, "11", "Number of Horizontal Sections: Please enter an integer between 1 and 10."},
        {S::IDC_NH, S::IDC_H_CHANGE, "0", "Number of Horizontal Sections: Please enter an integer between 1 and 10."},
        {S::IDC_NH, S::IDC_H_CHANGE, "two", "Number of Horizontal Sections: Please enter an integer."},
        {S::IDC_NV, S::IDC_V_CHANGE, "11", "Number of Vertical Sections: Please enter an integer between 1 and 10."},
        {S::IDC_NV, S::IDC_V_CHANGE, "-1", "Number of Vertical Sections: Please enter an integer between 1 and 10."},
    };
    SetDepths({1.0f, 2.0f, 4.5f});
    page.m_nV = 2;
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        controls.Type(c.edit, c.typed);
        page.OnCountEdited(c.edit);
        messages.Expect(c.message, kFramework);
        page.OnCommand(c.change);
        messages.Verify();
        EXPECT_EQ(page.m_nH, 3);
        EXPECT_EQ(page.m_nV, 2);
        // The edit goes back to the count in use, which is also why Change is disabled again below
        // although the user had just typed.
        EXPECT_EQ(controls[S::IDC_NH].text, "3");
        EXPECT_EQ(controls[S::IDC_NV].text, "2");
        EXPECT_EQ(lists.rows[S::IDC_H_LIST].size(), 3u);
        EXPECT_EQ(lists.rows[S::IDC_V_LIST].size(), 2u);
        EXPECT_FALSE(controls[c.change].enabled);
    }
}

TEST_F(CrossSectionTest, SelectedEntryIsEditedAndItsLineReplaced) {
    SetDepths({1.0f, 2.0f, 4.5f});
    page.m_nV = 3;
    page.m_radius[1] = 12.0f;
    Open();
    Select(S::IDC_H_LIST, 1);
    EXPECT_EQ(controls[S::IDC_DEPTH].text, "2");
    EXPECT_EQ(controls.focus.back(), S::IDC_DEPTH);
    controls.Type(S::IDC_DEPTH, "5.25");
    // True means the text was accepted: the value is stored in the selected entry and that entry's
    // list line is rewritten.
    EXPECT_TRUE(page.OnFieldLeft(S::IDC_DEPTH));
    EXPECT_EQ(page.m_depth[1], 5.25f);
    EXPECT_EQ(lists.Lines(S::IDC_H_LIST)[1], "Section    2:      5.25");

    Select(S::IDC_V_LIST, 1);
    EXPECT_EQ(controls[S::IDC_RADIUS].text, "12");
    EXPECT_EQ(controls.focus.back(), S::IDC_RADIUS);
    controls.Type(S::IDC_RADIUS, "30");
    EXPECT_TRUE(page.OnFieldLeft(S::IDC_RADIUS));
    EXPECT_EQ(page.m_radius[1], 30.0f);
    EXPECT_EQ(lists.Lines(S::IDC_V_LIST)[1], "Section    2:     30.00");

    // Text that is no number: the framework's message naming the section
    // the edit shows, the value back.
    controls.Type(S::IDC_DEPTH, "deep");
    // The message still names section 2 of the horizontal list although the vertical list was used
    // in between: each list keeps its own selection.
    messages.Expect("Depth of Section 2 (in.): Please enter a number.", kFramework);
    EXPECT_FALSE(page.OnFieldLeft(S::IDC_DEPTH));
    EXPECT_EQ(page.m_depth[1], 5.25f);
    EXPECT_EQ(controls[S::IDC_DEPTH].text, "5.25");
    EXPECT_EQ(lists.Lines(S::IDC_H_LIST)[1], "Section    2:      5.25");
}

// The toolkit may tell of a row chosen before the edit below has lost the
// focus: what was typed there still goes into the entry the edit showed,
// in each list, and a refused text keeps the list on that entry.
TEST_F(CrossSectionTest, ChoosingAnotherRowFirstStoresWhatWasTyped) {
    SetDepths({0.0f, 0.0f});
    page.m_nV = 2;
    Open();
    const struct {
        int list, edit;
        const char* typed;
        // Points into the fixture's page, so it reads the entry as the page has stored it by the
        // time of the check.
        float* entry;
        const char* line;
    } cases[] = {
        {S::IDC_H_LIST, S::IDC_DEPTH, "4.99", &page.m_depth[1], "Section    2:      4.99"},
        {S::IDC_V_LIST, S::IDC_RADIUS, "10", &page.m_radius[1], "Section    2:     10.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Select(c.list, 1);
        controls.Type(c.edit, c.typed);
        Select(c.list, 0);  // no leaving of the edit told first
        // The expected value is parsed from the same text, because 4.99 has no exact float.
        EXPECT_FLOAT_EQ(*c.entry, std::strtof(c.typed, nullptr));
        EXPECT_EQ(lists.Lines(c.list)[1], c.line);
        EXPECT_EQ(lists.selected[c.list], 0);
        EXPECT_EQ(controls[c.edit].text, "0");
        EXPECT_EQ(controls.focus.back(), c.edit);
    }
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();

    // Text that is no number: refused by the name of the entry it was
    // typed for, which the list and the edit show again.
    Select(S::IDC_H_LIST, 1);
    controls.Type(S::IDC_DEPTH, "deep");
    messages.Expect("Depth of Section 2 (in.): Please enter a number.", kFramework);
    Select(S::IDC_H_LIST, 0);
    messages.Verify();
    EXPECT_EQ(page.SelectedHorizontal(), 1);
    // Select had just written row 0 into the fake list, so finding 1 here proves that the page
    // itself put the selection back.
    EXPECT_EQ(lists.selected[S::IDC_H_LIST], 1);
    EXPECT_EQ(controls[S::IDC_DEPTH].text, "4.99");
    EXPECT_EQ(controls.focus.back(), S::IDC_DEPTH);
    EXPECT_FLOAT_EQ(page.m_depth[1], 4.99f);

    // Both entries reach the document.
    CCorvexDocData doc;
    page.StoreTo(doc);
    EXPECT_FLOAT_EQ(doc.m_sectionDepth[1], 4.99f);
    EXPECT_FLOAT_EQ(doc.m_sectionRadius[1], 10.0f);
}

TEST_F(CrossSectionTest, WizardButtonsDependOnTheBoundaryPage) {
    Open(kCorvexFlagBoundaryPage);
    EXPECT_EQ(site.buttons.back(), zk::pages::kWizBack | zk::pages::kWizNext);
    // A second page without the boundary flag is the last of the wizard and offers Finish instead
    // of Next. It gets neither lists nor a sheet state, so Activate has to work without them.
    S last;
    FakeControls c2;
    FakeSite s2;
    last.Attach(&c2, &s2);
    last.Activate();
    EXPECT_EQ(s2.buttons.back(), zk::pages::kWizBack | zk::pages::kWizFinish);
}

TEST_F(CrossSectionTest, SectionOnAnInterfaceIsRefused) {
    // The layers end at 3 and 9. A section at 3 is offered a hundredth to either side, 2.99 or
    // 3.01; one at the bottom boundary is offered only 8.99. The surface at 0 is no interface, and
    // depths below the bottom, such as 9.01 and 20, are accepted.
    const struct {
        std::vector<float> depths;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {{3.0f},
         "Depth of Section 1 (in.): The horizontal section 1 is the boundary between layer 1 and 2.\n\nPlease use  "
         "2.99 or  3.01."},
        {{0.0f, 9.0f},
         "Depth of Section 2 (in.): The horizontal section 2 is the bottom boundary.\n\n\nPlease use  8.99."},
        // The first section in order is the one reported.
        {{9.0f, 3.0f},
         "Depth of Section 1 (in.): The horizontal section 1 is the bottom boundary.\n\n\nPlease use  8.99."},
        {{3.0001f}, nullptr},  // equality only
        {{2.99f, 9.01f, 20.0f}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depths.front());
        // A new page for each case keeps an earlier refusal from touching the next; only the layer
        // table in the sheet state is shared.
        S fresh;
        FakeControls fc;
        FakeSite fs;
        FakeLists fl;
        fresh.m_layerCount = 2;
        fresh.m_nH = static_cast<int>(c.depths.size());
        for (std::size_t i = 0; i < c.depths.size(); ++i) fresh.m_depth[i] = c.depths[i];
        fresh.m_nV = 1;
        fresh.m_radius[0] = 3.0f;  // vertical sections are not tested
        fresh.SetLists(&fl);
        fresh.SetSheetState(&state);
        fresh.Attach(&fc, &fs);
        fresh.Activate();
        if (c.message) {
            // The message is expected twice because leaving the page and pressing Finish each run
            // the check and report it.
            messages.Expect(c.message, "Input error").Expect(c.message, "Input error");
            EXPECT_FALSE(fresh.OnKillActive());
            EXPECT_FALSE(fresh.OnWizardFinish());
            EXPECT_EQ(messages.Last().icon, MsgIcon::Error);
            EXPECT_EQ(messages.Last().buttons, MsgButtons::OK);
            // Empties the record, so that the count of zero after both branches holds for refused
            // cases too.
            messages.Clear();
        } else {
            EXPECT_TRUE(fresh.OnKillActive());
            EXPECT_TRUE(fresh.OnWizardFinish());
        }
        EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
    }
}

TEST_F(CrossSectionTest, LeavingStoresTheTypedDepthBeforeTheCheck) {
    SetDepths({1.0f, 2.0f});
    Open();
    Select(S::IDC_H_LIST, 1);
    controls.Type(S::IDC_DEPTH, "3");
    messages.Expect(
        "Depth of Section 2 (in.): The horizontal section 2 is the boundary between layer 1 and 2.\n\nPlease use  "
        "2.99 or  3.01.",
        "Input error");
    // No leaving of the edit is told here, so OnKillActive has to store the typed 3 itself.
    // Checking first would see the old depth of 2 and let the page go.
    EXPECT_FALSE(page.OnKillActive());
    // The depth stays stored although the page may not be left. Text that is no number is
    // different: there the old value comes back.
    EXPECT_EQ(page.m_depth[1], 3.0f);
    EXPECT_EQ(lists.Lines(S::IDC_H_LIST)[1], "Section    2:      3.00");
}

// The section refused at Finish is the one the depth field shows, with
// the user in it: the correction typed next goes to that section, not to
// the field the user was in (the number of vertical sections).
TEST_F(CrossSectionTest, ARefusedSectionIsShownInTheDepthFieldWithTheFocus) {
    SetDepths({3.0f, 2.0f});
    Open();
    Select(S::IDC_H_LIST, 1);
    // Forgets the focus moves made by opening and selecting, so the comparison below sees only
    // those made by Finish.
    controls.focus.clear();
    messages.Expect(
        "Depth of Section 1 (in.): The horizontal section 1 is the boundary between layer 1 and 2.\n\nPlease use  "
        "2.99 or  3.01.",
        "Input error");
    EXPECT_FALSE(page.OnWizardFinish());
    messages.Verify();
    EXPECT_EQ(lists.selected[S::IDC_H_LIST], 0);
    EXPECT_EQ(controls[S::IDC_DEPTH].text, "3");
    EXPECT_EQ(controls.focus, std::vector<int>{S::IDC_DEPTH});
    controls.Type(S::IDC_DEPTH, "3.4");
    EXPECT_TRUE(page.OnWizardFinish()) << messages.Describe();
    EXPECT_EQ(page.m_depth[0], 3.4f);
    EXPECT_EQ(page.m_depth[1], 2.0f);
    EXPECT_EQ(page.m_nV, 1);
}

TEST_F(CrossSectionTest, InterfacesOfTheLayerPagesStack) {
    // The sheet opened on two layers; the Layer page has since made three
    // (3, 6 and 10 in: interfaces 3, 9 and 19). The test follows its stack.
    CCorvexMaterialData stack;
    stack.m_layerCount = 3;
    stack.m_thickness[0] = 3.0f;
    stack.m_thickness[1] = 6.0f;
    stack.m_thickness[2] = 10.0f;
    SetDepths({9.0f});
    // From here the stack decides, not the page's count of 2 or the shared table. By those, 9
    // would be the bottom boundary; by the stack it lies between layers 2 and 3. The page reads
    // the stack through this pointer, so the stack must outlive its use.
    page.SetLayerStack(&stack);
    Open();
    EXPECT_EQ(page.InterfaceProblem(),
              "The horizontal section 1 is the boundary between layer 2 and 3.\n\nPlease use  8.99 or  9.01.");
    page.m_depth[0] = 19.0f;
    // The suggested depth is padded to five characters, so 18.99 follows a single space where 8.99
    // follows two.
    EXPECT_EQ(page.InterfaceProblem(), "The horizontal section 1 is the bottom boundary.\n\n\nPlease use 18.99.");
    // Without the stack: the document's count and the shared table.
    page.SetLayerStack(nullptr);
    page.m_depth[0] = 9.0f;
    EXPECT_EQ(page.InterfaceProblem(), "The horizontal section 1 is the bottom boundary.\n\n\nPlease use  8.99.");
}

TEST(CrossSectionCopies, DocumentInAndOutWithAPendingReset) {
    CCorvexDocData doc;
    doc.SetDefaults();
    doc.m_flags |= kFlagSI;
    doc.m_nHorizontal = 3;
    doc.m_nVertical = 2;
    // All ten places are filled, beyond both counts, to show that loading copies the whole table:
    // the last radius, 5 x 10 = 50, arrives although only two vertical sections are in use.
    for (int i = 0; i < 10; ++i) {
        doc.m_sectionDepth[i] = 10.0f * static_cast<float>(i + 1);
        doc.m_sectionRadius[i] = 5.0f * static_cast<float>(i + 1);
    }
    CLayerSheetState state;
    S page;
    page.SetSheetState(&state);
    page.LoadFrom(doc);
    EXPECT_EQ(page.m_nH, 3);
    EXPECT_EQ(page.m_nV, 2);
    EXPECT_EQ(page.m_depth[2], 30.0f);
    EXPECT_EQ(page.m_radius[9], 50.0f);
    EXPECT_EQ(page.m_flags, doc.m_flags);
    EXPECT_EQ(page.m_layerCount, doc.m_material.m_layerCount);

    page.m_nH = 4;
    page.m_depth[3] = 44.0f;
    page.m_nV = 1;
    CCorvexDocData out = doc;
    page.StoreTo(out);
    EXPECT_EQ(out.m_nHorizontal, 4);
    EXPECT_EQ(out.m_sectionDepth[3], 44.0f);
    EXPECT_EQ(out.m_nVertical, 1);

    // A thickness changed and the page never shown since: one section at 0.
    state.m_resetFlags = CLayerSheetState::kResetSections;
    // The page was never activated, so the reset is still pending and StoreTo has to carry it out.
    // Otherwise the four depths chosen for the old layers would go into the document.
    page.StoreTo(out);
    EXPECT_EQ(out.m_nHorizontal, 1);
    for (float d : out.m_sectionDepth) EXPECT_EQ(d, 0.0f);
    // The reset concerns depths only. The vertical count and the first radius, 5 x 1 = 5, stay as
    // they were.
    EXPECT_EQ(out.m_nVertical, 1);
    EXPECT_EQ(out.m_sectionRadius[0], 5.0f);
}

// --- help ------------------------------------------------------------------------

TEST(CrossSectionHelp, EveryControlHasItsTopic) {
    S sections;
    zk::test::ExpectEveryControlHasItsTopic(ZELKOR_ANALYSIS_HELP_DIR,
                                            {{&sections, "cross_section.txt", "Output Sections", 135, 10}});
    // By hand: the depth edit, 0x80000000 + 135 x 65536 + 1218 = 0x808704C2.
    EXPECT_EQ(sections.HelpIdOf(1218), 0x808704C2u);
}

}  // namespace
