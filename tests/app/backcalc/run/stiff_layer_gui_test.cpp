// The "Stiff Layer" wizard on a (virtual) display: the depth page's
// switch between Next and Finish, the properties page with its units and
// the estimate, Finish handing the values back, and the modal run.
#include "app/backcalc/run/wx/stiff_layer_wnd.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/pages/wx/data_sheet.h"
#include "tests/support/message_recorder.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

namespace {

using namespace zk::pages;
using D = CStiffDepthPage;
using P = CStiffPropertyPage;

using zk::test::FailOnWxAssert;

class StiffLayerWizard : public ::testing::Test {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        wxSetAssertHandler(FailOnWxAssert);
        material.m_layerCount = 3;
        // 4 and 10 inches, and a basin of 10 to 1 mils, in SI units.
        material.m_thickness[0] = 101.6f;
        material.m_thickness[1] = 254.0f;
        stations.SetSensorCount(7);
        const float basin[] = {254, 203.2f, 152.4f, 101.6f, 76.2f, 50.8f, 25.4f};
        for (int i = 0; i < 7; ++i) stations.m_lastBasin[i] = basin[i];
        depth.m_pavementType = 0;
        depth.m_incorporate = 1;
        props.m_flags = kFlagSI;
        props.m_modulus = 13790000.0f;
        props.m_poisson = 0.45f;
        props.m_depth = -1.0f;
        props.m_pMaterial = &material;
        props.m_pStationData = &stations;
        props.m_pDepthPage = &depth;
    }
    void TearDown() override {
        if (sheet) sheet->Destroy();
        zk::test::PumpWxEvents(20);
    }
    void Open() {
        sheet = new DataSheet(nullptr, "Stiff Layer", DataSheet::Style::Wizard);
        sheet->AddPage(new StiffDepthPageWindow(sheet->PageParent(), depth));
        sheet->AddPage(new StiffPropertyPageWindow(sheet->PageParent(), props));
        sheet->Start();
        sheet->Show();
        zk::test::PumpWxEvents(50);
    }
    template <typename W>
    W* Get(int page, int id) {
        auto* w = dynamic_cast<W*>(sheet->Page(page)->Control(id));
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }
    void Click(int page, int id) {
        auto* r = Get<wxRadioButton>(page, id);
        r->SetValue(true);
        wxCommandEvent e(wxEVT_RADIOBUTTON, id);
        e.SetEventObject(r);
        r->GetEventHandler()->ProcessEvent(e);
    }
    std::string Text(int page, int id) { return sheet->Page(page)->GetText(id); }

    CRendalMaterialData material;
    CStationData stations;
    CStiffDepthPage depth;
    CStiffPropertyPage props;
    DataSheet* sheet = nullptr;
    zk::test::MessageRecorder messages;
};

TEST_F(StiffLayerWizard, FromNoStiffLayerToItsProperties) {
    Open();
    ASSERT_EQ(sheet->ActivePageIndex(), 0);
    // Without a stiff layer the pavement type is greyed and Finish ends here.
    EXPECT_FALSE(Get<wxRadioButton>(0, D::IDC_FLEXIBLE)->IsEnabled());
    EXPECT_FALSE(Get<wxRadioButton>(0, D::IDC_COMPOSITE)->IsEnabled());
    EXPECT_TRUE(sheet->FinishButton()->IsShown());
    EXPECT_FALSE(sheet->NextButton()->IsShown());
    EXPECT_TRUE(Get<wxRadioButton>(0, D::IDC_INCORPORATE_NO)->GetValue());

    Click(0, D::IDC_INCORPORATE_YES);
    EXPECT_TRUE(Get<wxRadioButton>(0, D::IDC_FLEXIBLE)->IsEnabled());
    EXPECT_TRUE(sheet->NextButton()->IsShown());
    EXPECT_FALSE(sheet->FinishButton()->IsShown());
    ASSERT_TRUE(sheet->PressNext());

    ASSERT_EQ(sheet->ActivePageIndex(), 1);
    EXPECT_TRUE(sheet->BackButton()->IsEnabled());
    EXPECT_TRUE(sheet->FinishButton()->IsShown());
    EXPECT_EQ(Text(1, P::IDC_ESTIMATED_UNIT), "mm");
    EXPECT_EQ(Text(1, P::IDC_DEPTH_UNIT), "mm");
    EXPECT_EQ(Text(1, P::IDC_MODULUS_UNIT), "kPa");
    // The flexible estimate for this basin, worked out independently:
    // 429.7895 in = 10916.65 mm.
    EXPECT_NEAR(std::stod(Text(1, P::IDC_ESTIMATED_DEPTH)), 10916.65, 10.0);
    EXPECT_EQ(Text(1, P::IDC_DEPTH), Text(1, P::IDC_ESTIMATED_DEPTH));
    EXPECT_FALSE(Get<wxTextCtrl>(1, P::IDC_ESTIMATED_DEPTH)->IsEditable());
    EXPECT_TRUE(Get<wxRadioButton>(1, P::IDC_VARY_NO)->GetValue());

    Get<wxTextCtrl>(1, P::IDC_DEPTH)->ChangeValue("5000");
    Click(1, P::IDC_VARY_YES);
    ASSERT_TRUE(sheet->PressFinish());
    EXPECT_EQ(depth.m_incorporate, 0);
    EXPECT_EQ(depth.m_pavementType, 0);
    EXPECT_EQ(props.m_depth, 5000.0f);
    EXPECT_NE(props.m_flags & kFlagVaryStiffDepth, 0u);
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(StiffLayerWizard, ModalRunReportsCancel) {
    for (int answer : {wxID_CANCEL, wxID_OK}) {
        zk::test::ModalDialogAnswerer answerer([answer](wxDialog*) { return answer; });
        EXPECT_EQ(RunStiffLayerWizard(nullptr, depth, props), answer != wxID_CANCEL);
        EXPECT_EQ(answerer.Count(), 1);
        zk::test::PumpWxEvents(20);
    }
}

}  // namespace
