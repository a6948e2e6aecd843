// A field the user leaves is checked by the host through the page model:
// first as the exchange reads it (a number where a number goes, the range
// written after it), then by the page's own check. Whatever refuses it,
// the message names the field and is one kind of box, what was there
// before comes back, and the user is back in the field.
#include "app/core/pages/exchange.h"
#include "app/core/pages/field_messages.h"
#include "app/core/pages/number_text.h"
#include "app/core/pages/page_model.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

using namespace zk::pages;
using zk::pages::test::FakeControls;

TEST(FieldNames, AMessageIsLedByTheFieldsNameUnlessItNamesItAlready) {
    struct Case {
        const char* name;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"Wheel Load (lb.)", "Please enter a number.", "Wheel Load (lb.): Please enter a number."},
        {"Layer 2, Thickness (inches)", "Thickness must be greater than 0.",
         "Layer 2, Thickness (inches): Thickness must be greater than 0."},
        // Named already, in other case and without the unit.
        {"Location of Lateral Boundary", "Location of lateral boundary must be between 10 and 50.",
         "Location of lateral boundary must be between 10 and 50."},
        {"Wheel Load (lb.)", "Invalid Wheel Load.\n", "Invalid Wheel Load.\n"},
        {"Number of Data Sets", "Max. number of data sets is 10.", "Max. number of data sets is 10."},
        // No name known: the text as it stands.
        {"", "Please enter a number.", "Please enter a number."},
    };
    for (const Case& c : cases) EXPECT_EQ(NameField(c.name, c.text), c.shown) << c.name;
}

// A field is named from the labels its page shows about it.
TEST(FieldNames, ANameIsMadeFromTheLabelsAboutTheField) {
    struct Case {
        FieldLabels labels;
        const char* name;
    };
    const Case cases[] = {
        // A row: the label before, a unit after.
        {{"Wheel Load:", "", "", "(lb.)", ""}, "Wheel Load (lb.)"},
        {{"Allowable Fatigue Damage:", "", "", "(%)", ""}, "Allowable Fatigue Damage (%)"},
        // What follows that is no unit (a button, a spin) is left out.
        {{"Number of Layers:", "", "", "Change", ""}, "Number of Layers"},
        {{"&Route:", "", "", "", ""}, "Route"},
        {{"Rock && Roll:", "", "", "", ""}, "Rock & Roll"},
        // A table: row then column; numbered rows under their heading.
        {{"2", "Thickness\n(inches)", "Layer", "", ""}, "Layer 2, Thickness (inches)"},
        {{"Surface", "Modulus\n(psi)", "", "", ""}, "Surface, Modulus (psi)"},
        {{"AC - Surface", "Drain.\nCoeff.", "Layers", "", ""}, "AC - Surface, Drain. Coeff."},
        // A heading that is only a unit heads no column of its own.
        {{"Load", "(lbs)", "", "", ""}, "Load"},
        // Like fields in two groups.
        {{"Number:", "", "", "", "Horizontal Sections"}, "Horizontal Sections, Number"},
        // Nothing names it.
        {{"", "", "", "(psi)", "Rigid Layer"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FieldNameFrom(c.labels), c.name) << c.name;
    EXPECT_EQ(CleanLabel("  Modify\n  Depth :: "), "Modify Depth");
}

TEST(SpinValue, FollowsTheEditsNumberWithinTheRange) {
    struct Case {
        const char* text;
        int value;
    };
    // Range 1..10, the spin held 4 before.
    const Case cases[] = {
        {"7", 7}, {" 3 ", 3}, {"1", 1}, {"10", 10}, {"0", 1}, {"-5", 1}, {"15", 10}, {"", 4}, {"abc", 4}, {"2.5", 4},
    };
    for (const Case& c : cases) EXPECT_EQ(SpinValueFor(c.text, 1, 10, 4), c.value) << '"' << c.text << '"';
}

// A field or grid cell holds a number only when its whole text is one,
// blanks around allowed; the slips people make ("390k" for 390000, a comma
// for the decimal point, a stray key after the number) are refused by
// name, whichever kind of field they are typed in, and nothing is stored.
// A comma is no decimal mark under a comma locale either.
TEST(NumberTextExchange, OnlyAWholeNumberIsTaken) {
    struct Case {
        const char* typed;
        bool taken;
    };
    const Case cases[] = {
        {"12.5", true},
        {" 12.5\t", true},
        {"-3", true},
        {".5", true},
        {"5.", true},
        {"+2e6", true},
        {"2500000", true},
        {"390k", false},
        {"13,5", false},
        {"19x", false},
        {"1919574x", false},
        {"2e6e", false},
        {"0.4x", false},
        {"9k", false},
        {"1e", false},
        {"12 5", false},
        {"2500000.6 ESAL", false},
        {"abc", false},
        {"x12", false},
        {"-", false},
        {".", false},
        {"e5", false},
        {"0x10", false},
        {"inf", false},
        {"nan", false},
    };
    const char* saved = std::setlocale(LC_ALL, nullptr);
    const std::string restore = saved ? saved : "C";
    const char* locales[] = {"C", "de_DE.UTF-8", "de_DE.utf8"};
    for (const char* locale : locales) {
        if (!std::setlocale(LC_ALL, locale)) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + " \"" + c.typed + "\"");
            FakeControls controls;
            controls.names = {{7, "Layer 2, Modulus (psi)"}, {8, "Wheel Load (lb.)"}, {9, "Poisson's Ratio"}};
            // A number text (a grid cell), a float field, a double field.
            CNumberText modulus;
            modulus.Text() = "30000";
            float load = 9000;
            double poisson = 0.35;
            for (int id : {7, 8, 9}) controls.Type(id, c.typed);
            for (int id : {7, 8, 9}) {
                zk::MessageRecorder messages;
                if (!c.taken) messages.Expect(controls.names[id] + ": Please enter a number.", kInputErrorTitle);
                controls.focus.clear();
                DataExchange dx(controls, true);
                if (id == 7) dx.Text(7, modulus);
                if (id == 8) dx.Text(8, load);
                if (id == 9) dx.Text(9, poisson);
                EXPECT_EQ(dx.Failed(), !c.taken) << id;
                EXPECT_EQ(messages.Count(), c.taken ? 0u : 1u) << id;
                if (!c.taken) {
                    EXPECT_EQ(controls.focus, std::vector<int>{id});
                }
            }
            EXPECT_EQ(modulus.Text(), c.taken ? c.typed : "30000");
            if (!c.taken) {
                EXPECT_EQ(load, 9000.0f);
                EXPECT_EQ(poisson, 0.35);
            }
        }
    }
    std::setlocale(LC_ALL, restore.c_str());
}

// Blank is no number yet: pages tell of it in their own words.
TEST(NumberTextExchange, ABlankCellIsLeftToThePage) {
    for (const char* typed : {"", "  "}) {
        FakeControls controls;
        zk::MessageRecorder messages;
        CNumberText esal;
        esal.Text() = "1000";
        controls.Type(7, typed);
        DataExchange dx(controls, true);
        dx.Text(7, esal);
        EXPECT_FALSE(dx.Failed());
        EXPECT_EQ(esal.Text(), typed);
    }
}

// A small page: a name, a load with no range, a damage between 10 and 90,
// a count between 1 and 6; its own check of the load refuses 0 in its own
// words (or asks a question when told to).
class SmallPage : public PageModel {
public:
    enum { IDC_NAME = 1, IDC_LOAD = 2, IDC_DAMAGE = 3, IDC_COUNT = 4 };
    std::string Caption() const override { return "Small"; }
    int DialogId() const override { return 1; }
    std::string TopicFile() const override { return "small.txt"; }
    const zk::help::IdPair* HelpTable() const override {
        static const zk::help::IdPair none[] = {{0, 0}};
        return none;
    }
    bool OnFieldLeft(int id) override {
        ++fieldChecks;
        if (id != IDC_LOAD) return true;
        const float before = load;
        if (!UpdateData(true)) return false;
        if (ask) zk::MessageBox("Use the new load?", "Question", zk::MsgButtons::YesNo, zk::MsgIcon::Question);
        if (load > 0) return true;
        zk::MessageBox(message, "Warning", zk::MsgButtons::OK, zk::MsgIcon::Warning);
        load = before;
        UpdateData(false);
        return false;
    }

    // A check of the whole page refusing several fields.
    bool RefuseAll(const FieldProblems& problems) { return Refuse(problems); }

    std::string name = "A";
    float load = 9000;
    float damage = 50;
    int count = 3;
    int fieldChecks = 0;
    bool ask = false;
    std::string message = "Must be above 0.";

protected:
    void DoDataExchange(DataExchange& dx) override {
        dx.Text(IDC_NAME, name);
        dx.Text(IDC_LOAD, load);
        dx.Text(IDC_DAMAGE, damage);
        dx.MinMax(damage, 10.0f, 90.0f);
        dx.Text(IDC_COUNT, count);
        dx.MinMax(count, 1, 6);
    }
};

class FieldCheck : public ::testing::Test {
protected:
    void SetUp() override {
        controls.names = {{SmallPage::IDC_NAME, "Name"},
                          {SmallPage::IDC_LOAD, "Wheel Load (lb.)"},
                          {SmallPage::IDC_DAMAGE, "Allowable Fatigue Damage (%)"},
                          {SmallPage::IDC_COUNT, "Number of Layers"}};
        page.Attach(&controls, nullptr);
        page.Activate();
        controls.focus.clear();
    }
    // Typed over what the field shows, then left.
    bool Leave(int id, const std::string& typed) {
        const std::string before = controls.GetText(id);
        controls.Type(id, typed);
        return page.CheckField(id, before);
    }
    FakeControls controls;
    SmallPage page;
    zk::MessageRecorder messages;
};

// Decimals are checked on leaving as whole numbers are: letters and a
// value out of range are refused at once, each named, the old text back,
// the focus back in the field, and the page's own check not reached.
TEST_F(FieldCheck, TheFieldsOwnTestRunsOnLeavingItForEveryKindOfNumber) {
    struct Case {
        int id;
        const char* typed;
        const char* message;
        const char* shownAfter;
    };
    const Case cases[] = {
        {SmallPage::IDC_LOAD, "heavy", "Wheel Load (lb.): Please enter a number.", "9000"},
        {SmallPage::IDC_DAMAGE, "95", "Allowable Fatigue Damage (%): Please enter a number between 10 and 90.", "50"},
        {SmallPage::IDC_DAMAGE, "9.5", "Allowable Fatigue Damage (%): Please enter a number between 10 and 90.", "50"},
        {SmallPage::IDC_DAMAGE, "1e", "Allowable Fatigue Damage (%): Please enter a number.", "50"},
        {SmallPage::IDC_COUNT, "7", "Number of Layers: Please enter an integer between 1 and 6.", "3"},
        {SmallPage::IDC_COUNT, "2.5", "Number of Layers: Please enter an integer.", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.Clear();
        controls.focus.clear();
        const int checksBefore = page.fieldChecks;
        messages.Expect(c.message, "Input error");
        EXPECT_FALSE(Leave(c.id, c.typed));
        messages.Verify();
        ASSERT_EQ(messages.Count(), 1u) << messages.Describe();
        EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
        EXPECT_EQ(controls.GetText(c.id), c.shownAfter);
        ASSERT_FALSE(controls.focus.empty());
        EXPECT_EQ(controls.focus.back(), c.id);
        EXPECT_EQ(page.fieldChecks, checksBefore) << "the page's check is not reached";
    }
    // Nothing of what was refused reached the page's fields.
    EXPECT_EQ(page.load, 9000.0f);
    EXPECT_EQ(page.damage, 50.0f);
    EXPECT_EQ(page.count, 3);
}

// A field's check reads that field alone: another field's mistake is not
// its business, and nothing is written into the page.
TEST_F(FieldCheck, AFieldsTestLooksAtThatFieldAlone) {
    controls.Type(SmallPage::IDC_COUNT, "99");
    EXPECT_TRUE(Leave(SmallPage::IDC_DAMAGE, "20"));
    EXPECT_EQ(messages.Count(), 0u) << messages.Describe();
    EXPECT_EQ(page.damage, 50.0f) << "a one-field check writes nothing";
    EXPECT_EQ(page.count, 3);
    EXPECT_EQ(page.fieldChecks, 1);
}

// The page's own refusal: named, one kind of box, the focus back in the
// field; a refusal that names the field already is left in its words; a
// question is shown as the page asks it.
TEST_F(FieldCheck, ThePagesOwnMessagesNameTheFieldInOneKindOfBox) {
    messages.Expect("Wheel Load (lb.): Must be above 0.", "Input error");
    EXPECT_FALSE(Leave(SmallPage::IDC_LOAD, "0"));
    messages.Verify();
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
    EXPECT_EQ(controls.GetText(SmallPage::IDC_LOAD), "9000");
    ASSERT_FALSE(controls.focus.empty());
    EXPECT_EQ(controls.focus.back(), SmallPage::IDC_LOAD);

    page.message = "Wheel load must be above 0.";
    messages.Expect("Wheel load must be above 0.", "Input error");
    EXPECT_FALSE(Leave(SmallPage::IDC_LOAD, "-1"));
    messages.Verify();

    page.ask = true;
    messages.Expect("Use the new load?", "Question", zk::MsgResult::Yes);
    EXPECT_TRUE(Leave(SmallPage::IDC_LOAD, "8000"));
    messages.Verify();
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Question);
    EXPECT_EQ(page.load, 8000.0f);
}

// The page's check reads every field; one that holds no number is refused
// under its own name, and the focus goes to it, not to the field left.
TEST_F(FieldCheck, AnotherFieldsRefusalInThePagesCheckNamesThatField) {
    controls.Type(SmallPage::IDC_DAMAGE, "lots");
    messages.Expect("Allowable Fatigue Damage (%): Please enter a number.", "Input error");
    EXPECT_FALSE(Leave(SmallPage::IDC_LOAD, "8000"));
    messages.Verify();
    ASSERT_FALSE(controls.focus.empty());
    EXPECT_EQ(controls.focus.back(), SmallPage::IDC_DAMAGE);
}

// Refusals outside a field's check (leaving the page) name the field too.
TEST_F(FieldCheck, LeavingThePageNamesTheRefusedField) {
    controls.Type(SmallPage::IDC_COUNT, "0");
    messages.Expect("Number of Layers: Please enter an integer between 1 and 6.", "Input error");
    EXPECT_FALSE(page.OnKillActive());
    messages.Verify();
    // And with the message handler back as it was after the field checks.
    EXPECT_TRUE(Leave(SmallPage::IDC_NAME, "B"));
    messages.Expect("Plain", "Zelkor");
    zk::MessageBox("Plain", "Zelkor");
    messages.Verify();
}

// A check of the whole page (at Next, OK, Finish, Calculate) refuses as a
// field's own test does: one box, each problem on its line led by its
// field's name unless it names the field already, and the user back in the
// first field it names, so the correction typed next goes there.
TEST_F(FieldCheck, APagesCheckNamesEachFieldAndGoesBackToTheFirst) {
    struct Case {
        FieldProblems problems;
        const char* message;  // empty: nothing refused
        int focus;
    };
    const Case cases[] = {
        {{}, "", 0},
        {{{SmallPage::IDC_DAMAGE, "Must be above 10.\n"}, {SmallPage::IDC_LOAD, "Invalid Wheel Load.\n"}},
         "Allowable Fatigue Damage (%): Must be above 10.\nInvalid Wheel Load.\n",
         SmallPage::IDC_DAMAGE},
        // Lines without their own break get one between them.
        {{{SmallPage::IDC_COUNT, "Too many."}, {SmallPage::IDC_LOAD, "Too heavy."}},
         "Number of Layers: Too many.\nWheel Load (lb.): Too heavy.",
         SmallPage::IDC_COUNT},
        // A problem of no field: as worded, and the focus stays.
        {{{0, "Nothing fits."}}, "Nothing fits.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        controls.focus.clear();
        zk::MessageRecorder boxes;
        if (*c.message) boxes.Expect(c.message, kInputErrorTitle);
        EXPECT_EQ(page.RefuseAll(c.problems), *c.message == '\0');
        boxes.Verify();
        if (c.focus != 0) {
            EXPECT_EQ(controls.focus, std::vector<int>{c.focus});
        } else {
            EXPECT_TRUE(controls.focus.empty());
        }
    }
}

}  // namespace
