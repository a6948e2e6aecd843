#include "app/core/documents/corvex_view.h"

#include "app/analysis/logic/corvex_commands.h"
#include "app/analysis/plots/corvex_picture.h"
#include "app/analysis/plots/plot_files.h"
#include "app/analysis/plots/result_plot_kinds.h"
#include "app/analysis/wx/corvex_view_host.h"
#include "app/core/documents/corvex_doc.h"
#include "app/core/plot/plot_sequence.h"
#include "app/core/plot/wx/wx_canvas.h"
#include "app/core/ui/art.h"
#include "app/core/ui/child_frame.h"
#include "app/core/ui/command_ids.h"
#include "app/core/ui/menus.h"

#include <wx/accel.h>
#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <map>
#include <sstream>

using namespace zk_analysis;

namespace {

// The framework's own commands keep their wx ids.
const std::map<int, int>& FrameworkIds() {
    static const std::map<int, int> ids = {
        {cmd::kSave, wxID_SAVE},   {cmd::kSaveAs, wxID_SAVEAS},       {cmd::kPrint, wxID_PRINT},
        {cmd::kPrintPreview, wxID_PREVIEW}, {cmd::kCopy, wxID_COPY}, {cmd::kUndo, wxID_UNDO},
    };
    return ids;
}

// The view's window: paints the view's picture, double-buffered.
class CorvexCanvas : public wxWindow {
public:
    CorvexCanvas(wxWindow* parent, CCorvexView* view) : wxWindow(parent, wxID_ANY), view_(view) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetBackgroundColour(*wxWHITE);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            view_->Paint(dc);
        });
        Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            Refresh();
            e.Skip();
        });
    }

private:
    CCorvexView* view_;
};

// A menu under `bar` for a path such as "View/Plot Corvex Results/Vertical
// Sections", made as needed: a new top menu goes before Window, a new
// submenu of File after Save As, of another menu at its end.
wxMenu* MenuFor(wxMenuBar* bar, const std::string& path) {
    std::stringstream parts(path);
    std::string part;
    std::getline(parts, part, '/');
    const int top = bar->FindMenu(wxString::FromUTF8(part));
    wxMenu* menu;
    if (top == wxNOT_FOUND) {
        menu = new wxMenu;
        zk_menus::InsertKindMenu(bar, menu, wxString::FromUTF8("&" + part));
    } else {
        menu = bar->GetMenu(static_cast<size_t>(top));
    }
    while (std::getline(parts, part, '/')) {
        wxMenu* sub = nullptr;
        for (wxMenuItem* item : menu->GetMenuItems())
            if (item->GetSubMenu() && item->GetItemLabelText() == wxString::FromUTF8(part)) sub = item->GetSubMenu();
        if (!sub) {
            sub = new wxMenu;
            size_t at = menu->GetMenuItemCount();
            size_t saveAs = 0;
            if (menu->FindChildItem(wxID_SAVEAS, &saveAs)) at = saveAs + 1;
            menu->Insert(at, wxID_ANY, wxString::FromUTF8(part), sub);
        }
        menu = sub;
    }
    return menu;
}

}  // namespace

CCorvexView::CCorvexView() = default;
CCorvexView::~CCorvexView() = default;

CCorvexDoc* CCorvexView::GetDocument() const { return dynamic_cast<CCorvexDoc*>(wxView::GetDocument()); }

int CCorvexView::IdOfCommand(int command) {
    const auto it = FrameworkIds().find(command);
    return it != FrameworkIds().end() ? it->second : zk_ids::ToWx(command);
}

int CCorvexView::CommandOfId(int wxId) {
    for (const auto& [command, id] : FrameworkIds())
        if (id == wxId) return command;
    const int command = wxId + 20000;
    return FindCorvexCommand(command) ? command : 0;
}

CorvexViewWxHost& CCorvexView::Host() const {
    if (!m_host) {
        auto* self = const_cast<CCorvexView*>(this);
        m_host = std::make_unique<CorvexViewWxHost>(
            *GetDocument(), GetFrame(),
            [self] {
                if (self->m_content) self->m_content->Refresh();
            },
            [self] { self->CopyPicture(); });
    }
    return *m_host;
}

bool CCorvexView::OnCreate(wxDocument* doc, long flags) {
    if (!CZelkView::OnCreate(doc, flags)) return false;
    for (const CorvexCommandRow& row : CorvexCommands()) {
        if (row.command == cmd::kPrint || row.command == cmd::kPrintPreview) continue;  // the framework's
        const int id = IdOfCommand(row.command);
        Bind(wxEVT_MENU, &CCorvexView::OnCommand, this, id);
        Bind(wxEVT_UPDATE_UI, &CCorvexView::OnUpdateCommand, this, id);
    }
    return true;
}

void CCorvexView::OnCommand(wxCommandEvent& event) {
    const int command = CommandOfId(event.GetId());
    if (!command || !GetDocument()) {
        event.Skip();
        return;
    }
    m_model.Execute(command, Host());
}

void CCorvexView::OnUpdateCommand(wxUpdateUIEvent& event) {
    const int command = CommandOfId(event.GetId());
    if (!command || !GetDocument()) {
        event.Skip();
        return;
    }
    event.Enable(m_model.Enabled(command, Host()));
    const CorvexCommandRow* row = FindCorvexCommand(command);
    if (row && row->check != CheckRule::None) event.Check(m_model.Checked(command, Host()));
}

bool CCorvexView::HandlesCommand(int id) const {
    if (!GetDocument()) return false;
    const int command = CommandOfId(id);
    return command && m_model.Enabled(command, Host());
}

void CCorvexView::OnInitialUpdate() {
    CZelkView::OnInitialUpdate();
    // Undo has keys but no menu item; Copy has a second key.
    if (wxFrame* frame = dynamic_cast<wxFrame*>(GetFrame())) {
        wxAcceleratorEntry keys[3];
        keys[0].Set(wxACCEL_CTRL, 'Z', wxID_UNDO);
        keys[1].Set(wxACCEL_ALT, WXK_BACK, wxID_UNDO);
        keys[2].Set(wxACCEL_CTRL, WXK_INSERT, wxID_COPY);
        frame->SetAcceleratorTable(wxAcceleratorTable(3, keys));
    }
}

wxWindow* CCorvexView::CreateContent(CChildFrame* frame) { return new CorvexCanvas(frame, this); }

void CCorvexView::RefreshContent() {
    if (m_content) m_content->Refresh();
}

wxMenuBar* CCorvexView::CreateMenuBar() {
    wxMenuBar* bar = CZelkView::CreateMenuBar();
    bool viewSeparated = false;
    for (const CorvexCommandRow& row : CorvexCommands()) {
        const int id = IdOfCommand(row.command);
        if (!*row.menuPath || bar->FindItem(id)) continue;  // no item, or the framework's
        const std::string path = row.menuPath;
        if (path.rfind("View", 0) == 0 && !viewSeparated) {
            // The plots below the framework's toolbar and status bar items.
            MenuFor(bar, "View")->AppendSeparator();
            viewSeparated = true;
        }
        wxMenu* menu = MenuFor(bar, path);
        if (row.check != CheckRule::None)
            menu->AppendCheckItem(id, wxString::FromUTF8(row.label));
        else
            menu->Append(id, wxString::FromUTF8(row.label));
    }
    return bar;
}

void CCorvexView::Paint(wxDC& dc) {
    CCorvexDoc* doc = GetDocument();
    if (!doc || m_drawing || !m_content) return;
    m_drawing = true;
    const CCorvexDocData& data = doc->CorvexData();
    const CorvexViewState state = m_model.State();
    // A file that stopped fitting since the plot was chosen draws nothing:
    // no message here, the next plot command tells.
    bool plot = IsPlotKind(state.plotKind);
    if (const ResultPlotKind* k = FindResultPlot(state.plotKind))
        plot = CheckPlotFit(data, k->source) == PlotFit::Fits;
    if (plot) {
        zk_plot::WxPlotWindow window(m_content);
        zk_plot::WxDcCanvas canvas(dc);
        zk_plot::DrawPlot(&window, &canvas, zk_plot::PlotOutput::View, nullptr,
                          [&] { DrawCorvexPlot(data, state, false); });
    } else {
        const wxBitmap picture = zk_art::ProgramBitmap(128);
        const wxSize client = m_content->GetClientSize();
        dc.DrawBitmap(picture, (client.x - picture.GetWidth()) / 2, (client.y - picture.GetHeight()) / 2, true);
    }
    m_drawing = false;
}

void CCorvexView::CopyPicture() {
    CCorvexDoc* doc = GetDocument();
    if (!doc || !m_content || !IsPlotKind(m_model.State().plotKind)) return;
    const CCorvexDocData& data = doc->CorvexData();
    const CorvexViewState state = m_model.State();
    zk_plot::WxPlotWindow window(m_content);
    zk_plot::DrawPlot(&window, nullptr, zk_plot::PlotOutput::Clipboard, nullptr,
                      [&] { DrawCorvexPlot(data, state, false); });
}

wxPrintout* CCorvexView::OnCreatePrintout() {
    CCorvexDoc* doc = GetDocument();
    if (!doc || !m_content) return nullptr;
    return new zk_plot::PlotPrintout([this, doc](zk_plot::PlotCanvas& printer) {
        const CorvexViewState state = m_model.State();
        if (!IsPlotKind(state.plotKind)) return;
        zk_plot::WxPlotWindow window(m_content);
        zk_plot::DrawPlot(&window, nullptr, zk_plot::PlotOutput::Printer, &printer,
                          [&] { DrawCorvexPlot(doc->CorvexData(), state, true); });
    });
}
