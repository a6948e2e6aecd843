// The Import of moduli dialog on a display, through the entry point the
// importing views call.
#include "app/core/imports/wx/import_moduli_wnd.h"
#include "app/core/pages/wx/data_sheet.h"
#include "tests/app/core/model/plt_fixture.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wx_test_app.h"

#include <functional>
#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace {

using zk::test::ModalDialogAnswerer;
using D = CImportModuliDlg;

// Runs RunImportModuliDialog against a plot file in a scratch directory and looks at what it
// leaves in the material record. An accepted percent must put interpolated moduli there; a cancel
// or an unusable file must leave the starting values. Some tests hand the dialog to a callback
// through ModalDialogAnswerer, which supplies the result, while ShownModally lets it run its real
// modal loop and acts on it from inside. Both hooks have to exist before the call, since the call
// does not return until the dialog is done.
std::string PlotFile(const std::vector<double>& layer1) {
    std::vector<std::vector<double>> records;
    for (double m : layer1) records.push_back({m, m / 10, m / 100});
    return bk_test::PlotFile(1, records);
}

class ImportModuliGui : public ::testing::Test {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        // Four locations in no order: sorted, 100, 200, 300 and 400 stand at 25, 50, 75 and 100
        // percent.
        path_ = dir_.Write("run.plt", PlotFile({100, 400, 300, 200}));
        record_.m_layerCount = 3;
        // No import from this file yields -1, so a slot still at -1 was not written.
        for (float& m : record_.m_modulus) m = -1;
    }
    zk::ScratchDir dir_;
    std::string path_;
    CGenericMaterialData record_;
};

TEST_F(ImportModuliGui, OkHandsTheInterpolatedModuliOver) {
    bool cancelShown = true;
    std::string line;
    ModalDialogAnswerer answer([&](wxDialog* d) {
        auto* sheet = dynamic_cast<zk::pages::DataSheet*>(d);
        if (!sheet) return static_cast<int>(wxID_CANCEL);
        // The sheet is started by hand before its label and its preset percent are read below.
        sheet->Start();
        cancelShown = sheet->CancelButton() && sheet->CancelButton()->IsShown();
        auto* text = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowById(D::IDC_PERCENT, sheet));
        auto* message = dynamic_cast<wxStaticText*>(wxWindow::FindWindowById(D::IDC_MESSAGE, sheet));
        if (message) line = message->GetLabel().ToStdString();
        // The preset is 100 / 4 locations = 25. Anything else is answered with Cancel, which fails
        // the ASSERT_TRUE on the call.
        if (!text || text->GetValue() != "25") return static_cast<int>(wxID_CANCEL);
        // ChangeValue sends no text event, unlike SetValue; the new text is picked up when OK is
        // pressed.
        text->ChangeValue("60");
        return sheet->PressOK() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
    });
    ASSERT_TRUE(RunImportModuliDialog(nullptr, path_, record_, 4));
    EXPECT_EQ(answer.Count(), 1);
    EXPECT_FALSE(cancelShown);
    EXPECT_EQ(line, "Based on the available data, the minimum value is 25.00");
    // 60 percent lies between 200 (at 50) and 300 (at 75): 200 + 100 x 10 / 25 = 240. The lower
    // layers hold a tenth and a hundredth of each modulus, hence 24 and 2.4.
    EXPECT_FLOAT_EQ(record_.m_modulus[0], 240);
    EXPECT_FLOAT_EQ(record_.m_modulus[1], 24);
    EXPECT_FLOAT_EQ(record_.m_modulus[2], 2.4f);
    // The record has three layers, so the fourth slot is left alone.
    EXPECT_EQ(record_.m_modulus[3], -1);
}

// The percent typed, 80, is one the data allow. Unchanged moduli therefore come from the cancel
// and not from a refused value.
TEST_F(ImportModuliGui, EscapeOrACloseBoxLeavesTheRecordAsItWas) {
    ModalDialogAnswerer answer([&](wxDialog* d) {
        auto* sheet = dynamic_cast<zk::pages::DataSheet*>(d);
        if (sheet) {
            sheet->Start();
            if (auto* text = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowById(D::IDC_PERCENT, sheet)))
                text->ChangeValue("80");
        }
        return static_cast<int>(wxID_CANCEL);
    });
    EXPECT_FALSE(RunImportModuliDialog(nullptr, path_, record_, 4));
    for (int l = 0; l < 3; ++l) EXPECT_EQ(record_.m_modulus[l], -1);
}

// The dialog on the screen, modal, given Escape or its close box the way
// the desktop hands them over. Anything but a cancel ends it after a while
// with kStillOpen, so a key that does nothing fails instead of hanging.
constexpr int kStillOpen = 4242;

// Registered with the toolkit from construction to destruction, so it must live around the call
// that opens the dialog. The action given runs once for each data sheet shown, and the code the
// dialog ended with is kept for the test.
class ShownModally : public wxModalDialogHook {
public:
    explicit ShownModally(std::function<void(zk::pages::DataSheet*)> act) : act_(std::move(act)) { Register(); }
    ~ShownModally() override { Unregister(); }
    // Stays 0 if no dialog was really shown, which matches neither wxID_CANCEL nor kStillOpen.
    int returned = 0;

protected:
    int Enter(wxDialog* d) override {
        auto* sheet = dynamic_cast<zk::pages::DataSheet*>(d);
        // Any id but wxID_NONE stands as the result of ShowModal without showing the dialog, so an
        // unexpected one cannot block the test.
        if (!sheet) return wxID_CANCEL;
        // Enter runs before the dialog is shown. CallAfter puts the action off until the modal
        // loop handles events, when there is a loop for Escape or Close to end.
        sheet->CallAfter([this, sheet] {
            act_(sheet);
            // Given time to end by itself first.
            auto* timer = new wxTimer();
            timer->Bind(wxEVT_TIMER, [sheet, timer](wxTimerEvent&) {
                // A dialog that ignored the action ends here with kStillOpen, which the tests tell
                // apart from wxID_CANCEL.
                if (sheet->IsModal()) sheet->EndModal(kStillOpen);
                timer->Stop();
            });
            timer->StartOnce(1500);
            // The hook owns the timer, which must outlast this callback in order to fire.
            timers_.emplace_back(timer);
        });
        return wxID_NONE;  // shown for real
    }
    void Exit(wxDialog* d) override { returned = d->GetReturnCode(); }

private:
    std::function<void(zk::pages::DataSheet*)> act_;
    std::vector<std::unique_ptr<wxTimer>> timers_;
};

TEST_F(ImportModuliGui, EscapeOnTheScreenCancels) {
    ShownModally shown([](zk::pages::DataSheet* sheet) {
        auto* text = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowById(D::IDC_PERCENT, sheet));
        // A failed ASSERT leaves just this lambda; the timer is still started after it, so the
        // dialog ends all the same.
        ASSERT_NE(text, nullptr);
        text->SetFocus();
        // What the toolkit sends the dialog for the key, from the field.
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(text);
        sheet->ProcessWindowEvent(key);
    });
    EXPECT_FALSE(RunImportModuliDialog(nullptr, path_, record_, 4));
    EXPECT_EQ(shown.returned, wxID_CANCEL);
    for (int l = 0; l < 3; ++l) EXPECT_EQ(record_.m_modulus[l], -1);
}

TEST_F(ImportModuliGui, TheCloseBoxCancels) {
    ShownModally shown([](zk::pages::DataSheet* sheet) { sheet->Close(); });
    EXPECT_FALSE(RunImportModuliDialog(nullptr, path_, record_, 4));
    // The return code matters besides the false result: it shows that the close box ended the
    // dialog, not the timer.
    EXPECT_EQ(shown.returned, wxID_CANCEL);
    for (int l = 0; l < 3; ++l) EXPECT_EQ(record_.m_modulus[l], -1);
}

TEST_F(ImportModuliGui, AFileWithoutResultsIsToldAndNoDialogOpens) {
    // Answers OK on purpose: a dialog opened by mistake would be counted and not quietly
    // cancelled.
    ModalDialogAnswerer answer([](wxDialog*) { return static_cast<int>(wxID_OK); });
    zk::test::MessageRecorder messages;
    // Set before the call, as the message comes up during it. The file has four records and nine
    // are asked for.
    messages.ExpectContaining("holds results for 4 of the 9", "Run time error");
    EXPECT_FALSE(RunImportModuliDialog(nullptr, path_, record_, 9));
    EXPECT_EQ(answer.Count(), 0);
    EXPECT_EQ(record_.m_modulus[0], -1);
}

}  // namespace
