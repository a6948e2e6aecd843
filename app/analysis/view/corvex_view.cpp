/*
 * Joins the analysis document, its view model and the framework's command and drawing hooks.
 * MakeCommands binds the command table to m_model and wraps the handlers, so that a command first
 * checks for a document, then gives the model its host, then runs. The enabling rules read
 * State(), which is refilled on each call, while copying and drawing ask m_model and the document
 * directly.
 */
#include "app/analysis/view/corvex_view.h"

#include "app/analysis/commands/wx/corvex_view_host.h"
#include "app/analysis/plots/corvex_picture.h"
#include "app/analysis/plots/plot_files.h"
#include "app/analysis/plots/result_plot_kinds.h"
#include "app/core/commands/command_ids.h"
#include "app/analysis/model/wx/corvex_doc.h"
#include "app/core/plot/plot_sequence.h"

#include <wx/defs.h>

using zk::analysis::BuildCorvexPlot;
using zk::analysis::CheckPlotFit;
using zk::analysis::CorvexCommandState;
using zk::analysis::CorvexViewWxHost;
using zk::analysis::FindResultPlot;
using zk::analysis::IsPlotKind;
using zk::analysis::kPlotNothing;
using zk::analysis::PlotFit;
using zk::analysis::ResultPlotKind;
using zk::analysis::SelectPlot;

// Defined here because the header only forward-declares CorvexViewWxHost, and the unique_ptr that
// owns it needs the complete class to destroy it.
CCorvexView::CCorvexView() = default;
CCorvexView::~CCorvexView() = default;

CCorvexDoc* CCorvexView::GetDocument() const { return dynamic_cast<CCorvexDoc*>(wxView::GetDocument()); }

// Made on first use. The document is dereferenced, so one must be attached; the command wrapper
// below tests for that first.
CorvexViewWxHost& CCorvexView::Host() {
    if (!m_host) m_host = std::make_unique<CorvexViewWxHost>(*GetDocument(), GetFrame(), [this] { Redraw(); });
    return *m_host;
}

// The reference is to m_state, so the next call overwrites what an earlier caller still holds.
const CorvexCommandState& CCorvexView::State() {
    m_state.plot = m_model.State();
    CCorvexDoc* doc = GetDocument();
    m_state.modified = doc && doc->IsModified();
    m_state.hasFile = doc && !doc->Data().PathName().empty();
    return m_state;
}

const zk::analysis::CorvexCommandTable& CCorvexView::CommandTable() { return zk::analysis::CorvexCommands(); }

const std::vector<int>& CCorvexView::PendingCommands() {
    static const std::vector<int> ids;
    return ids;
}

std::vector<zk::view::BoundCommand> CCorvexView::MakeCommands() {
    std::vector<zk::view::BoundCommand> commands = zk::view::Bind<CorvexCommandState, zk::analysis::CorvexViewModel>(
        CommandTable(), &m_model, [this] { return DocFlags(); },
        [this]() -> const CorvexCommandState& { return State(); });
    for (zk::view::BoundCommand& c : commands) {
        // The table names the framework's Undo by its program number.
        if (c.id == zk::ids::ID_EDIT_UNDO) c.id = wxID_UNDO;
        if (!c.run) continue;
        // The handlers reach the document and its dialogs through the host.
        c.run = [this, run = std::move(c.run)] {
            if (!GetDocument()) return;
            m_model.SetHost(&Host());
            run();
        };
    }
    return commands;
}

void CCorvexView::OnPathChanged() {
    // The mesh stays; a result plot says its results stayed with the old file.
    CZelkView::OnPathChanged();
}

bool CCorvexView::CanCopy() const {
    // State() is not const, so a local state with only its plot filled in is enough for this rule.
    CorvexCommandState s;
    s.plot = m_model.State();
    return zk::analysis::SomethingPlotted(0, s);
}

bool CCorvexView::HasPlotModel() const {
    CCorvexDoc* doc = GetDocument();
    if (!doc) return false;
    return zk::analysis::DrawsPlotModel(doc->CorvexData(), m_model.State().plotKind);
}

zk::plot::Model CCorvexView::PlotModel(int output) {
    zk::plot::Model model;
    CCorvexDoc* doc = GetDocument();
    if (doc)
        BuildCorvexPlot(doc->CorvexData(), m_model.State(), output == static_cast<int>(zk::plot::PlotOutput::Printer),
                        &model);
    return model;
}
