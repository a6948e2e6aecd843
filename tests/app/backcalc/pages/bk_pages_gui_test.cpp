// The backcalculation sheet's pages on a (virtual) display in the sheet
// host, after FWD Config.: as the wizard of a new document with both
// advanced pages, and as the tabs of a confirmed SI document. Refused
// entries are checked after the focus has moved and come back; every
// message goes to the recorder.
#include "app/backcalc/pages/wx/bk_page_windows.h"
#include "app/backcalc/pages/wx/fwd_config_page_wnd.h"
#include "app/core/pages/wx/data_sheet.h"
#include "tests/support/message_recorder.h"
#include "tests/support/page_field_names.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

namespace {

using zk::pages::DataSheet;

using zk::test::FailOnWxAssert;

// The order is that of the AddPage calls in Open and must stay in step with it, because the tests
// use these values as page indexes. kSeed is 5 only when the Convergence Control page was added as
// well; with flag 0x20 and no 0x10 the seed page would sit at index 4.
enum PageIndex { kFwd, kLayer, kSensor, kTemp, kConv, kSeed };

// The page objects below hold the data and the logic, and Open builds one window on each and puts
// them into a DataSheet. The tests then work through the controls and read the results both from
// the controls and from the page objects and records behind them.
class BkSheetGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        wxSetAssertHandler(FailOnWxAssert);
        // A DataSheet gets wxID_NONE and any other dialog gets Cancel. The tabs test replaces this
        // answerer before it opens the More... dialog, which is a DataSheet too.
        answerer = std::make_unique<zk::test::ModalDialogAnswerer>(
            [](wxDialog* d) { return dynamic_cast<DataSheet*>(d) ? wxID_NONE : wxID_CANCEL; });
    }
    void TearDown() override {
        // The sheet is null when Open was not reached. Destroy only schedules a dialog for
        // deletion, so the events are pumped here, while the page objects its windows refer to
        // still exist.
        if (sheet) sheet->Destroy();
        zk::test::PumpWxEvents(20);
    }
    // Bits the fixture acts on: 4 selects SI units, 0x10 adds Convergence Control and 0x20 adds
    // Seed Moduli. Bit 1 marks a confirmed document, shown as tabs instead of a wizard. So 0x30
    // gives a wizard of six pages, and 1 | 4 gives four tabs in SI units.
    void Open(std::uint32_t flags) {
        const int si = (flags & 4u) ? 1 : 0;
        fwd.m_fwdType = "Torv FWD";
        fwd.m_flags = flags;
        // FWD Config. works on the sensor page's own data, which is how a sensor count typed there
        // reaches Sensor Info.
        fwd.m_sensorPage = &sensor.m_sensorData;
        sensor.m_sensorData.SetSensorCount(7);
        sensor.m_sensorData.SetDefaultLayout(1, si);
        // The same plate in either unit: 5.91 inches times 25.4 is about 150 mm.
        sensor.m_sensorData.m_plateRadius = si ? 150.0f : 5.91f;
        sensor.m_flags = flags;
        layer.m_flags = flags;
        layer.m_material.m_layerCount = 3;
        layer.m_material.SetDefaults(si);
        temperature.m_maxAirTemperature = 80.0f;
        temperature.m_minAirTemperature = 55.0f;
        temp.m_flags = flags;
        // The page refers to the document's temperature record, not to a copy of its own, so the
        // tests can watch when that record changes.
        temp.m_pTemperatureData = &temperature;
        conv.m_flags = flags;
        conv.m_gradientInterval = 3;
        conv.m_maxIterations = 10;
        conv.m_modulusTolerance = 1.0f;
        conv.m_rmsTolerance = 1.0f;
        conv.m_deflectionDecimals = 2;
        seed.m_flags = flags;
        // Shared with the Material Properties page: a layer added or renamed there shows up among
        // the seed moduli.
        seed.m_pMaterial = &layer.m_material;

        sheet = new DataSheet(nullptr, "Rendal Data Setting", DataSheet::StyleFor(flags));
        sheet->AddPage(new CFWDConfgPgWindow(sheet->PageParent(), fwd));
        sheet->AddPage(new CRdlLayerDataPgWindow(sheet->PageParent(), layer));
        sheet->AddPage(new CRdlSensorPgWindow(sheet->PageParent(), sensor));
        sheet->AddPage(new CTempCorrectionPgWindow(sheet->PageParent(), temp));
        // The optional pages come last, so the indexes of the four fixed pages hold for every
        // combination of flags.
        if (flags & 0x10u) sheet->AddPage(new CConvCtrlPgWindow(sheet->PageParent(), conv));
        if (flags & 0x20u) sheet->AddPage(new CSeedPageWindow(sheet->PageParent(), seed));
        sheet->Start();
        // Shown without a modal loop, so control returns to the test, which presses the sheet's
        // buttons itself.
        sheet->Show();
        zk::test::PumpWxEvents(50);
    }
    wxWindow* Control(int page, int id) {
        wxWindow* w = sheet->Page(page)->Control(id);
        // A missing control is only recorded as a failure here. The null then passes through the
        // dynamic_cast in Type and TypeAndLeave and stops them at their ASSERT, which leaves the
        // helper but not the test that called it.
        EXPECT_NE(w, nullptr) << "control " << id;
        return w;
    }
    std::string Text(int page, int id) { return sheet->Page(page)->GetText(id); }
    // Types into a field and moves the focus away, as the toolkit reports it.
    void TypeAndLeave(int page, int id, const char* text) {
        auto* w = dynamic_cast<wxTextCtrl*>(Control(page, id));
        ASSERT_NE(w, nullptr);
        // ChangeValue, unlike SetValue, sends no text event, so the page learns of the entry only
        // through the focus event below.
        w->ChangeValue(text);
        wxFocusEvent e(wxEVT_KILL_FOCUS, id);
        e.SetEventObject(w);
        // ProcessEvent runs the handlers before it returns, but a page may put its check off until
        // later. Callers therefore pump events before they look at the outcome.
        w->GetEventHandler()->ProcessEvent(e);
    }
    // Without the focus event the entry simply stands in the field until Next, Finish or OK takes
    // it over.
    void Type(int page, int id, const char* text) {
        auto* w = dynamic_cast<wxTextCtrl*>(Control(page, id));
        ASSERT_NE(w, nullptr);
        w->ChangeValue(text);
    }
    void Click(int page, int id) {
        wxWindow* w = Control(page, id);
        wxCommandEvent e(dynamic_cast<wxRadioButton*>(w) ? wxEVT_RADIOBUTTON : wxEVT_BUTTON, id);
        e.SetEventObject(w);
        // Setting a radio button from code sends no event, so it is selected first and the event
        // sent by hand afterwards; the handler then finds the new choice in place.
        if (auto* r = dynamic_cast<wxRadioButton*>(w)) r->SetValue(true);
        w->GetEventHandler()->ProcessEvent(e);
        zk::test::PumpWxEvents(20);
    }

    CFWDConfgPg fwd;
    CRdlLayerDataPg layer;
    CRdlSensorPg sensor;
    CTempCorrectionPg temp;
    CConvCtrlPg conv;
    CSeedPage seed;
    CTemperatureData temperature;
    // Not owned through this pointer: the toolkit deletes the window after the Destroy in
    // TearDown.
    DataSheet* sheet = nullptr;
    zk::MessageRecorder messages;
    std::unique_ptr<zk::test::ModalDialogAnswerer> answerer;
};

TEST_F(BkSheetGuiTest, NewDocumentAsAWizardWithBothAdvancedPages) {
    Open(0x30);
    ASSERT_TRUE(sheet->IsWizard());
    ASSERT_EQ(sheet->PageCount(), 6);
    // Every field is named for the messages about it.
    for (int p = 0; p < sheet->PageCount(); ++p) zk::test::ExpectEveryFieldNamed(sheet->Page(p), 1);

    // FWD Config.: ten sensors for the Sensor Info. page.
    Type(kFwd, CFWDConfgPg::IDC_SENSOR_COUNT, "10");
    ASSERT_TRUE(sheet->PressNext()) << messages.Describe();
    EXPECT_EQ(sensor.m_sensorData.GetSensorCount(), 10);

    // Material Properties.
    ASSERT_EQ(sheet->ActivePageIndex(), kLayer);
    EXPECT_TRUE(sheet->NextButton()->IsShown());
    EXPECT_EQ(Text(kLayer, CRdlLayerDataPg::IDC_THICKNESS_LABEL), "Thickness\n(inches)");
    EXPECT_EQ(Text(kLayer, CRdlLayerDataPg::kThicknessIds[2]), "") << "the last layer has no thickness";
    const std::string row1 = Text(kLayer, CRdlLayerDataPg::kThicknessIds[0]);
    // An expected message is announced before the entry that causes it. The check runs only when
    // events are pumped, so "0" is still in the field right after the focus change and the former
    // thickness is back after the pump.
    messages.Expect("Layer 1, Thickness (inches): Thickness must be greater than 0.", "Input error");
    TypeAndLeave(kLayer, CRdlLayerDataPg::kThicknessIds[0], "0");
    EXPECT_EQ(Text(kLayer, CRdlLayerDataPg::kThicknessIds[0]), "0") << "not inside the focus change";
    zk::test::PumpWxEvents(20);
    EXPECT_EQ(Text(kLayer, CRdlLayerDataPg::kThicknessIds[0]), row1);
    messages.Expect("Number of layers must be between 3 and 5.", "Input error");
    TypeAndLeave(kLayer, CRdlLayerDataPg::IDC_LAYER_COUNT, "6");
    zk::test::PumpWxEvents(20);
    EXPECT_EQ(Text(kLayer, CRdlLayerDataPg::IDC_LAYER_COUNT), "3");
    // Not accepted yet: four layers come without a question.
    TypeAndLeave(kLayer, CRdlLayerDataPg::IDC_LAYER_COUNT, "4");
    zk::test::PumpWxEvents(20);
    EXPECT_NE(Text(kLayer, CRdlLayerDataPg::kNameIds[3]), "");
    Click(kLayer, CRdlLayerDataPg::IDC_IMPROVE_YES);
    EXPECT_TRUE(Control(kLayer, CRdlLayerDataPg::IDC_VARIATION)->IsEnabled());
    Type(kLayer, CRdlLayerDataPg::IDC_VARIATION, "0.5");
    // The two refusals so far, thickness and layer count; going from three layers to four added
    // none.
    EXPECT_EQ(messages.Count(), 2u) << messages.Describe();
    ASSERT_TRUE(sheet->PressNext()) << messages.Describe();

    // Sensor Info.: ten sensors scroll.
    ASSERT_EQ(sheet->ActivePageIndex(), kSensor);
    auto* bar = dynamic_cast<wxScrollBar*>(Control(kSensor, CRdlSensorPg::IDC_SCROLL));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsShown());
    // Ten sensors in seven rows can start at 10 - 7 + 1 = 4 places.
    EXPECT_EQ(bar->GetRange(), 4) << "positions 0..3";
    // One page down from the top ends at position 3, the last one. The rows then show sensors 3 to
    // 9, numbered from 0, so the seventh row (index 6) edits m_location[3 + 6], which is
    // m_location[9].
    sensor.OnScroll(CRdlSensorPg::kPageDown);
    EXPECT_EQ(Text(kSensor, CRdlSensorPg::kNumberIds[0]), "3");
    EXPECT_EQ(Text(kSensor, CRdlSensorPg::kNumberIds[6]), "9");
    EXPECT_EQ(bar->GetThumbPosition(), 3);
    TypeAndLeave(kSensor, CRdlSensorPg::kLocationIds[6], "72");
    zk::test::PumpWxEvents(20);
    EXPECT_EQ(sensor.m_sensorData.m_location[9], 72.0f);
    // The default layout is for seven sensors, and this document now has ten.
    messages.Expect("Number of sensors is not 7.", "Warning");
    Click(kSensor, CRdlSensorPg::IDC_DEFAULT_LAYOUT1);
    ASSERT_TRUE(sheet->PressNext()) << messages.Describe();

    // Temperature Correction: a further page follows.
    ASSERT_EQ(sheet->ActivePageIndex(), kTemp);
    EXPECT_TRUE(sheet->NextButton()->IsShown());
    EXPECT_FALSE(Control(kTemp, CTempCorrectionPg::IDC_MORE)->IsEnabled());
    Click(kTemp, CTempCorrectionPg::IDC_THERMODYNAMIC);
    EXPECT_TRUE(Control(kTemp, CTempCorrectionPg::IDC_MORE)->IsEnabled());
    Type(kTemp, CTempCorrectionPg::IDC_MAX_TEMPERATURE, "88.5");
    ASSERT_TRUE(sheet->PressNext()) << messages.Describe();

    // Convergence Control: the framework's range check keeps the user there.
    ASSERT_EQ(sheet->ActivePageIndex(), kConv);
    Type(kConv, CConvCtrlPg::IDC_RMS_TOLERANCE, "2");
    messages.Expect("RMS Tolerance (%): Please enter a number between 0 and 1.", "Input error");
    EXPECT_FALSE(sheet->PressNext());
    EXPECT_EQ(sheet->ActivePageIndex(), kConv);
    Type(kConv, CConvCtrlPg::IDC_RMS_TOLERANCE, "0.5");
    ASSERT_TRUE(sheet->PressNext()) << messages.Describe();

    // Seed Moduli ends the wizard.
    ASSERT_EQ(sheet->ActivePageIndex(), kSeed);
    EXPECT_TRUE(sheet->FinishButton()->IsShown());
    // Index 3 is the fourth layer, which exists only because the count was raised on the Material
    // Properties page.
    EXPECT_EQ(Text(kSeed, CSeedPage::kNameIds[3]), layer.m_material.m_name[3]);
    const std::string max2 = Text(kSeed, CSeedPage::kMaximumIds[2]);
    messages.Expect("Maxmum Modulus (psi): Maximum modulus must be greater than 0.", "Input error");
    TypeAndLeave(kSeed, CSeedPage::kMaximumIds[2], "0");
    zk::test::PumpWxEvents(20);
    EXPECT_EQ(Text(kSeed, CSeedPage::kMaximumIds[2]), max2);
    TypeAndLeave(kSeed, CSeedPage::kSeedIds[0], "500000");
    zk::test::PumpWxEvents(20);
    EXPECT_TRUE(sheet->PressFinish()) << messages.Describe();
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);

    // What the view takes back.
    EXPECT_EQ(layer.m_material.m_layerCount, 4);
    // The Yes button clicked above is stored as 0.
    EXPECT_EQ(layer.m_material.m_improveAC, 0);
    EXPECT_EQ(layer.m_material.m_thicknessVariation, 0.5f);
    EXPECT_EQ(layer.m_material.m_seedModulus[0], 500000.0f);
    EXPECT_EQ(temp.m_flags & CTempCorrectionPg::kThermodynamicFlag, CTempCorrectionPg::kThermodynamicFlag);
    EXPECT_EQ(temperature.m_maxAirTemperature, 88.5f);
    EXPECT_EQ(conv.m_rmsTolerance, 0.5f);
    // Thickness, layer count, sensor count, RMS tolerance and maximum modulus: one message each.
    EXPECT_EQ(messages.Count(), 5u) << messages.Describe();
}

TEST_F(BkSheetGuiTest, ConfirmedSIDocumentAsTabs) {
    Open(1 | 4);
    ASSERT_FALSE(sheet->IsWizard());
    ASSERT_EQ(sheet->PageCount(), 4);
    auto* book = dynamic_cast<wxNotebook*>(sheet->PageParent());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetPageText(kLayer), "Material Properties");
    EXPECT_EQ(book->GetPageText(kSensor), "Sensor Info.");
    EXPECT_EQ(book->GetPageText(kTemp), "Temperature Correction");

    ASSERT_TRUE(sheet->SelectTab(kLayer));
    EXPECT_EQ(Text(kLayer, CRdlLayerDataPg::IDC_THICKNESS_LABEL), "Thickness\n(mm)");
    EXPECT_EQ(Text(kLayer, CRdlLayerDataPg::IDC_VARIATION_UNIT), "(mm)");
    // A confirmed sheet asks before the reset; Cancel keeps three layers.
    messages.Expect("Changing the number of layers will reset all data to default values.", "Warning",
                    zk::MsgResult::Cancel);
    TypeAndLeave(kLayer, CRdlLayerDataPg::IDC_LAYER_COUNT, "4");
    zk::test::PumpWxEvents(20);
    EXPECT_EQ(Text(kLayer, CRdlLayerDataPg::IDC_LAYER_COUNT), "3");
    EXPECT_EQ(Text(kLayer, CRdlLayerDataPg::kNameIds[3]), "");

    ASSERT_TRUE(sheet->SelectTab(kSensor));
    EXPECT_EQ(Text(kSensor, CRdlSensorPg::IDC_LOCATION_LABEL), "Sensor\nLocation\n(mm)");
    EXPECT_FALSE(Control(kSensor, CRdlSensorPg::IDC_SCROLL)->IsShown()) << "seven sensors";
    // The second sensor's 8 inches, times 25.4.
    EXPECT_EQ(Text(kSensor, CRdlSensorPg::kLocationIds[1]), "203.2");

    ASSERT_TRUE(sheet->SelectTab(kTemp));
    EXPECT_EQ(Text(kTemp, CTempCorrectionPg::IDC_MAX_UNIT), "(C)");
    EXPECT_FALSE(Control(kTemp, CTempCorrectionPg::IDC_MAX_TEMPERATURE)->IsEnabled()) << "statistical";
    Click(kTemp, CTempCorrectionPg::IDC_THERMODYNAMIC);
    Type(kTemp, CTempCorrectionPg::IDC_MIN_TEMPERATURE, "12.5");

    // More...: the dialog shows the SI units and its OK fills the page's
    // working copy; the document's record changes with the sheet's OK.
    bool shown = false;
    answerer = std::make_unique<zk::test::ModalDialogAnswerer>([&](wxDialog* d) {
        auto* more = dynamic_cast<DataSheet*>(d);
        // The outer sheet is a DataSheet as well, so the type alone does not pick out the More...
        // dialog.
        if (!more || more == sheet) return static_cast<int>(wxID_CANCEL);
        shown = true;
        EXPECT_EQ(more->GetTitle(), "More temperature correction parameters");
        zk::pages::PageWindow* p = more->Page(0);
        EXPECT_EQ(p->GetText(CMoreTempDlg::IDC_DEPTH_UNIT), "(m)");
        EXPECT_EQ(p->GetText(CMoreTempDlg::IDC_CONDUCTIVITY_UNIT), "(W/m^2*C)");
        EXPECT_EQ(p->GetText(CMoreTempDlg::IDC_DIFFUSIVITY_UNIT), "(m^2/hr)");
        EXPECT_EQ(p->GetText(CMoreTempDlg::IDC_DIFF_UNIT_MAX), "(C)");
        EXPECT_EQ(p->GetText(CMoreTempDlg::IDC_CROSSING_TIME), "7:12:00");
        p->SetText(CMoreTempDlg::IDC_CROSSING_TIME, "6:30:00");
        // Parameter 1 is the zenith angle, as the checks after the dialog show.
        p->SetText(CMoreTempDlg::kParameterIds[1], "40");
        EXPECT_TRUE(more->PressOK());
        return static_cast<int>(wxID_OK);
    });
    // The dialog is modal, so the answerer has run by the time Click returns and its results can
    // be checked at once.
    Click(kTemp, CTempCorrectionPg::IDC_MORE);
    EXPECT_TRUE(shown);
    EXPECT_EQ(temp.m_more.m_zenithAngle, 40.0f);
    EXPECT_EQ(temperature.m_more.m_zenithAngle, 22.0f);
    EXPECT_TRUE(sheet->PressOK()) << messages.Describe();
    EXPECT_EQ(temperature.m_more.m_zenithAngle, 40.0f);
    EXPECT_EQ(temperature.m_more.m_crossingTime.GetText(), "6:30:00");
    EXPECT_EQ(sheet->GetReturnCode(), wxID_OK);
    EXPECT_EQ(temperature.m_minAirTemperature, 12.5f);
    // Compared whole, not masked: choosing the thermodynamic method adds its own bit and leaves
    // the others as Open set them.
    EXPECT_EQ(temp.m_flags, 1u | 4u | CTempCorrectionPg::kThermodynamicFlag);
    EXPECT_EQ(layer.m_material.m_layerCount, 3);
    // Only the question about the layer count; the More... dialog and OK raised nothing.
    EXPECT_EQ(messages.Count(), 1u) << messages.Describe();
}

TEST_F(BkSheetGuiTest, CancelLeavesTheTemperatureDataAsTheyWere) {
    // With 0x10 a page follows Temperature Correction, so Next can be pressed there and its
    // entries taken over before the cancel.
    Open(0x10);
    ASSERT_TRUE(sheet->PressNext());
    ASSERT_TRUE(sheet->PressNext());
    ASSERT_TRUE(sheet->PressNext());
    ASSERT_EQ(sheet->ActivePageIndex(), kTemp);
    Click(kTemp, CTempCorrectionPg::IDC_THERMODYNAMIC);
    Type(kTemp, CTempCorrectionPg::IDC_MAX_TEMPERATURE, "99");
    ASSERT_TRUE(sheet->PressNext());
    // Next has already written 99 into the document's record, so Cancel has to put the 80 from
    // Open back, not merely drop the entry.
    EXPECT_EQ(temperature.m_maxAirTemperature, 99.0f);
    sheet->PressCancel();
    EXPECT_EQ(sheet->GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(temperature.m_maxAirTemperature, 80.0f);
}

}  // namespace
