/*
 * Carries out the commands of the table on the host's document and keeps the plot state between
 * them. Execute finds the row, tests its rule against the present flags and state, and calls the
 * handler through its member pointer. Imports, the data sheet and the mesh dialog compare a
 * snapshot from before with one from after, so that results of older data lose their flags. Plot
 * commands, Previous and Next go through ShowPlot. The handlers use m_host without testing it, so
 * a host must be set before one is called directly.
 */
#include "app/analysis/commands/corvex_view_model.h"

#include "app/analysis/plots/corvex_picture.h"
#include "app/analysis/plots/plot_files.h"
#include "app/analysis/plots/result_plot_kinds.h"
#include "app/analysis/plots/section_plot.h"
#include "app/core/logic/data_snapshot.h"
#include "platform/message.h"

namespace zk::analysis {

// Without a host every flag reads as clear: rules that need a flag are false, while EnglishUnits,
// which looks for a clear bit, is true.
std::uint32_t CorvexViewModel::Flags() const { return m_host ? m_host->Data().m_flags : 0u; }

CorvexCommandState CorvexViewModel::CommandState() const {
    CorvexCommandState s;
    s.plot = m_state;
    if (m_host) {
        s.modified = m_host->IsModified();
        s.hasFile = m_host->HasFile();
    }
    return s;
}

bool CorvexViewModel::Enabled(int id) const {
    const CorvexCommandRow* row = FindCorvexCommand(id);
    return row && RowEnabled(*row, Flags(), CommandState());
}

bool CorvexViewModel::Checked(int id) const {
    const CorvexCommandRow* row = FindCorvexCommand(id);
    return row && RowChecked(*row, Flags(), CommandState());
}

bool CorvexViewModel::Execute(int id) {
    const CorvexCommandRow* row = FindCorvexCommand(id);
    // The row is tested before it is dereferenced, and the host before a handler that relies on
    // it. A true result says that the handler was called, not that its dialog was confirmed or its
    // run succeeded.
    if (!m_host || !row || !row->handler || !RowEnabled(*row, Flags(), CommandState())) return false;
    (this->*row->handler)();
    return true;
}

void CorvexViewModel::ShowPlot(CorvexPlotState wanted) {
    const PlotChoice choice = CheckPlotChoice(m_host->Data(), wanted.plotKind);
    if (!choice.ok) {
        zk::MessageBox(choice.message, kPlotErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        // Only the bits named by the check are cleared, so the results of the other run can stay
        // available.
        m_host->Data().m_flags &= ~choice.clearFlag;
        m_host->SetModified();
        // Goes on with an empty plot instead of returning, so a failed choice also removes the
        // plot shown before it.
        wanted = SelectPlot(kPlotNothing, 1);
    }
    m_state = wanted;
    m_host->Redraw();
}

void CorvexViewModel::ShowResultPlot(int kind) { ShowPlot(SelectPlot(kind, SectionCount(m_host->Data(), kind))); }

void CorvexViewModel::OnTextFile(const char* ext) {
    const std::string path = m_host->Data().ResultPath(ext);
    // An empty path goes straight to the message without asking the host to open it.
    if (path.empty() || !m_host->ShowTextFile(path))
        zk::MessageBox(view_text::kNoBrowser, view_text::kRunTimeErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

std::vector<std::uint8_t> CorvexViewModel::Snapshot() const {
    // Both sides of a comparison must be taken with the same mask, so callers use this function
    // and not DataSnapshot directly.
    return DataSnapshot(m_host->Data(), kFlagAccepted | kFlagResults | kCorvexFlagChevronResults |
                                            kCorvexFlagChevronAllowed | kCorvexFlagBoundaryPage);
}

void CorvexViewModel::ResultsFollowData(const std::vector<std::uint8_t>& before) {
    CCorvexDocData& d = m_host->Data();
    // Equal bytes keep both results, so OK on an unedited dialog costs no new run. Only the flags
    // change here; the result files are not touched.
    if (Snapshot() != before) d.m_flags &= ~static_cast<std::uint32_t>(kFlagResults | kCorvexFlagChevronResults);
}

void CorvexViewModel::OnImport(DocKind kind) {
    // Taken before RunImport, which may reset the document. RunImport marks the document modified
    // itself, and when it is cancelled the snapshots agree and the flags stay.
    const std::vector<std::uint8_t> before = Snapshot();
    RunImport(*m_host, kind);
    ResultsFollowData(before);
    m_host->Redraw();
}

void CorvexViewModel::OnImportAashto() { OnImport(DocKind::AashtoDesign); }
void CorvexViewModel::OnImportBackcalculation() { OnImport(DocKind::Backcalculation); }
void CorvexViewModel::OnImportMechanisticDesign() { OnImport(DocKind::MechanisticDesign); }
void CorvexViewModel::OnUndo() { m_host->RevertDocument(); }

void CorvexViewModel::OnData() {
    const std::vector<std::uint8_t> before = Snapshot();
    if (m_host->RunDataSheet(m_host->Data())) {
        // The flags are settled before the redraw, so the view is not drawn with results that no
        // longer apply.
        ResultsFollowData(before);
        m_host->SetModified();
        m_host->Redraw();
    }
}

void CorvexViewModel::OnUnits(bool si) {
    if (SwitchUnits(m_host->Data(), si)) {
        m_host->SetModified();
        m_host->Redraw();
    }
}

void CorvexViewModel::OnUnitsEnglish() { OnUnits(false); }
void CorvexViewModel::OnUnitsSI() { OnUnits(true); }

void CorvexViewModel::OnBoundaries() {
    ToggleFlag(m_host->Data(), kCorvexFlagBoundaryPage);
    m_host->SetModified();
}

void CorvexViewModel::OnModifyMesh() {
    const std::vector<std::uint8_t> before = Snapshot();
    if (m_host->RunMeshDialog(m_host->Data())) {
        ResultsFollowData(before);
        m_host->SetModified();
        // Sets the state directly, without ShowPlot's check and its message: after OK the view
        // turns to the mesh whatever it showed before.
        m_state = SelectPlot(kPlotMesh, 1);
        m_host->Redraw();
    }
}

void CorvexViewModel::OnRunCorvex() { RunCorvexCommand(*m_host, m_host->ProgramDirectory()); }
void CorvexViewModel::OnRunChevron() { RunChevronCommand(*m_host, m_host->Chevron(), m_host->LibraryDirectories()); }
void CorvexViewModel::OnPlotMesh() { ShowPlot(SelectPlot(kPlotMesh, 1)); }
void CorvexViewModel::OnCorvexOutput() { OnTextFile(".cxo"); }
void CorvexViewModel::OnCorvexSummary() { OnTextFile(".cxs"); }
void CorvexViewModel::OnChevronOutput() { OnTextFile(".cvo"); }
void CorvexViewModel::OnChevronSummary() { OnTextFile(".cvs"); }
// Goes through ShowPlot again, so a plot file that has gone missing is noticed at the next step
// between sections.
void CorvexViewModel::OnPrevious() { ShowPlot(PreviousSection(m_state)); }
void CorvexViewModel::OnNext() { ShowPlot(NextSection(m_state)); }

}  // namespace zk::analysis
