// Every dialog, data-sheet page and wizard page of the four kinds, the
// engines' windows and the installer, shown at their default size on a
// (virtual) display and read back as the user would see them: each window
// inside the screen with every button in sight, controls shown inside
// their parents at a positive size, no sibling controls on top of each
// other, every static box's controls its children. Resizable windows are
// looked at once more, enlarged. The dialogs of the main program come from
// its own commands, caught as they are shown modally. The table runs on a
// 1280x1024 screen and again on an 800x600 desktop.
#include "app/analysis/pages/layer_data_page.h"
#include "app/analysis/pages/wx/material_page_wnd.h"
#include "app/backcalc/pages/temp_correction_page.h"
#include "app/backcalc/pages/wx/bk_page_windows.h"
#include "app/backcalc/run/stiff_layer_pages.h"
#include "app/backcalc/run/wx/stiff_layer_wnd.h"
#include "app/core/commands/command_ids.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/imports/wx/import_moduli_wnd.h"
#include "app/core/model/corvex_material.h"
#include "app/core/pages/wx/data_sheet.h"
#include "app/core/pages/wx/page_window.h"
#include "app/core/ui/main_frame.h"
#include "app/core/ui/splash_dlg.h"
#include "app/core/ui/zelk_app.h"
#include "app/core/ui/zelk_doc.h"
#include "app/core/ui/zelk_doc_manager.h"
#include "app/core/ui/zelk_view.h"
#include "app/design/pages/aashto_design_dlg.h"
#include "app/zelkor/register_kinds.h"
#include "engines/shell/engine_log.h"
#include "engines/shell/engine_program.h"
#include "engines/shell/wx/about_dlg.h"
#include "engines/shell/wx/main_frame.h"
#include "engines/shell/wx/progress_dlg.h"
#include "install/install_dlg.h"
#include "platform/message.h"
#include "tests/app/core/model/plt_fixture.h"
#include "tests/layout/layout_check.h"
#include "tests/support/app_in_test.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/dirdlg.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/init.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

void Pump(int ms = 20) { zk::test::PumpEvents(ms); }

// Pumps events until `done` holds or `ms` have passed; whether it held.
bool PumpUntil(const std::function<bool()>& done, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        Pump(5);
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
    }
}

// Shows the window and waits until the toolkit has placed it and its
// controls at the size asked for (twice the same layout in a row).
void Settle(wxWindow* w) {
    if (!w->IsShown()) w->Show();
    w->Layout();
    wxSize last(-1, -1);
    int same = 0;
    PumpUntil([&] {
        if (!w->IsShownOnScreen()) return false;
        const wxSize now = w->GetClientSize();
        same = now == last ? same + 1 : 0;
        last = now;
        return same >= 2;
    });
}

// A button press as the toolkit reports it.
void Press(wxWindow* scope, int id) {
    auto* b = dynamic_cast<wxButton*>(wxWindow::FindWindowById(id, scope));
    ASSERT_NE(b, nullptr) << "button " << id;
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(b);
    b->GetEventHandler()->ProcessEvent(e);
}

// The work area of the screen that shows the window.
wxRect WorkArea(wxWindow* w) {
    const int index = wxDisplay::GetFromWindow(w);
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

// Looks at every window it is handed, and at every dialog shown modally
// while it lives (each then ends as if cancelled). The toolkit's own file,
// folder and message boxes are cancelled unseen.
class LayoutProbe : public wxModalDialogHook {
public:
    // `opens`: buttons that open a dialog of their own from a page (pressed
    // on every page that has them). `prepare` sets a wizard page up so that
    // Next leads on (a choice that the following page depends on).
    using Prepare = std::function<void(zk::pages::PageWindow* page, int index)>;
    explicit LayoutProbe(std::vector<int> opens = {}, Prepare prepare = {})
        : opens_(std::move(opens)), prepare_(std::move(prepare)) {
        Register();
    }
    ~LayoutProbe() override { Unregister(); }

    void Inspect(wxTopLevelWindow* w) {
        const std::string title = w->GetTitle().utf8_string();
        seen.push_back(title);
        Settle(w);
        if (auto* sheet = dynamic_cast<zk::pages::DataSheet*>(w))
            Pages(sheet, title);
        else
            Look(w, title);
    }

    std::vector<std::string> seen;
    std::vector<std::string> faults;

protected:
    int Enter(wxDialog* d) override {
        if (dynamic_cast<wxFileDialog*>(d) || dynamic_cast<wxDirDialog*>(d) || dynamic_cast<wxMessageDialogBase*>(d))
            return wxID_CANCEL;
        Inspect(d);
        d->Hide();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    void Pages(zk::pages::DataSheet* sheet, const std::string& title) {
        for (int i = 0; i < sheet->PageCount(); ++i) {
            if (i > 0 && prepare_) prepare_(sheet->Page(i - 1), i - 1);
            const bool reached = i == 0 || (sheet->IsWizard() ? sheet->PressNext() : sheet->SelectTab(i));
            if (!reached || sheet->ActivePageIndex() != i) {
                faults.push_back(title + ": page " + std::to_string(i + 1) + " could not be reached");
                return;
            }
            Settle(sheet);
            zk::pages::PageWindow* page = sheet->Page(i);
            Look(sheet, title + " > " + page->Model().Caption());
            for (int id : opens_)
                if (wxWindow* b = page->Control(id); b && b->IsShown() && b->IsEnabled()) Press(page, id);
        }
    }

    // The window as it opens, whole on the screen with every button in
    // sight, and, when the user may resize it, enlarged.
    void Look(wxTopLevelWindow* w, const std::string& where) {
        for (std::string& f : zk::test::LayoutFaults(w, where)) faults.push_back(std::move(f));
        for (std::string& f : zk::test::ScreenFaults(w, WorkArea(w), where)) faults.push_back(std::move(f));
        if (!w->HasFlag(wxRESIZE_BORDER)) return;
        const wxSize normal = w->GetSize();
        const wxSize big(normal.x * 3 / 2, normal.y * 3 / 2);
        w->SetSize(big);
        PumpUntil([&] { return w->GetSize() == big; });
        Settle(w);
        for (std::string& f : zk::test::LayoutFaults(w, where + " (enlarged)")) faults.push_back(std::move(f));
        w->SetSize(normal);
        PumpUntil([&] { return w->GetSize() == normal; });
        Settle(w);
    }

    std::vector<int> opens_;
    Prepare prepare_;
};

// One application for the test program (ctest runs each row on its own).
struct AppState {
    zk::test::ScratchDir* scratch = nullptr;
    int chooserAnswer = -1;
    bool started = false;
};
AppState& State() {
    static AppState s;
    return s;
}

CMainFrame& Main() { return *ZelkApp().GetMainFrame(); }
CZelkDocManager& Docs() { return *ZelkApp().GetDocManager(); }

// A document of the kind at `index` of the "New" list: its data sheet is
// a wizard until accepted.
CZelkView* NewDoc(int index) {
    State().chooserAnswer = index;
    wxDocument* d = Docs().CreateDocument(wxEmptyString, wxDOC_NEW);
    State().chooserAnswer = -1;
    Pump();
    return d ? dynamic_cast<CZelkView*>(d->GetFirstView()) : nullptr;
}

// One of the examples: accepted sheets, so tabs.
CZelkView* Example(const std::string& name) {
    wxDocument* d =
        Docs().CreateDocument(wxString::FromUTF8(std::string(ZELKOR_EXAMPLES_DIR) + "/" + name), wxDOC_SILENT);
    Pump();
    return d ? dynamic_cast<CZelkView*>(d->GetFirstView()) : nullptr;
}

// The same with its data sheet not yet accepted: a wizard over data that
// lets every page go on to the next.
CZelkView* ExampleAsWizard(const std::string& name) {
    CZelkView* view = Example(name);
    if (view) view->GetZelkDoc()->Data().m_flags &= ~1u;
    return view;
}

// A radio button chosen as the toolkit reports a click.
void Choose(wxWindow* scope, int id) {
    auto* r = dynamic_cast<wxRadioButton*>(wxWindow::FindWindowById(id, scope));
    ASSERT_NE(r, nullptr) << "radio button " << id;
    r->SetValue(true);
    wxCommandEvent e(wxEVT_RADIOBUTTON, id);
    e.SetEventObject(r);
    r->GetEventHandler()->ProcessEvent(e);
}

// Runs a command of the view as its menu item does.
void Run(CZelkView* view, int id) {
    ASSERT_NE(view, nullptr);
    const zk::view::BoundCommand* c = view->FindCommand(id);
    ASSERT_TRUE(c && c->run) << "command " << id;
    c->run();
}

void MainCommand(int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    Main().GetEventHandler()->ProcessEvent(e);
}

struct Row {
    const char* name;
    std::vector<int> opens;  // buttons on the pages that open dialogs
    LayoutProbe::Prepare prepare;
    std::function<void(LayoutProbe&)> show;
    std::vector<std::string> titles;  // what the user is shown, in order
};

const std::vector<Row>& Rows() {
    using L = CLayerDataPage;
    using zk::ids::ID_DATA;
    static const std::vector<Row> rows = {
        // The main program's own dialogs.
        {"About", {}, {}, [](LayoutProbe&) { MainCommand(wxID_ABOUT); }, {"About Zelkor"}},
        {"Credits", {}, {}, [](LayoutProbe&) { MainCommand(zk::ids::ID_CREDITS); }, {"Credits"}},
        {"Preference", {}, {}, [](LayoutProbe&) { MainCommand(zk::ids::ID_PREFERENCE); }, {"Preference"}},
        {"Splash",
         {},
         {},
         [](LayoutProbe& p) {
             ZelkApp().SetStartTick(CZelkApp::TickCount());
             ASSERT_TRUE(ZelkApp().CreateSplash());
             p.Inspect(ZelkApp().GetSplash());
         },
         {""}},

        // Mechanistic analysis.
        {"AnalysisSheetNew", {}, {}, [](LayoutProbe&) { Run(NewDoc(1), ID_DATA); }, {"Corvex Data Setting"}},
        {"AnalysisSheetWizard",
         {},
         {},
         [](LayoutProbe&) { Run(ExampleAsWizard("route9_analysis.med"), ID_DATA); },
         {"Corvex Data Setting"}},
        {"AnalysisSheetTabs",
         {L::IDC_MATERIAL_PROPERTIES},
         {},
         [](LayoutProbe&) { Run(Example("route9_analysis.med"), ID_DATA); },
         {"Corvex Data Setting", "Material Properties Setting"}},
        {"AnalysisMaterialPages",
         {},
         {},
         [](LayoutProbe& p) {
             // One tab of each material page: the asphalt layer on top,
             // a linear, a granular and a cohesive layer below.
             CLayerDataPage layer;
             layer.m_material.m_layerCount = 4;
             layer.m_material.SetDefaults(0);
             layer.m_material.m_materialType[2] = CCorvexMaterialData::kGranular;
             layer.m_material.m_k1[2] = 3000.0f;  // a granular page is left only with a K1
             layer.m_material.m_materialType[3] = CCorvexMaterialData::kCohesive;
             auto pages = layer.CreateMaterialPages();
             zk::pages::DataSheet sheet(&Main(), L::kMaterialSheetCaption, zk::pages::DataSheet::Style::Tabs);
             for (std::size_t i = 0; i < pages.size(); ++i)
                 sheet.AddPage(zk::pages::MakeMaterialPageWindow(sheet.PageParent(), *pages[i]),
                               L::LayerLabel(static_cast<int>(i) + 1));
             sheet.Start();
             p.Inspect(&sheet);
         },
         {"Material Properties Setting"}},
        {"ModifyMesh",
         {},
         {},
         [](LayoutProbe&) { Run(Example("route9_analysis.med"), zk::ids::ID_MODIFY_MESH); },
         {"Modify Finite Element Mesh"}},

        // Backcalculation.
        {"BackcalcSheetNew", {}, {}, [](LayoutProbe&) { Run(NewDoc(2), ID_DATA); }, {"Rendal Data Setting"}},
        {"BackcalcSheetWizard",
         {},
         {},
         [](LayoutProbe&) { Run(ExampleAsWizard("route9_backcalc.bkd"), ID_DATA); },
         {"Rendal Data Setting"}},
        {"BackcalcSheetTabs",
         {},
         {},
         [](LayoutProbe&) { Run(Example("route9_backcalc.bkd"), ID_DATA); },
         {"Rendal Data Setting"}},
        {"MoreTemperature",
         {},
         {},
         [](LayoutProbe& p) {
             // As the temperature page's "More..." shows it.
             CMoreTemperatureData more;
             CMoreTempDlg dlg;
             dlg.m_pMore = &more;
             zk::pages::DataSheet sheet(&Main(), CMoreTempDlg::kCaption, zk::pages::DataSheet::Style::Dialog);
             sheet.AddPage(new CMoreTempDlgWindow(sheet.PageParent(), dlg));
             sheet.Start();
             p.Inspect(&sheet);
         },
         {"More temperature correction parameters"}},
        {"DeflectionData",
         {},
         {},
         [](LayoutProbe&) { Run(Example("route9_backcalc.bkd"), zk::ids::ID_DEFLECTION_DATA); },
         {"Deflection Data"}},
        {"DeleteReadings",
         {},
         {},
         [](LayoutProbe&) {
             CZelkView* view = Example("route9_backcalc.bkd");
             Run(view, zk::ids::ID_ZOOM);  // the profile, from which the basins are shown
             Run(view, zk::ids::ID_INDIVIDUAL_BASINS);
             Run(view, zk::ids::ID_DELETE_READINGS);
         },
         {"Delete Reading"}},
        {"DiscardDeletions",
         {},
         {},
         [](LayoutProbe&) {
             CZelkView* view = Example("route9_backcalc.bkd");
             Run(view, zk::ids::ID_ZOOM);  // the profile, from which the basins are shown
             Run(view, zk::ids::ID_INDIVIDUAL_BASINS);
             Run(view, zk::ids::ID_DISCARD_DELETIONS);
         },
         {"Discard Deletion"}},
        {"StiffLayerWizard",
         {},
         // With a stiff layer the depth page leads on to its properties.
         [](zk::pages::PageWindow* page, int index) {
             if (index == 0) Choose(page, CStiffDepthPage::IDC_INCORPORATE_YES);
         },
         [](LayoutProbe&) {
             CRendalMaterialData material;
             material.m_layerCount = 3;
             material.m_thickness[0] = 4;
             material.m_thickness[1] = 10;
             CStationData stations;
             stations.SetSensorCount(7);
             const float basin[] = {10, 8, 6, 4, 3, 2, 1};
             for (int i = 0; i < 7; ++i) stations.m_lastBasin[i] = basin[i];
             CStiffDepthPage depth;
             CStiffPropertyPage props;
             props.m_modulus = 2000000.0f;
             props.m_poisson = 0.45f;
             props.m_depth = -1.0f;
             props.m_pMaterial = &material;
             props.m_pStationData = &stations;
             props.m_pDepthPage = &depth;
             RunStiffLayerWizard(&Main(), depth, props);
         },
         {}},
        {"ImportModuli",
         {},
         {},
         [](LayoutProbe&) {
             zk::test::ScratchDir dir;
             const std::string plt =
                 dir.Write("run.plt", bk_test::PlotFile(1, {{100, 10, 1}, {400, 40, 4}, {300, 30, 3}, {200, 20, 2}}));
             CGenericMaterialData record;
             record.m_layerCount = 3;
             RunImportModuliDialog(&Main(), plt, record, 4);
         },
         {"Import of moduli"}},

        // AASHTO design.
        {"AashtoSheetWizard",
         {},
         {},
         [](LayoutProbe&) { Run(ExampleAsWizard("route9_aashto.asd"), ID_DATA); },
         {"AASHTO Data Setting"}},
        {"AashtoSheetTabs",
         {},
         {},
         [](LayoutProbe&) { Run(Example("route9_aashto.asd"), ID_DATA); },
         {"AASHTO Data Setting"}},
        {"AashtoDesign",
         {CAashtoDesignDlg::ID_PREFERENCES},
         {},
         [](LayoutProbe&) { Run(Example("route9_aashto.asd"), zk::ids::ID_AASHTO_DESIGN); },
         {"AASHTO Design", "Preferences"}},

        // Mechanistic (overlay) design.
        {"DesignSheetWizard",
         {},
         {},
         [](LayoutProbe&) { Run(ExampleAsWizard("route9_overlay.mdd"), ID_DATA); },
         {"Doriviz Data Setting"}},
        {"DesignSheetTabs",
         {},
         {},
         [](LayoutProbe&) { Run(Example("route9_overlay.mdd"), ID_DATA); },
         {"Doriviz Data Setting"}},

        // The main window with a document of each kind, the backcalculation
        // one showing its profile with the location bar.
        {"DocumentWindows",
         {},
         {},
         [](LayoutProbe& p) {
             for (const char* name : {"route9_aashto.asd", "route9_analysis.med", "route9_overlay.mdd"})
                 ASSERT_NE(Example(name), nullptr) << name;
             CZelkView* backcalc = Example("route9_backcalc.bkd");
             Run(backcalc, zk::ids::ID_ZOOM);
             p.Inspect(&Main());
         },
         {"Zelkor"}},

        // The engines' log windows, About boxes and progress dialogs.
        {"EngineWindows",
         {},
         {},
         [](LayoutProbe& p) {
             for (auto kind :
                  {zk::shell::EngineKind::Rendal, zk::shell::EngineKind::Corvex, zk::shell::EngineKind::Doriviz}) {
                 auto log = std::make_shared<zk::shell::EngineLog>();
                 log->AddLine("A line of the log");
                 zk::shell::CMainFrame* frame = zk::shell::CMainFrame::Create(zk::shell::Program(kind), log);
                 ASSERT_NE(frame, nullptr);
                 p.Inspect(frame);
                 {
                     zk::shell::CAboutDlg about(frame, zk::shell::Program(kind));
                     p.Inspect(&about);
                 }
                 if (const zk::shell::ProgressTexts* texts = zk::shell::ProgressTextsOf(kind)) {
                     auto* progress = new zk::shell::CProgressDlg(frame, *texts);
                     progress->SetRange(120);
                     progress->SetPos(40);
                     p.Inspect(progress);
                     progress->Destroy();
                 }
                 frame->Destroy();
                 Pump();
             }
         },
         {}},

        // The installer.
        {"Installer",
         {},
         {},
         [](LayoutProbe& p) {
             zk::test::ScratchDir dir;
             dir.Write("files.dat", "zelkor\r\n");
             dir.Write("zelkor", "program");
             CInstallDlg dlg(&Main(), dir.Path());
             p.Inspect(&dlg);
         },
         {}},
    };
    return rows;
}

// The main program running in the test, started once.
class ZelkorAppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        AppState& s = State();
        if (s.started) return;
        // The plots the commands draw on the way go through the built device;
        // the installation folder is where the build puts the help book and
        // the FWD import library.
        ::setenv("PLPLOT_DRV_DIR", ZELKOR_BIN_DIR "/drivers", 1);
        if (!s.scratch) s.scratch = new zk::test::ScratchDir;
        s.started = zk::test::StartZelkorInTest(*s.scratch,
                                                [](const std::vector<std::string>&) { return State().chooserAnswer; });
    }
    // Nothing the rows opened is kept.
    static void CloseAll() {
        for (wxDocument* d : Docs().GetDocumentsVector()) d->Modify(false);
        Docs().CloseDocuments(true);
        Pump(50);
    }
    static void TearDownTestSuite() {
        if (!State().started) return;
        CloseAll();
        zk::test::EndZelkorInTest();
        State().started = false;
    }
    void SetUp() override {
        if (!State().started) GTEST_SKIP() << "no display";
    }
    void TearDown() override {
        if (State().started) CloseAll();
    }
};

class LayoutTable : public ZelkorAppTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(LayoutTable, EveryControlShownInsideItsParentAndClearOfItsNeighbours) {
    const Row& row = Rows()[GetParam()];
    LayoutProbe probe(row.opens, row.prepare);
    row.show(probe);
    if (!row.titles.empty()) {
        EXPECT_EQ(probe.seen, row.titles);
    }
    EXPECT_FALSE(probe.seen.empty()) << "nothing was shown";
    for (const std::string& f : probe.faults) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Windows, LayoutTable, ::testing::Range<std::size_t>(0, Rows().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) { return Rows()[i.param].name; });

}  // namespace

namespace {

// The check itself, on a dialog built wrong in each way it looks for, and
// on the same controls laid out right.
using LayoutCheck = ZelkorAppTest;

bool Mentions(const std::vector<std::string>& faults, const std::string& a, const std::string& b) {
    for (const std::string& f : faults)
        if (f.find(a) != std::string::npos && f.find(b) != std::string::npos) return true;
    return false;
}

TEST_F(LayoutCheck, FindsEachFaultAndPassesASoundLayout) {
    wxDialog bad(&Main(), wxID_ANY, "Bad", wxDefaultPosition, wxSize(300, 200));
    // Two buttons on one spot, one outside the dialog, one of no size.
    new wxButton(&bad, 101, "One", wxPoint(10, 10), wxSize(80, 30));
    new wxButton(&bad, 102, "Two", wxPoint(50, 20), wxSize(80, 30));
    new wxButton(&bad, 103, "Far", wxPoint(500, 10), wxSize(80, 30));
    auto* flat = new wxButton(&bad, 104, "Flat", wxPoint(10, 150), wxSize(80, 30));
    // A group whose edit is the dialog's child, not the box's.
    auto* group = new wxStaticBoxSizer(wxVERTICAL, &bad, "Group");
    group->Add(new wxButton(&bad, 105, "Loose"), 0, wxALL, 4);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(group, 0, wxLEFT, 120);
    bad.SetSizer(top);
    bad.Show();
    bad.Layout();
    flat->SetSize(0, 0, 0, 0);
    Pump();
    const auto faults = zk::test::LayoutFaults(&bad, "Bad");
    EXPECT_TRUE(Mentions(faults, "#101", "overlaps wxButton #102")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(Mentions(faults, "#103", "outside its parent's client area"));
    EXPECT_TRUE(Mentions(faults, "#105", "is not the box's child"));
    EXPECT_TRUE(Mentions(faults, "#104", "has no size")) << ::testing::PrintToString(faults);
    bad.Hide();

    wxDialog good(&Main(), wxID_ANY, "Good");
    auto* box = new wxStaticBoxSizer(wxVERTICAL, &good, "Group");
    box->Add(new wxButton(box->GetStaticBox(), 201, "Inside"), 0, wxALL, 4);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxButton(&good, 202, "One"), 0, wxALL, 4);
    row->Add(new wxButton(&good, 203, "Two"), 0, wxALL, 4);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(box, 0, wxALL, 8);
    column->Add(row, 0, wxALL, 8);
    good.SetSizerAndFit(column);
    good.Show();
    Settle(&good);
    EXPECT_EQ(zk::test::LayoutFaults(&good, "Good"), std::vector<std::string>());
    good.Hide();
}

// The screen check: a window larger than the work area it is judged on,
// a button scrolled out of sight and one past its window's edge; the same
// window with its buttons in sight passes.
TEST_F(LayoutCheck, FindsAWindowPastTheScreenAndButtonsOutOfSight) {
    wxDialog dlg(&Main(), wxID_ANY, "Screen", wxDefaultPosition, wxSize(300, 200));
    auto* scrolled = new wxScrolledWindow(&dlg, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
    scrolled->SetVirtualSize(200, 400);
    scrolled->SetScrollRate(10, 10);
    // Neither takes the focus, which would scroll its window to it.
    (new wxButton(scrolled, 301, "Deep", wxPoint(10, 300), wxSize(80, 30)))->Disable();
    (new wxButton(scrolled, 302, "Shallow", wxPoint(10, 10), wxSize(80, 30)))->Disable();
    auto* edge = new wxButton(&dlg, 303, "Edge", wxPoint(250, 120), wxSize(80, 30));
    dlg.Show();
    Settle(&dlg);
    edge->SetSize(250, 120, 80, 30);
    Pump(200);
    const auto faults = zk::test::ScreenFaults(&dlg, WorkArea(&dlg), "Screen");
    EXPECT_TRUE(Mentions(faults, "#301", "is not wholly in sight")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(Mentions(faults, "#303", "is not wholly in sight")) << ::testing::PrintToString(faults);
    EXPECT_FALSE(Mentions(faults, "#302", "")) << ::testing::PrintToString(faults);
    EXPECT_FALSE(Mentions(faults, "the window", "work area")) << ::testing::PrintToString(faults);
    // Judged on a screen smaller than itself.
    const wxRect small(dlg.GetScreenRect().GetPosition(), wxSize(100, 100));
    EXPECT_TRUE(Mentions(zk::test::ScreenFaults(&dlg, small, "Screen"), "the window", "work area"));

    edge->SetSize(150, 120, 80, 30);
    scrolled->Scroll(0, 28);  // 280 pixels down: "Deep" in sight, "Shallow" not
    PumpUntil([&] { return scrolled->GetViewStart().y == 28 && edge->GetPosition().x == 150; });
    Pump(200);
    const auto scrolledDown = zk::test::ScreenFaults(&dlg, WorkArea(&dlg), "Screen");
    EXPECT_TRUE(Mentions(scrolledDown, "#302", "is not wholly in sight")) << ::testing::PrintToString(scrolledDown);
    EXPECT_FALSE(Mentions(scrolledDown, "#301", "")) << ::testing::PrintToString(scrolledDown);
    EXPECT_FALSE(Mentions(scrolledDown, "#303", "")) << ::testing::PrintToString(scrolledDown);
    dlg.Hide();
}

}  // namespace
