// The "FWD Config." page's window: the drop-down list shows the registered
// types with the page's type selected, and "New Type..." adds the type of
// the chosen definition file to it.
#include "app/backcalc/pages/wx/fwd_config_page_wnd.h"
#include "tests/app/backcalc/imports/fwd_test_env.h"
#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <optional>

namespace {

using zk::test::FailOnWxAssert;

class FwdConfigWindow : public zk_fwd_test::FwdScratch {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        wxSetAssertHandler(FailOnWxAssert);
        frame = new wxFrame(nullptr, wxID_ANY, "FWD Config.");
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        zk::test::PumpWxEvents(20);
    }
    wxFrame* frame = nullptr;
    // The window's destructor hands its last state to the page, so the page
    // outlives the frame torn down above.
    std::optional<CFWDConfgPg> page_;
};

TEST_F(FwdConfigWindow, ListSelectionAndNewType) {
    CFWDConfgPg& page = page_.emplace(env);
    page.m_fwdType = "user created";
    auto* window = new CFWDConfgPgWindow(frame, page);
    frame->Show();
    page.Activate();
    auto* types = dynamic_cast<wxComboBox*>(window->Control(CFWDConfgPg::IDC_TYPE));
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->GetCount(), 2u);
    EXPECT_EQ(types->GetString(0), "Torv FWD");
    EXPECT_EQ(types->GetValue(), "User Created ASCII");
    EXPECT_EQ(window->GetText(CFWDConfgPg::IDC_SENSOR_COUNT), "7");

    scratch.MakeDir("vendor");
    scratch.Write("vendor/vendor.so", "plug-in");
    const std::string dfn = scratch.Write("vendor/vendor.dfn", "Vendor FWD\nVENDOR.DLL\n*.vnd\n");
    page.m_chooseDefinitionFile = [&] { return dfn; };
    zk::MessageRecorder messages;
    page.OnCommand(CFWDConfgPg::IDC_NEW_TYPE);
    ASSERT_EQ(types->GetCount(), 3u);
    EXPECT_EQ(types->GetString(2), "Vendor FWD");
    EXPECT_EQ(types->GetValue(), "User Created ASCII");

    // Choosing another type is what leaving the page reads.
    types->SetSelection(2);
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.m_fwdType, "Vendor FWD");
}

}  // namespace
