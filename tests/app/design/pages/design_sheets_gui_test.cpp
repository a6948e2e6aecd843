// The design views' data sheets on a (virtual) display: the AASHTO sheet
// as a wizard through the ESAL page, whose computed ESAL becomes the design
// ESAL; the Mechanistic Design sheet with its Boundary page in overlay mode
// (no lateral boundary), the design choice carried to the material page
// and back into flag 8.
#include "app/core/pages/wx/page_window.h"
#include "app/design/pages/wx/design_sheets_wnd.h"
#include "tests/support/message_recorder.h"
#include "tests/support/page_field_names.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <optional>

namespace {

using namespace zk::pages;
using namespace zk::design;

class DesignSheetGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        wxSetAssertHandler(zk::test::FailOnWxAssert);
    }
    void TearDown() override {
        if (sheet) sheet->Destroy();
        zk::test::PumpWxEvents(20);
    }
    void Show() {
        sheet->Start();
        sheet->Show();
        zk::test::PumpWxEvents(50);
    }
    std::string Text(int page, int id) { return sheet->Page(page)->GetText(id); }

    // The page windows hand their state to the models as the sheet goes,
    // so the models outlive the sheet torn down above.
    std::optional<AashtoDataSheet> aashto;
    std::optional<DorivizDataSheet> doriviz;
    DataSheet* sheet = nullptr;
    zk::test::MessageRecorder messages;
};

TEST_F(DesignSheetGuiTest, AashtoWizardComputesTheEsalAndFinishStoresIt) {
    CAashtoDocData doc;
    doc.SetDefaults();
    doc.m_flags = CAashtoDocData::kFlagEsalPage;
    AashtoDataSheet& model = aashto.emplace(doc);
    sheet = MakeAashtoDataSheet(nullptr, model);
    Show();
    EXPECT_EQ(sheet->GetTitle().ToStdString(), "AASHTO Data Setting");
    ASSERT_EQ(sheet->PageCount(), 2);
    for (int p = 0; p < sheet->PageCount(); ++p) zk::test::ExpectEveryFieldNamed(sheet->Page(p), 7);
    EXPECT_TRUE(sheet->IsWizard());
    EXPECT_EQ(Text(0, CTitlePage::IDC_LAYERS), "4");
    EXPECT_EQ(Text(0, CTitlePage::IDC_MAX_LAYERS), "(Max. 6)");
    ASSERT_TRUE(sheet->PressNext());
    zk::test::PumpWxEvents(30);
    // The defaults' ESAL: 64,462.65 a year grown at 4 % over 20 years.
    EXPECT_NEAR(model.m_esal.m_esal, 1919574.0, 2.0);
    ASSERT_TRUE(sheet->PressFinish());
    model.Store(doc);
    EXPECT_NEAR(doc.m_data.m_esal, 1919574.0, 2.0);
    EXPECT_TRUE(doc.m_flags & kFlagAccepted);
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(DesignSheetGuiTest, AashtoTitlePageAloneRunsAsTabs) {
    CAashtoDocData doc;
    doc.SetDefaults();
    AashtoDataSheet& model = aashto.emplace(doc);
    sheet = MakeAashtoDataSheet(nullptr, model);
    Show();
    EXPECT_FALSE(sheet->IsWizard());
    EXPECT_EQ(sheet->PageCount(), 1);
    ASSERT_NE(sheet->OKButton(), nullptr);
}

TEST_F(DesignSheetGuiTest, DorivizSheetShowsTheBoundaryPageInOverlayMode) {
    CDorivizDocData doc;
    doc.SetDefaults();
    doc.m_flags = kFlagAccepted | kDorivizFlagBoundaryPage;
    DorivizDataSheet& model = doriviz.emplace(doc);
    sheet = MakeDorivizDataSheet(nullptr, model);
    Show();
    EXPECT_EQ(sheet->GetTitle().ToStdString(), "Doriviz Data Setting");
    ASSERT_EQ(sheet->PageCount(), 4);
    for (int p = 0; p < sheet->PageCount(); ++p) zk::test::ExpectEveryFieldNamed(sheet->Page(p), 2);
    EXPECT_FALSE(sheet->IsWizard());
    // Choose the overlay design on the Job Title page, then look at the
    // material table: it starts at the overlay.
    auto* overlay = dynamic_cast<wxRadioButton*>(sheet->Page(0)->Control(CTitlePage::IDC_DORIVIZ_DESIGN));
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->IsShown());
    overlay->SetValue(true);
    ASSERT_TRUE(sheet->SelectTab(2));
    zk::test::PumpWxEvents(30);
    EXPECT_EQ(Text(2, CDorivizMaterialPage::kNameIds[0]), "Doriviz AC");
    EXPECT_EQ(Text(2, CDorivizMaterialPage::kRowLabelIds[0]), "0");
    ASSERT_TRUE(sheet->SelectTab(3));
    zk::test::PumpWxEvents(30);
    // The lateral boundary belongs to the analysis: hidden here.
    EXPECT_FALSE(sheet->Page(3)->Control(CBoundaryPage::IDC_LATERAL)->IsShown());
    EXPECT_TRUE(sheet->Page(3)->Control(CBoundaryPage::IDC_RIGID)->IsShown());
    ASSERT_TRUE(sheet->PressOK());
    model.Store(doc);
    EXPECT_TRUE(doc.m_flags & kDorivizFlagOverlay);
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(DesignSheetGuiTest, DorivizWizardOfANewDocumentWantsADesignEsalAndFinishesOnTheMaterialPage) {
    CDorivizDocData doc;
    doc.SetDefaults();
    DorivizDataSheet& model = doriviz.emplace(doc);
    sheet = MakeDorivizDataSheet(nullptr, model);
    Show();
    ASSERT_TRUE(sheet->IsWizard());
    ASSERT_EQ(sheet->PageCount(), 3);
    auto* overlay = dynamic_cast<wxRadioButton*>(sheet->Page(0)->Control(CTitlePage::IDC_DORIVIZ_DESIGN));
    ASSERT_NE(overlay, nullptr);
    overlay->SetValue(true);
    ASSERT_TRUE(sheet->PressNext());
    zk::test::PumpWxEvents(30);
    // A new document has no design ESAL: the page keeps the user.
    // The user is back in the field named, to type the correction there.
    auto* esal = dynamic_cast<wxTextCtrl*>(sheet->Page(1)->Control(CPerformancePage::IDC_DESIGN_ESAL));
    ASSERT_NE(esal, nullptr);
    sheet->Page(1)->Control(CPerformancePage::IDC_WHEEL_LOAD)->SetFocus();
    messages.Expect(std::string("Design 18-kip ESAL: ") + CPerformancePage::kInvalidEsal,
                    CPerformancePage::kInputErrorTitle);
    EXPECT_FALSE(sheet->PressNext());
    messages.Verify();
    zk::test::PumpWxEvents(30);
    EXPECT_EQ(wxWindow::FindFocus(), esal);
    esal->ChangeValue("2500000");
    ASSERT_TRUE(sheet->PressNext());
    zk::test::PumpWxEvents(30);
    EXPECT_EQ(sheet->ActivePageIndex(), 2);
    EXPECT_EQ(sheet->GetWizardButtons(), kWizBack | kWizFinish);
    EXPECT_EQ(Text(2, CDorivizMaterialPage::kNameIds[0]), "Doriviz AC");
    EXPECT_EQ(Text(2, CDorivizMaterialPage::kThicknessIds[0]), "");  // to be designed
    ASSERT_TRUE(sheet->PressFinish());
    model.Store(doc);
    EXPECT_EQ(doc.m_flags, kFlagAccepted | kDorivizFlagOverlay);
    EXPECT_FLOAT_EQ(doc.m_material.m_designEsal, 2.5e6f);
    EXPECT_FLOAT_EQ(doc.m_material.m_viscosity, 120.0f);
}

// A rigid bottom chosen on the Boundary page, the last of the wizard:
// Finish is refused until the roadbed has a thickness, and the sheet goes
// back to the Material Properties page, whose roadbed cell is open now
// and gets the keys. As tabs, OK on the Boundary page does the same.
TEST_F(DesignSheetGuiTest, DorivizSheetWithARigidBottomAsksForTheRoadbedThickness) {
    for (const bool wizard : {true, false}) {
        SCOPED_TRACE(wizard ? "wizard" : "tabs");
        if (sheet) sheet->Destroy();
        sheet = nullptr;
        zk::test::PumpWxEvents(20);
        CDorivizDocData doc;
        doc.SetDefaults();
        doc.m_flags = kDorivizFlagOverlay | kDorivizFlagBoundaryPage | (wizard ? 0u : kFlagAccepted);
        doc.m_material.m_designEsal = 2.5e6f;
        DorivizDataSheet& model = doriviz.emplace(doc);
        sheet = MakeDorivizDataSheet(nullptr, model);
        Show();
        ASSERT_EQ(sheet->IsWizard(), wizard);
        ASSERT_EQ(sheet->PageCount(), 4);
        if (wizard) {
            for (int page = 1; page <= 3; ++page) {
                ASSERT_TRUE(sheet->PressNext()) << page;
                zk::test::PumpWxEvents(30);
            }
        } else {
            ASSERT_TRUE(sheet->SelectTab(3));
            zk::test::PumpWxEvents(30);
        }
        auto* rigid = dynamic_cast<wxRadioButton*>(sheet->Page(3)->Control(CBoundaryPage::IDC_RIGID));
        ASSERT_NE(rigid, nullptr);
        rigid->SetValue(true);
        wxCommandEvent click(wxEVT_RADIOBUTTON, CBoundaryPage::IDC_RIGID);
        click.SetEventObject(rigid);
        rigid->GetEventHandler()->ProcessEvent(click);
        zk::test::PumpWxEvents(30);
        messages.Expect(model.m_material.RoadbedThicknessMessage(), "Input error");
        EXPECT_FALSE(wizard ? sheet->PressFinish() : sheet->PressOK());
        zk::test::PumpWxEvents(30);
        messages.Verify();
        EXPECT_EQ(sheet->ActivePageIndex(), DorivizDataSheet::kMaterialPage);
        const int cell = CDorivizMaterialPage::kThicknessIds[4];  // layer 4 in an overlay design
        auto* roadbed = dynamic_cast<wxTextCtrl*>(sheet->Page(2)->Control(cell));
        ASSERT_NE(roadbed, nullptr);
        EXPECT_TRUE(roadbed->IsEnabled());
        EXPECT_EQ(roadbed->GetValue().ToStdString(), "");
        roadbed->ChangeValue("100");
        if (wizard) {
            ASSERT_TRUE(sheet->PressNext());  // the field is left on the way
            zk::test::PumpWxEvents(30);
            ASSERT_TRUE(sheet->PressFinish());
        } else {
            ASSERT_TRUE(sheet->PressOK());
        }
        model.Store(doc);
        EXPECT_EQ(doc.m_bottomType, 1);
        EXPECT_FLOAT_EQ(doc.m_material.m_thickness[4], 100.0f);
        EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
        messages.Clear();
    }
}

}  // namespace
