// The Material Properties page on a (virtual) display, in the sheet host:
// as the wizard of a new document and as the tabs of a confirmed one.
// Refused entries are checked after the focus has moved and come back;
// every message goes to the recorder.
#include "app/core/pages/wx/data_sheet.h"
#include "app/design/pages/doriviz_material_page.h"
#include "app/design/pages/wx/doriviz_material_page_wnd.h"
#include "tests/support/message_recorder.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

namespace {

using zk::pages::DataSheet;
using P = CDorivizMaterialPage;

using zk::test::FailOnWxAssert;

class DorivizMaterialPageGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        wxSetAssertHandler(FailOnWxAssert);
        page.m_material.m_layerCount = 4;
        page.m_material.SetDefaults(0);
        page.SetDesignChoice(&designChoice);
        answerer = std::make_unique<zk::test::ModalDialogAnswerer>(
            [](wxDialog* d) { return dynamic_cast<DataSheet*>(d) ? wxID_NONE : wxID_CANCEL; });
    }
    void TearDown() override {
        if (sheet) sheet->Destroy();
        zk::test::PumpWxEvents(20);
    }
    void Open(int flags) {
        page.m_docFlags = flags;
        sheet = new DataSheet(nullptr, "Doriviz Data Setting", DataSheet::StyleFor(flags));
        sheet->AddPage(new DorivizMaterialPageWindow(sheet->PageParent(), page));
        sheet->Start();
        sheet->Show();
        zk::test::PumpWxEvents(50);
    }
    wxTextCtrl* Field(int id) {
        auto* w = dynamic_cast<wxTextCtrl*>(sheet->Page(0)->Control(id));
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }
    std::string Text(int id) { return sheet->Page(0)->GetText(id); }
    // Types into a field and moves the focus away, as the toolkit reports it.
    void TypeAndLeave(int id, const char* text) {
        wxTextCtrl* w = Field(id);
        w->ChangeValue(text);
        wxFocusEvent e(wxEVT_KILL_FOCUS, id);
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    }

    P page;
    int designChoice = 0;
    DataSheet* sheet = nullptr;
    zk::MessageRecorder messages;
    std::unique_ptr<zk::test::ModalDialogAnswerer> answerer;
};

TEST_F(DorivizMaterialPageGuiTest, NewDocumentAsAWizard) {
    Open(0);
    ASSERT_TRUE(sheet->IsWizard());
    EXPECT_TRUE(sheet->FinishButton()->IsShown()) << "no Boundary page follows";
    EXPECT_FALSE(sheet->NextButton()->IsShown());
    EXPECT_EQ(Text(P::kNameIds[0]), "AC");
    EXPECT_EQ(Text(P::kNameIds[3]), "Roadbed");
    EXPECT_EQ(Text(P::kRowLabelIds[0]), "1");
    EXPECT_EQ(Text(P::kThicknessIds[0]), "");
    EXPECT_FALSE(Field(P::kThicknessIds[0])->IsEditable()) << "the designed thickness is not typed";
    EXPECT_EQ(Text(P::IDC_THICKNESS_LABEL), "Thickness\n(inches)");
    EXPECT_EQ(Text(P::IDC_VISCOSITY_UNIT), "(centistokes)");

    // A thickness of 0 in row 1: the check runs after the focus change and
    // the old value comes back.
    messages.Expect("Layer 2, Thickness (inches): Thickness must be greater than 0.", "Input error");
    TypeAndLeave(P::kThicknessIds[1], "0");
    EXPECT_EQ(Text(P::kThicknessIds[1]), "0") << "not inside the focus change";
    zk::test::PumpWxEvents(20);
    EXPECT_EQ(Text(P::kThicknessIds[1]), " 6.00");
    EXPECT_EQ(messages.Count(), 1u) << messages.Describe();

    // 6 layers are refused; 5 reset the unconfirmed data without a question.
    messages.Expect("Number of layers must be between 3 and 5.", "Input error");
    TypeAndLeave(P::IDC_LAYER_COUNT, "6");
    zk::test::PumpWxEvents(20);
    EXPECT_EQ(Text(P::IDC_LAYER_COUNT), "4");
    TypeAndLeave(P::IDC_LAYER_COUNT, "5");
    zk::test::PumpWxEvents(20);
    EXPECT_EQ(Text(P::kNameIds[1]), "Rubblized Concrete");
    EXPECT_EQ(Text(P::kNameIds[4]), "Roadbed");
    EXPECT_EQ(messages.Count(), 2u) << messages.Describe();

    // Finish with the focus still in a typed modulus cell: its check runs
    // first (when the display gives a keyboard focus at all).
    Field(P::IDC_VISCOSITY)->ChangeValue("130");
    sheet->Raise();
    Field(P::kModulusIds[2])->SetFocus();
    zk::test::PumpWxEvents(30);
    const bool focused = wxWindow::FindFocus() == Field(P::kModulusIds[2]);
    Field(P::kModulusIds[2])->ChangeValue("15000");
    EXPECT_TRUE(sheet->PressFinish()) << messages.Describe();
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
    EXPECT_EQ(page.m_viscosity, 130.0f);
    EXPECT_EQ(page.m_material.m_layerCount, 5);
    if (focused) EXPECT_EQ(page.m_material.m_modulus[3], 15000.0f) << "row 2 of a new design is layer 3";
    EXPECT_EQ(messages.Count(), 2u) << messages.Describe();
}

TEST_F(DorivizMaterialPageGuiTest, ConfirmedSIDocumentAsTabs) {
    designChoice = 1;  // overlay design
    page.m_material.ConvertUnits(1);
    Open(P::kFlagConfirmed | P::kFlagDesigned | P::kFlagSI);
    ASSERT_FALSE(sheet->IsWizard());
    EXPECT_EQ(dynamic_cast<wxNotebook*>(sheet->PageParent())->GetPageText(0), "Material Properties");
    EXPECT_EQ(Text(P::IDC_THICKNESS_LABEL), "Thickness\n(mm)");
    EXPECT_EQ(Text(P::IDC_MODULUS_LABEL), "Modulus\n(kpa)");
    EXPECT_EQ(Text(P::IDC_VISCOSITY_UNIT), "(Pa*S)");
    EXPECT_EQ(Text(P::IDC_VISCOSITY_LABEL), "Doriviz kinematic viscosity:");
    EXPECT_EQ(Text(P::kNameIds[0]), "Doriviz AC");
    EXPECT_EQ(Text(P::kRowLabelIds[0]), "0");
    EXPECT_EQ(Text(P::kThicknessIds[0]), "12.70") << "0.5 in designed";

    // A confirmed sheet asks before a reset; Cancel keeps everything.
    messages.Expect("Changing the number of layers will reset all data to default values.", "Warning",
                    zk::MsgResult::Cancel);
    TypeAndLeave(P::IDC_LAYER_COUNT, "3");
    zk::test::PumpWxEvents(20);
    EXPECT_EQ(Text(P::IDC_LAYER_COUNT), "4");
    EXPECT_EQ(Text(P::kNameIds[2]), "Base");

    // The roadbed's modulus: 5000 psi x 6.894757 = 34473.785 kPa.
    const std::string roadbed = Text(P::kModulusIds[4]);
    EXPECT_NEAR(std::stod(roadbed), 34473.785, 0.011);
    messages.Expect("Layer 4, Modulus (kpa): Modulus must be greater than 0.", "Input error");
    TypeAndLeave(P::kModulusIds[4], "-5");
    zk::test::PumpWxEvents(20);
    EXPECT_EQ(Text(P::kModulusIds[4]), roadbed);
    EXPECT_EQ(messages.Count(), 2u) << messages.Describe();

    TypeAndLeave(P::kPoissonIds[4], "0.4");
    zk::test::PumpWxEvents(20);
    EXPECT_TRUE(sheet->PressOK()) << messages.Describe();
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
    EXPECT_EQ(page.m_material.m_poisson[4], 0.4f);
    EXPECT_EQ(page.m_material.m_layerCount, 4);
    EXPECT_EQ(messages.Count(), 2u) << messages.Describe();
}

}  // namespace
