#include "app/backcalc/view/rendal_view.h"

#include "app/backcalc/model/wx/rendal_doc.h"
#include "app/core/commands/command_ids.h"
#include "app/core/plot/plot_sequence.h"
#include "app/core/ui/child_frame.h"
#include "app/core/ui/location_bar.h"
#include "app/core/ui/main_frame.h"
#include "app/core/ui/zelk_app.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

#include <memory>

CRendalDoc* CRendalView::GetDocument() const { return dynamic_cast<CRendalDoc*>(wxView::GetDocument()); }

CLocationBar* CRendalView::LocationBar() const {
    CChildFrame* frame = GetChildFrame();
    return frame ? frame->GetLocationBar() : nullptr;
}

const RendalViewState& CRendalView::RuleState() {
    if (CRendalDoc* doc = GetDocument()) {
        m_state.docFirst = doc->RendalData().m_segmentFirst;
        m_state.docLast = doc->RendalData().m_segmentLast;
    }
    return m_state;
}

std::vector<zk::view::BoundCommand> CRendalView::MakeCommands() {
    std::vector<zk::view::BoundCommand> commands = zk::view::Bind<RendalViewState, BkViewCommands>(
        CommandTable(), &m_commands, [this] { return DocFlags(); },
        [this]() -> const RendalViewState& { return RuleState(); });
    // The handlers work on the document: without one nothing runs.
    for (zk::view::BoundCommand& c : commands)
        if (c.run)
            c.run = [this, run = std::move(c.run)] {
                if (GetDocument()) run();
            };
    return commands;
}

void CRendalView::OnInitialUpdate() {
    // A document read again from its file starts from the picture.
    ShowNothing(m_state);
    m_state.first = m_state.last = -1;
    CZelkView::OnInitialUpdate();
    // What Run RENDAL does, or what enables it while it is greyed.
    BindCommandHint(zk::ids::ID_RUN_RENDAL, [this] {
        const RendalViewState& state = RuleState();
        return RunRendalHint(FactsOf(DocFlags(), state), state);
    });
}

void CRendalView::OnPathChanged() {
    // The readings and their plots stay; result plots say the results
    // stayed with the old file.
    CZelkView::OnPathChanged();
}

void CRendalView::SyncLocationBar() {
    CChildFrame* frame = GetChildFrame();
    CLocationBar* bar = frame ? frame->GetLocationBar() : nullptr;
    if (bar && bar->IsShown() != m_state.ShowsLocationBar())
        frame->ShowLocationBar(zk::ids::IDR_LOCATIONBAR, m_state.ShowsLocationBar() ? 1 : 0);
}

void CRendalView::OnDraw(wxDC* dc) {
    // The location bar goes with the deflection and moduli plots. Showing
    // or hiding it lays the window out again, so it is done after the
    // paint, never inside it.
    CChildFrame* frame = GetChildFrame();
    CLocationBar* bar = frame ? frame->GetLocationBar() : nullptr;
    if (bar && GetCanvas() && bar->IsShown() != m_state.ShowsLocationBar() && !m_barQueued) {
        m_barQueued = true;
        std::weak_ptr<int> alive = m_alive;
        GetCanvas()->CallAfter([this, alive] {
            if (alive.expired()) return;  // the view went meanwhile
            m_barQueued = false;
            SyncLocationBar();
            Redraw();
        });
    }
    CZelkView::OnDraw(dc);
}

bool CRendalView::HasPlotModel() const { return m_state.mode != BkPlotMode::None; }

zk::plot::Model CRendalView::PlotModel(int output) {
    const BkPlot model = m_commands.CurrentPlot();
    if (output == static_cast<int>(zk::plot::PlotOutput::View)) m_commands.ShowRange(model);
    return model.plot;
}
