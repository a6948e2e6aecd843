// The Job Title page without windows: modes, the layer count field, the
// Region list, wizard buttons.
#include "app/core/pages/title_page.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zk::pages::kWizNext;
using zk::pages::test::FakeControls;
using zk::pages::test::FakeSite;

// Runs CTitlePage against fake controls and a fake wizard site, so that its behaviour can be
// checked without a window. A test sets the page's members, then Open picks the mode, attaches the
// fakes and activates the page, which writes the members into the controls. Typing into the
// controls and calling CheckField, OnFieldLeft or OnKillActive brings values back the other way.
// Tests that need a new page for each case, or no controls at all, build their own instead of
// using the fixture's.
class TitlePageTest : public ::testing::Test {
protected:
    // Set the members to be shown before calling this; a later change reaches the controls only
    // through another Activate.
    void Open(int mode) {
        page.SetMode(mode);
        page.Attach(&controls, &site);
        page.Activate();
    }
    CTitlePage page;
    FakeControls controls;
    FakeSite site;
    zk::MessageRecorder messages;  // the page must show none
};

TEST_F(TitlePageTest, StringsGoToTheControlsAndBack) {
    page.m_controlSection = "CS-12";
    page.m_region = "Kirrow";
    page.m_jobNo = "J7";
    page.m_lane = "2";
    page.m_route = "R66";
    page.m_trialNo = "3";
    page.m_description = "first line\r\nsecond line";
    Open(CTitlePage::kStringsOnly);
    EXPECT_EQ(controls.GetText(CTitlePage::IDC_CONTROL_SECTION), "CS-12");
    EXPECT_EQ(controls.GetText(CTitlePage::IDC_REGION), "Kirrow");
    EXPECT_EQ(controls.GetText(CTitlePage::IDC_DESCRIPTION), "first line\r\nsecond line");
    controls.Type(CTitlePage::IDC_REGION, "Somewhere else");  // free text is fine
    controls.Type(CTitlePage::IDC_JOB_NO, "J8");
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.m_region, "Somewhere else");
    EXPECT_EQ(page.m_jobNo, "J8");
    // Nobody typed in the route field, so leaving must read back the same text that activation
    // wrote there.
    EXPECT_EQ(page.m_route, "R66");
}

TEST_F(TitlePageTest, ModeDecidesWhatIsShown) {
    struct Row {
        int mode;
        bool layers, design;
    };
    for (const Row& r : {Row{0, false, false}, Row{1, true, false}, Row{2, false, true}}) {
        // A new page and new controls for each mode, so no visibility left by the previous row can
        // make a check pass.
        CTitlePage p;
        FakeControls c;
        p.m_layers = 4;
        p.m_maxLayers = 6;
        p.SetMode(r.mode);
        // There is no wizard site here, so Activate has to manage without one.
        p.Attach(&c, nullptr);
        p.Activate();
        for (int id : {CTitlePage::IDC_LAYERS_LABEL, CTitlePage::IDC_LAYERS, CTitlePage::IDC_MAX_LAYERS})
            EXPECT_EQ(c[id].shown, r.layers) << "mode " << r.mode << " control " << id;
        for (int id : {CTitlePage::IDC_NEW_DESIGN, CTitlePage::IDC_DORIVIZ_DESIGN})
            EXPECT_EQ(c[id].shown, r.design) << "mode " << r.mode << " control " << id;
        if (r.layers) {
            EXPECT_EQ(c.GetText(CTitlePage::IDC_LAYERS), "4");
            EXPECT_EQ(c.GetText(CTitlePage::IDC_MAX_LAYERS), "(Max. 6)");
        }
    }
}

// A count refused says why, by the field's name, as every other count does;
// the count held comes back and the user is back in the field.
TEST_F(TitlePageTest, LayerCountOutOfRangeIsRefusedByName) {
    page.m_layers = 4;
    page.m_maxLayers = 6;
    Open(CTitlePage::kLayerCount);
    // The refusal messages begin with this name, and their upper bound of 6 comes from
    // m_maxLayers.
    controls.names[CTitlePage::IDC_LAYERS] = "Number of Layers";
    const std::string range = "Number of Layers: Please enter an integer between 1 and 6.";
    const std::string integer = "Number of Layers: Please enter an integer.";
    struct Typed {
        const char* text;
        int held;
        std::string message;  // empty: taken
    };
    // Each entry is typed over what the one before left.
    const Typed typed[] = {
        {"7", 4, range},
        {"4.5", 4, integer},
        {"0", 4, range},
        {"3", 3, ""},
        {"6", 6, ""},
        {"-1", 6, range},
        {"abc", 6, integer},
        {"", 6, integer},
        {"2.5", 6, integer},
        {" 1 ", 1, ""},
        {"99999999999999", 1, range},
    };
    // The rows depend on their order: 4 is held until "3" is taken, and "-1" later falls back to
    // the 6 taken just before it. "2.5" would be in range if cut to 2, so its refusal shows that
    // fractions are not truncated. The fourteen-digit entry must get the range message, not the
    // integer one.
    for (const Typed& t : typed) {
        SCOPED_TRACE(std::string("\"") + t.text + "\"");
        // Read before typing, because afterwards the control holds only the new entry.
        const std::string before = controls.GetText(CTitlePage::IDC_LAYERS);
        controls.Type(CTitlePage::IDC_LAYERS, t.text);
        // Cleared for each row, so the exact comparison below sees only the focus move of this
        // refusal.
        controls.focus.clear();
        if (!t.message.empty()) messages.Expect(t.message, "Input error");
        EXPECT_EQ(page.CheckField(CTitlePage::IDC_LAYERS, before), t.message.empty());
        messages.Verify();
        EXPECT_EQ(page.m_layers, t.held);
        // Holds for accepted entries too: " 1 " is rewritten as "1".
        EXPECT_EQ(controls.GetText(CTitlePage::IDC_LAYERS), std::to_string(t.held));
        if (!t.message.empty()) {
            EXPECT_EQ(controls.focus, std::vector<int>{CTitlePage::IDC_LAYERS});
        }
    }
    // Leaving the page never refuses and does not touch the count.
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.m_layers, 1);
}

TEST_F(TitlePageTest, LayerFieldIsIgnoredOutsideModeOne) {
    page.m_layers = 4;
    page.m_maxLayers = 6;
    Open(CTitlePage::kStringsOnly);
    // 2 lies within 1 to 6, so only the mode can be the reason that the count stays at 4.
    controls.Type(CTitlePage::IDC_LAYERS, "2");
    EXPECT_TRUE(page.OnFieldLeft(CTitlePage::IDC_LAYERS));
    EXPECT_EQ(page.m_layers, 4);
}

TEST_F(TitlePageTest, DesignTypeIsTheRadioGroup) {
    // The value is the button's position in the group: 1 checks the second button, and choosing
    // the first gives 0 on leaving.
    page.m_designType = 1;
    Open(CTitlePage::kDesignType);
    EXPECT_FALSE(controls.GetCheck(CTitlePage::IDC_NEW_DESIGN));
    EXPECT_TRUE(controls.GetCheck(CTitlePage::IDC_DORIVIZ_DESIGN));
    controls.Choose(CTitlePage::IDC_NEW_DESIGN, {CTitlePage::IDC_NEW_DESIGN, CTitlePage::IDC_DORIVIZ_DESIGN});
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.m_designType, 0);
}

TEST_F(TitlePageTest, AsksTheWizardForNextOnlyEachTime) {
    Open(CTitlePage::kStringsOnly);
    page.m_jobNo = "changed while away";
    page.Activate();
    // One request for each activation, and an exact match, so adding kWizBack would fail here.
    EXPECT_EQ(site.buttons, (std::vector<int>{kWizNext, kWizNext}));
    // Showing the page again writes the fields again.
    EXPECT_EQ(controls.GetText(CTitlePage::IDC_JOB_NO), "changed while away");
}

TEST(TitlePage, ConstructorAndRegionList) {
    CTitlePage p;
    EXPECT_EQ(p.GetMode(), 0);
    EXPECT_EQ(p.m_designType, 0);
    EXPECT_EQ(p.m_description, "");
    EXPECT_EQ(p.Caption(), "Job Title");
    EXPECT_EQ(p.DialogId(), 151);
    EXPECT_EQ(CTitlePage::RegionEntries(),
              (std::vector<std::string>{"Haldrin", "Pellard", "Kirrow", "Dravel", "Eskarn", "Lorrim", "Ambrel"}));
    // The same seven names as above in alphabetical order, so a new region changes both
    // expectations.
    EXPECT_EQ(CTitlePage::SortedRegionEntries(),
              (std::vector<std::string>{"Ambrel", "Dravel", "Eskarn", "Haldrin", "Kirrow", "Lorrim", "Pellard"}));
}

// The header's job titles, by the member names the document header uses.
struct Header {
    // Each member has a different value, so two titles swapped in the copying would show.
    std::string m_controlSection = "CS", m_region = "Ambrel", m_jobNo = "J", m_lane = "L", m_route = "R",
                m_trialNo = "T", m_description = "a\r\nb";
};

TEST(TitlePage, JobTitlesCrossOverWithTheHeader) {
    Header in;
    CTitlePage p;
    p.LoadJobTitles(in);
    // Changed between loading and storing, to show that the page's current value is what gets
    // stored.
    p.m_route = "R2";
    // Blanked explicitly, since the default values equal most of the expected ones and would hide
    // a title that was never stored.
    Header out{"", "", "", "", "", "", ""};
    p.StoreJobTitles(out);
    EXPECT_EQ(out.m_controlSection, "CS");
    EXPECT_EQ(out.m_region, "Ambrel");
    EXPECT_EQ(out.m_jobNo, "J");
    EXPECT_EQ(out.m_lane, "L");
    EXPECT_EQ(out.m_route, "R2");
    EXPECT_EQ(out.m_trialNo, "T");
    EXPECT_EQ(out.m_description, "a\r\nb");
}

TEST(TitlePage, WithoutControlsNothingIsRead) {
    CTitlePage p;
    p.m_jobNo = "kept";
    // Nothing was attached, so the read reports failure and must leave the members as they were
    // rather than empty them.
    EXPECT_FALSE(p.UpdateData(true));
    EXPECT_EQ(p.m_jobNo, "kept");
}

}  // namespace
