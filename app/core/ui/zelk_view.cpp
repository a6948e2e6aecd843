#include "app/core/ui/zelk_view.h"

#include "app/core/plot/draw.h"
#include "app/core/plot/plot_sequence.h"
#include "app/core/plot/wx/wx_canvas.h"
#include "app/core/ui/art.h"
#include "app/core/ui/child_frame.h"
#include "app/core/ui/location_bar.h"
#include "app/core/ui/main_frame.h"
#include "app/core/ui/menus.h"
#include "app/core/ui/zelk_app.h"
#include "app/core/ui/zelk_doc.h"
#include "app/core/ui/zelk_doc_manager.h"
#include "platform/wx/print_sheet_wx.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/print.h>
#include <wx/toolbar.h>
#include <wx/window.h>

#include <memory>

namespace {

// The window a view draws into: every paint is the view's screen pass.
class CViewCanvas : public wxWindow {
public:
    CViewCanvas(wxWindow* parent, CZelkView* view) : wxWindow(parent, wxID_ANY), m_view(view) {
        SetBackgroundColour(*wxWHITE);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            if (m_view) m_view->OnDraw(&dc);
        });
        // A resize moves the centred picture and rescales a plot.
        Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            Refresh();
            e.Skip();
        });
    }
    void Detach() { m_view = nullptr; }

private:
    CZelkView* m_view;
};

}  // namespace

// Print and Print Preview: one page, drawn by the view's printer pass. The
// page is given the client area's proportions scaled to the paper, so the
// same coordinates serve the printer and the preview's smaller page.
class CZelkPrintout : public wxPrintout {
public:
    explicit CZelkPrintout(CZelkView* view) : wxPrintout("Plplot - Print"), m_view(view) {}

    bool OnPrintPage(int page) override {
        wxDC* dc = GetDC();
        if (page != 1 || !dc || !m_view) return false;
        int w = 0, h = 0;
        GetPageSizePixels(&w, &h);
        if (w > 0 && h > 0)
            FitThisSizeToPage(wxSize(w, h));
        else
            // A preview with no printer to ask: its page in its own pixels.
            dc->GetSize(&w, &h);
        if (w <= 0 || h <= 0) return false;
        PutPageOnSheet(*dc, w, h);
        m_view->m_pageWidth = w;
        m_view->m_pageHeight = h;
        m_view->m_drawState |= CZelkView::kPrinting;
        m_view->OnDraw(dc);
        m_view->m_drawState &= ~static_cast<unsigned>(CZelkView::kPrinting);
        return true;
    }
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo) override {
        *minPage = *maxPage = *selFrom = *selTo = 1;
    }

private:
    // On paper the page covers the sheet from its corner, as the preview
    // shows it: where the printer's context leaves it shifted (a landscape
    // page on GTK), the DC's origin takes it back.
    static void PutPageOnSheet(wxDC& dc, int w, int h) {
        zk::SheetMatrix m;
        if (!zk::SheetMatrixOf(dc, &m)) return;
        double sx = 1, sy = 1;
        dc.GetUserScale(&sx, &sy);
        const wxPoint o = dc.GetDeviceOrigin();
        // The page's units (the DC's logical ones) to the sheet.
        zk::plot::SheetTransform t;
        t.a = m.xx * sx;
        t.b = m.yx * sx;
        t.c = m.xy * sy;
        t.d = m.yy * sy;
        t.tx = m.xx * o.x + m.xy * o.y + m.x0;
        t.ty = m.yx * o.x + m.yy * o.y + m.y0;
        const zk::plot::PointD shift = zk::plot::PageBackOnSheet(t, {w, h}, 72.0);
        dc.SetLogicalOrigin(-wxRound(shift.x), -wxRound(shift.y));
    }

    CZelkView* m_view;
};

namespace {

// The canvas over a printer page: the page's size in printer pixels, the
// units the printout scaled the DC to.
class PageCanvas : public zk::plot::WxDcCanvas {
public:
    PageCanvas(wxDC& dc, zk::plot::SizeI size) : WxDcCanvas(dc), m_size(size) { ScalePenToPage(size.width); }
    zk::plot::SizeI PixelSize() const override { return m_size; }

private:
    zk::plot::SizeI m_size;
};

}  // namespace

CZelkView::~CZelkView() {
    if (auto* c = dynamic_cast<CViewCanvas*>(m_canvas)) c->Detach();
}

CZelkDoc* CZelkView::GetZelkDoc() const { return dynamic_cast<CZelkDoc*>(GetDocument()); }

CChildFrame* CZelkView::GetChildFrame() const { return dynamic_cast<CChildFrame*>(GetFrame()); }

bool CZelkView::OnCreate(wxDocument* doc, long flags) {
    // The window comes with the initial update, once the document has its
    // data: a refused file never shows one.
    return wxView::OnCreate(doc, flags);
}

void CZelkView::OnInitialUpdate() {
    CZelkDoc* doc = GetZelkDoc();
    if (!GetFrame()) {
        BindCommands();
        CMainFrame* main = ZelkApp().GetMainFrame();
        auto* frame = new CChildFrame(doc, this, main);
        m_canvas = new CViewCanvas(frame, this);
        frame->SetContent(m_canvas);
        frame->SetMenuBar(CreateMenuBar());
        frame->Show(true);
    }
    doc->UpdateTitle();
    Redraw();
    Activate(true);
}

bool CZelkView::OnClose(bool deleteWindow) {
    if (auto* c = dynamic_cast<CViewCanvas*>(m_canvas)) c->Detach();
    return wxView::OnClose(deleteWindow);
}

zk::DocKind CZelkView::Kind() const {
    CZelkDoc* doc = GetZelkDoc();
    CZelkDocTemplate* t = doc ? doc->Template() : nullptr;
    return t ? t->Info().kind : zk::DocKind::None;
}

std::string CZelkView::PictureName() const {
    switch (Kind()) {
        case zk::DocKind::AashtoDesign:
            return "aashto";
        case zk::DocKind::MechanisticAnalysis:
            return "analysis";
        case zk::DocKind::Backcalculation:
            return "backcalc";
        case zk::DocKind::MechanisticDesign:
            return "design";
        case zk::DocKind::None:
            break;
    }
    return std::string();
}

std::uint32_t CZelkView::DocFlags() const {
    CZelkDoc* doc = GetZelkDoc();
    return doc ? doc->Data().m_flags : 0u;
}

std::vector<zk::view::BoundCommand> CZelkView::MakeCommands() { return {}; }

const std::vector<zk::view::BoundCommand>& CZelkView::Commands() {
    if (!m_commandsMade) {
        m_commandsMade = true;
        m_commands = MakeCommands();
    }
    return m_commands;
}

const zk::view::BoundCommand* CZelkView::FindCommand(int id) {
    if (id == 0) return nullptr;
    for (const auto& c : Commands())
        if (c.id == id && c.run) return &c;
    return nullptr;
}

bool CZelkView::HandlesCommand(int id) {
    if (id == wxID_COPY) return CanCopy();
    const zk::view::BoundCommand* c = FindCommand(id);
    return c && c->enabled();
}

void CZelkView::BindCommands() {
    for (const auto& c : Commands()) {
        if (!c.run) continue;
        const int id = c.id;
        Bind(
            wxEVT_MENU,
            [this, id](wxCommandEvent&) {
                // The rule is asked again: a key or a stale button must not run
                // a command that is disabled now.
                const zk::view::BoundCommand* cmd = FindCommand(id);
                if (cmd && cmd->enabled()) cmd->run();
            },
            id);
        Bind(
            wxEVT_UPDATE_UI,
            [this, id](wxUpdateUIEvent& e) {
                const zk::view::BoundCommand* cmd = FindCommand(id);
                e.Enable(cmd && cmd->enabled());
                if (cmd && cmd->checkItem && cmd->checked) e.Check(cmd->checked());
            },
            id);
    }
    // A greyed command says what enables it; the others what they do.
    for (const auto& c : Commands())
        if (c.run && c.why) {
            const int id = c.id;
            BindCommandHint(id, [this, id] {
                const zk::view::BoundCommand* cmd = FindCommand(id);
                return cmd ? zk::view::HintNow(*cmd) : std::string();
            });
        }
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { CopyToClipboard(); }, wxID_COPY);
    // Print Setup shows the page the plot will print on; the framework
    // then shows its dialog.
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& e) {
            SetPageOrientation();
            e.Skip();
        },
        wxID_PRINT_SETUP);
    Bind(
        wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(CanCopy()); }, wxID_COPY);
}

void CZelkView::BindCommandHint(int id, std::function<std::string()> hint) {
    const bool bound = m_hints.count(id) != 0;
    m_hints[id] = Hint{std::move(hint), std::string()};
    if (bound) return;
    Bind(
        wxEVT_UPDATE_UI,
        [this, id](wxUpdateUIEvent& e) {
            e.Skip();
            Hint& hint = m_hints[id];
            // The commands of a view whose document is not the one shown may
            // still be asked (while a dialog has the focus, say): its hint waits.
            if (!ShownInMainWindow()) {
                hint.shown.clear();
                return;
            }
            const std::string text = hint.text();
            if (text == hint.shown) return;
            hint.shown = text;
            const wxString wx = wxString::FromUTF8(text.c_str());
            CMainFrame* main = ZelkApp().GetMainFrame();
            if (wxToolBar* tb = main ? main->GetToolBar() : nullptr)
                if (tb->FindById(id)) {
                    tb->SetToolShortHelp(id, wx);
                    tb->SetToolLongHelp(id, wx);
                }
            if (CChildFrame* frame = GetChildFrame()) {
                if (CLocationBar* bar = frame->GetLocationBar())
                    if (bar->Bar()->FindById(id)) {
                        bar->Bar()->SetToolShortHelp(id, wx);
                        bar->Bar()->SetToolLongHelp(id, wx);
                    }
                if (wxMenuBar* menus = frame->GetMenuBar())
                    if (wxMenuItem* item = menus->FindItem(id)) item->SetHelp(wx);
            }
        },
        id);
}

bool CZelkView::ShownInMainWindow() const {
    CMainFrame* main = ZelkApp().GetMainFrame();
    return main && GetFrame() && main->GetActiveChild() == GetFrame();
}

wxMenuBar* CZelkView::CreateMenuBar() {
    wxMenuBar* bar = zk::menus::CreateDocumentMenuBar();
    zk::menus::AddCommands(bar, Commands());
    return bar;
}

void CZelkView::OnUpdate(wxView*, wxObject*) { Redraw(); }

void CZelkView::OnActivateView(bool activate, wxView*, wxView*) {
    if (!activate) return;
    // The kind's buttons, less those its table does not wire yet: no
    // button stays grey for good.
    if (CMainFrame* main = ZelkApp().GetMainFrame())
        main->ShowToolbarButtons(Kind(), [this](int id) { return FindCommand(id) != nullptr; });
}

void CZelkView::OnPathChanged() { Redraw(); }

void CZelkView::Redraw() {
    if (m_canvas) m_canvas->Refresh();
}

bool CZelkView::HasPlotModel() const { return false; }

zk::plot::Model CZelkView::PlotModel(int) { return zk::plot::Model(); }

void CZelkView::OnDraw(wxDC* dc) {
    if (m_drawState & kDrawing) return;
    m_drawState |= kDrawing;
    const zk::plot::PlotOutput output = (m_drawState & kCopy)       ? zk::plot::PlotOutput::Clipboard
                                        : (m_drawState & kPrinting) ? zk::plot::PlotOutput::Printer
                                                                    : zk::plot::PlotOutput::View;
    zk::plot::WxPlotWindow window(m_canvas);
    std::unique_ptr<zk::plot::WxDcCanvas> canvas;
    if (dc) {
        if (output == zk::plot::PlotOutput::Printer)
            // The printout scaled the DC to the page's printer pixels.
            canvas = std::make_unique<PageCanvas>(*dc, zk::plot::SizeI{m_pageWidth, m_pageHeight});
        else
            canvas = std::make_unique<zk::plot::WxDcCanvas>(*dc);
    }
    bool ok = false;
    if (HasPlotModel()) {
        ok = zk::plot::DrawPlot(&window, canvas.get(), output,
                                output == zk::plot::PlotOutput::Printer ? canvas.get() : nullptr,
                                [&] { zk::plot::Draw(PlotModel(static_cast<int>(output))); });
    } else if (output == zk::plot::PlotOutput::Clipboard) {
        // The picture needs no plot device: drawn straight into the
        // clipboard's bitmap.
        if (zk::plot::PlotCanvas* picture = window.BeginPicture()) {
            DrawPicture(*picture, window.ClientSize());
            ok = window.EndPicture();
        }
    } else if (canvas) {
        DrawPicture(*canvas, window.ClientSize());
        ok = true;
    }
    m_copied = output == zk::plot::PlotOutput::Clipboard && ok;
    m_drawState &= ~static_cast<unsigned>(kDrawing | kCopy);
}

void CZelkView::DrawPicture(zk::plot::PlotCanvas& canvas, zk::plot::SizeI client) {
    const std::string name = PictureName();
    if (name.empty()) return;
    const wxBitmapBundle& picture = zk::art::Picture(name);
    if (!picture.IsOk()) return;
    const wxSize natural = picture.GetDefaultSize();
    const zk::plot::PicturePlace place = zk::plot::PlacePicture({natural.x, natural.y}, canvas.PixelSize(), client);
    const wxBitmap bmp = picture.GetBitmap(wxSize(place.size.width, place.size.height));
    if (!bmp.IsOk()) return;
    canvas.DrawImage(zk::plot::FromWx(bmp.ConvertToImage()), place.topLeft);
}

bool CZelkView::CopyToClipboard() {
    if (!m_canvas || IsDrawing()) return false;
    m_copied = false;
    m_drawState |= kCopy;
    wxClientDC dc(m_canvas);
    OnDraw(&dc);
    m_drawState &= ~static_cast<unsigned>(kCopy);
    return m_copied;
}

void CZelkView::SetPageOrientation() {
    // A window wider than tall (a plot, or a kind's picture) goes on a
    // landscape page, a taller one on a portrait page.
    if (m_canvas && GetDocumentManager()) {
        const wxSize client = m_canvas->GetClientSize();
        GetDocumentManager()->GetPageSetupDialogData().GetPrintData().SetOrientation(
            zk::plot::LandscapePage({client.x, client.y}) ? wxLANDSCAPE : wxPORTRAIT);
    }
}

wxPrintout* CZelkView::OnCreatePrintout() {
    // Print and Print Preview take the page from the framework's print
    // settings after asking for the printout, in the preview and on the
    // printer alike.
    SetPageOrientation();
    return new CZelkPrintout(this);
}
