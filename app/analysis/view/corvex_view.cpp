#include "app/analysis/view/corvex_view.h"

#include "app/analysis/plots/corvex_picture.h"
#include "app/analysis/plots/plot_files.h"
#include "app/analysis/plots/result_plot_kinds.h"
#include "app/analysis/wx/corvex_view_host.h"
#include "app/core/documents/corvex_doc.h"
#include "app/core/plot/plot_sequence.h"

using zk::analysis::BuildCorvexPlot;
using zk::analysis::CheckPlotFit;
using zk::analysis::CorvexViewWxHost;
using zk::analysis::FindResultPlot;
using zk::analysis::IsPlotKind;
using zk::analysis::kPlotNothing;
using zk::analysis::PlotFit;
using zk::analysis::ResultPlotKind;
using zk::analysis::SelectPlot;

CCorvexView::CCorvexView() = default;
CCorvexView::~CCorvexView() = default;

CCorvexDoc* CCorvexView::GetDocument() const { return dynamic_cast<CCorvexDoc*>(wxView::GetDocument()); }

CorvexViewWxHost& CCorvexView::Host() {
    if (!m_host)
        m_host = std::make_unique<CorvexViewWxHost>(
            *GetDocument(), GetFrame(), [this] { Redraw(); }, [this] { CopyToClipboard(); });
    return *m_host;
}

const CorvexViewState& CCorvexView::State() {
    m_state.plot = m_model.State();
    CCorvexDoc* doc = GetDocument();
    m_state.modified = doc && doc->IsModified();
    m_state.hasFile = doc && !doc->Data().PathName().empty();
    return m_state;
}

std::vector<zk::view::BoundCommand> CCorvexView::MakeCommands() {
    return zk::view::Bind<CorvexViewState, CCorvexView>(
        CommandTable(), this, [this] { return DocFlags(); }, [this]() -> const CorvexViewState& { return State(); });
}

void CCorvexView::RunCommand(int command) {
    if (!GetDocument()) return;
    m_model.Execute(command, Host());
}

void CCorvexView::OnPathChanged() {
    CZelkView::OnPathChanged();
    m_model.SetState(SelectPlot(kPlotNothing, 1));
}

bool CCorvexView::CanCopy() const { return m_model.State().plotKind != kPlotNothing; }

bool CCorvexView::HasPlotModel() const {
    CCorvexDoc* doc = GetDocument();
    if (!doc) return false;
    const int kind = m_model.State().plotKind;
    if (!IsPlotKind(kind)) return false;
    // A file that stopped fitting since the plot was chosen draws nothing
    // (the picture instead): no message while drawing.
    if (const ResultPlotKind* k = FindResultPlot(kind))
        return CheckPlotFit(doc->CorvexData(), k->source) == PlotFit::Fits;
    return true;
}

zk::plot::Model CCorvexView::PlotModel(int output) {
    zk::plot::Model model;
    CCorvexDoc* doc = GetDocument();
    if (doc)
        BuildCorvexPlot(doc->CorvexData(), m_model.State(), output == static_cast<int>(zk::plot::PlotOutput::Printer),
                        &model);
    return model;
}
