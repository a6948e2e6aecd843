// The AASHTO design dialog and the Roadbed Modulus page on a (virtual)
// display: the dialog opens with its caption and "Accept Design", a refused
// drainage coefficient comes back after its message, Calculate fills the
// calculated cells, and a refused seasonal modulus comes back silently.
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/pages/wx/context_help.h"
#include "app/core/pages/wx/data_sheet.h"
#include "app/design/pages/wx/aashto_design_wnd.h"
#include "app/design/pages/wx/aashto_pages_wnd.h"
#include "libs/numerics/radixa.h"
#include "tests/support/message_recorder.h"
#include "tests/support/page_field_names.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/textctrl.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zk::pages;
using D = CAashtoDesignDlg;
using S = CSeasonPg;

const RadixaRoutines kStatic{&ZeroIn, &PNI};

using zk::test::FailOnWxAssert;

class AashtoGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        wxSetAssertHandler(FailOnWxAssert);
        doc.SetPathName(dir.File("road.asd"));
    }
    void TearDown() override {
        design.m_runPreferences = nullptr;
        if (sheet) sheet->Destroy();
        zk::test::PumpWxEvents(20);
    }
    void Show() {
        sheet->Start();
        sheet->Show();
        zk::test::PumpWxEvents(50);
    }
    wxTextCtrl* Edit(int id) {
        auto* w = dynamic_cast<wxTextCtrl*>(sheet->Page(0)->Control(id));
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }
    // Types into a field and leaves it the way the toolkit reports it; the
    // check runs once the focus change is over.
    void TypeAndLeave(int id, const char* text) {
        wxTextCtrl* w = Edit(id);
        w->ChangeValue(text);
        wxFocusEvent e(wxEVT_KILL_FOCUS, id);
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
        zk::test::PumpWxEvents(50);
    }
    std::string Text(int id) { return sheet->Page(0)->GetText(id); }

    zk::test::ScratchDir dir;
    CAashtoDocData doc;
    D design;
    S season;
    DataSheet* sheet = nullptr;
    zk::test::MessageRecorder messages;
};

TEST_F(AashtoGuiTest, DesignDialogRefusesADrainageCoefficientAndCalculates) {
    design.LoadFromDocument(doc);
    design.m_radixa = [] { return &kStatic; };
    sheet = MakeAashtoDesignDialog(nullptr, design);
    Show();
    EXPECT_EQ(sheet->GetTitle().ToStdString(), "AASHTO Design");
    zk::test::ExpectEveryFieldNamed(sheet->Page(0), 20);
    ASSERT_NE(sheet->OKButton(), nullptr);
    EXPECT_EQ(sheet->OKButton()->GetLabelText().ToStdString(), "Accept Design");
    // F1 on "Accept Design" asks for the topic of control 1 of dialog 149.
    std::vector<ContextHelpRequest> asked;
    ContextHelpHandler old = SetContextHelpHandler([&asked](const ContextHelpRequest& r) { asked.push_back(r); });
    wxHelpEvent help(wxEVT_HELP, wxID_OK);
    help.SetEventObject(sheet->OKButton());
    sheet->OKButton()->GetEventHandler()->ProcessEvent(help);
    SetContextHelpHandler(old);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].topicFile, "aashto_dialog.txt");
    EXPECT_EQ(asked[0].helpId, zk::help::MakeHelpId(149, 1));
    EXPECT_EQ(Text(D::kNameIds[0]), "AC - Surface");
    EXPECT_EQ(Text(D::kThicknessIds[2]), "");

    messages.Expect(std::string("AC - Surface, Drain. Coeff.: ") + D::kDrainageMessage, "Input error");
    TypeAndLeave(D::kDrainageIds[0], "0");
    messages.Verify();
    EXPECT_EQ(Text(D::kDrainageIds[0]), "1.00");

    Edit(D::IDC_ESAL)->ChangeValue("1000000");
    auto* calculate = dynamic_cast<wxButton*>(sheet->Page(0)->Control(D::IDC_CALCULATE));
    ASSERT_NE(calculate, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, D::IDC_CALCULATE);
    click.SetEventObject(calculate);
    calculate->GetEventHandler()->ProcessEvent(click);
    zk::test::PumpWxEvents(30);
    EXPECT_EQ(messages.Count(), 1u);
    EXPECT_EQ(Text(D::kCalcThicknessIds[0]), "1.50");
    EXPECT_FALSE(Text(D::kCalcThicknessIds[2]).empty());
    EXPECT_EQ(design.m_designRow, 2);
}

// A command run by its key (Alt+L, Alt+A) leaves the focus where it was:
// the click arrives with the field being typed in still focused. That
// field is read first, as a click on the button (which takes the focus)
// reads it; a refusal there stops the command with the previous value back
// in the field, selected, so what is typed next replaces it.
TEST_F(AashtoGuiTest, ACommandByItsKeyReadsTheFieldBeingTypedIn) {
    design.LoadFromDocument(doc);
    design.m_radixa = [] { return &kStatic; };
    sheet = MakeAashtoDesignDialog(nullptr, design);
    Show();
    sheet->Raise();
    auto byKey = [this](wxWindow* button) {
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        zk::test::PumpWxEvents(30);
    };
    auto typeIn = [this](int id, const char* text) {
        wxTextCtrl* edit = Edit(id);
        edit->SetFocus();
        zk::test::PumpWxEvents(30);
        edit->ChangeValue(text);
        return wxWindow::FindFocus() == edit;
    };
    wxWindow* calculate = sheet->Page(0)->Control(D::IDC_CALCULATE);
    if (!typeIn(D::IDC_ESAL, "1000000")) GTEST_SKIP() << "this display gives no window the focus";

    // The aggregate base at 60000 psi: 0.249 log10(60000) - 0.977 = 0.21276
    // (by hand), not the 0.1378 of its 30000 psi.
    ASSERT_TRUE(typeIn(D::kModulusIds[3], "60000"));
    byKey(calculate);
    EXPECT_EQ(Text(D::kCoeffIds[3]), "0.2128");
    EXPECT_FLOAT_EQ(design.m_data.m_modulus[3], 60000.0f);
    EXPECT_NEAR(design.m_data.m_layerCoefficient[3], 0.21276, 1e-4);
    ASSERT_TRUE(design.HasResults());
    // The SN the rows give with it, worked out here: 4.5248, more than the
    // roadbed needs, so the base course needs none.
    const double a0 = 0.40 * std::log10(390000.0 / 435000.0) + 0.44;
    const double a3 = 0.249 * std::log10(60000.0) - 0.977;
    const double a4 = 0.227 * std::log10(13500.0) - 0.839;
    const double provided = a0 * 1.5 + a0 * 2.0 + a3 * 6.0 + a4 * 18.0;
    EXPECT_NEAR(design.m_snCalculated, provided, 1e-3);
    EXPECT_LT(design.m_snRequired, provided);
    EXPECT_EQ(Text(D::kCalcThicknessIds[2]), "0.00");

    // A reliability of 900: refused by its name, 95 back and selected.
    wxTextCtrl* reliability = Edit(D::IDC_RELIABILITY);
    ASSERT_TRUE(typeIn(D::IDC_RELIABILITY, "900"));
    messages.ExpectContaining("Please enter a number between 0 and 100", "Input error");
    byKey(calculate);
    messages.Verify();
    EXPECT_EQ(Text(D::IDC_RELIABILITY), "95");
    EXPECT_EQ(wxWindow::FindFocus(), reliability);
    long from = 0, to = 0;
    reliability->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 2);
    EXPECT_FLOAT_EQ(design.m_data.m_reliability, 95.0f);

    // The surface course typed as 14 and the design accepted by its key:
    // the document and the report both hold 14.
    ASSERT_TRUE(typeIn(D::kThicknessIds[0], "14"));
    byKey(sheet->OKButton());
    CAashtoDocData back;
    design.StoreToDocument(back);
    EXPECT_FLOAT_EQ(back.m_data.m_thickness[0], 14.0f);
    EXPECT_FLOAT_EQ(back.m_data.m_modulus[3], 60000.0f);
    std::ifstream in(dir.File("road.aso"));
    std::string line;
    bool found = false;
    while (std::getline(in, line))
        if (line.rfind("AC - Surface", 0) == 0) {
            found = true;
            EXPECT_NE(line.find(" 14.0 "), std::string::npos) << line;
            EXPECT_EQ(line.find("1.50"), std::string::npos) << "a thickness of other inputs: " << line;
        }
    EXPECT_TRUE(found) << "no table in the report";
}

// An 18-kip ESAL in the millions, with the field's two decimals, and a
// seven-digit modulus fit their boxes whole: no text fills or runs past
// the box it is shown in.
TEST_F(AashtoGuiTest, DesignDialogFieldsAreWideEnoughForTheirValues) {
    design.LoadFromDocument(doc);
    design.m_radixa = [] { return &kStatic; };
    sheet = MakeAashtoDesignDialog(nullptr, design);
    Show();
    struct Field {
        int id;
        const char* text;
    };
    const Field fields[] = {{D::IDC_ESAL, "2193798.75"}, {D::IDC_ESAL, "123456789.00"}, {D::kModulusIds[0], "4500000"}};
    for (const Field& f : fields) {
        wxTextCtrl* edit = Edit(f.id);
        ASSERT_NE(edit, nullptr);
        edit->ChangeValue(f.text);
        // The box's width holds the text with the control's own margins.
        const int needed = edit->GetSizeFromTextSize(edit->GetTextExtent(f.text).x).x;
        EXPECT_GE(edit->GetSize().x, needed) << f.text;
    }
}

TEST_F(AashtoGuiTest, PreferencesRunInADialogOfTheirOwn) {
    design.LoadFromDocument(doc);
    sheet = MakeAashtoDesignDialog(nullptr, design);
    Show();
    std::vector<std::string> titles;
    int answer = wxID_CANCEL;
    zk::test::ModalDialogAnswerer answerer([&](wxDialog* d) {
        titles.push_back(d->GetTitle().ToStdString());
        return answer;
    });
    auto* button = dynamic_cast<wxButton*>(sheet->Page(0)->Control(D::ID_PREFERENCES));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabelText().ToStdString(), "Preferences...");
    wxCommandEvent click(wxEVT_BUTTON, D::ID_PREFERENCES);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    zk::test::PumpWxEvents(30);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0], "Preferences");
    EXPECT_EQ(design.m_flags, doc.m_flags);
}

TEST_F(AashtoGuiTest, SeasonPageBringsARefusedModulusBack) {
    doc.m_seasonalModulus[2] = 8000.0f;
    season.LoadFromDocument(doc);
    sheet = new DataSheet(nullptr, "AASHTO Data Setting", DataSheet::Style::Wizard);
    sheet->AddPage(new SeasonPageWindow(sheet->PageParent(), season));
    Show();
    zk::test::ExpectEveryFieldNamed(sheet->Page(0), 24);
    EXPECT_EQ(Text(S::kModulusIds[2]), " 8000");
    const std::string damage = Text(S::kDamageIds[2]);
    EXPECT_FALSE(damage.empty());
    EXPECT_EQ(sheet->GetWizardButtons(), kWizBack | kWizFinish);

    TypeAndLeave(S::kModulusIds[2], "-1");
    EXPECT_EQ(Text(S::kModulusIds[2]), " 8000");
    EXPECT_EQ(Text(S::kDamageIds[2]), damage);
    TypeAndLeave(S::kModulusIds[0], "5000");
    EXPECT_FLOAT_EQ(season.m_modulus[0], 5000.0f);
    EXPECT_FALSE(Text(S::IDC_EFFECTIVE_MODULUS).empty());
    EXPECT_EQ(messages.Count(), 0u);
}

}  // namespace
