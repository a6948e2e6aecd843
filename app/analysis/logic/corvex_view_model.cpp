/*
 * Carries out the commands of the analysis window against its host and keeps in m_state which
 * picture is shown. Execute is the way in: it refuses a command that is unknown or not enabled,
 * tries the table of result plots, then runs the matching case of the switch. Context supplies the
 * same facts for enabling, check marks and execution, so these agree with one another. The plot
 * commands pass through ShowPlot, which tests the choice against the document before m_state takes
 * it.
 */
#include "app/analysis/logic/corvex_view_model.h"

#include "app/analysis/plots/corvex_picture.h"
#include "app/analysis/plots/plot_files.h"
#include "app/analysis/plots/section_plot.h"
#include "platform/message.h"

namespace zk::analysis {

// Built afresh on each query from the host's current document, so a flag changed by one command
// counts for the next.
CorvexCommandContext CorvexViewModel::Context(CorvexViewHost& host) const {
    CorvexCommandContext c;
    c.flags = host.Data().m_flags;
    c.modified = host.IsModified();
    c.hasFile = host.HasFile();
    c.view = m_state;
    return c;
}

bool CorvexViewModel::Enabled(int command, CorvexViewHost& host) const {
    return CorvexCommandEnabled(command, Context(host));
}

bool CorvexViewModel::Checked(int command, CorvexViewHost& host) const {
    return CorvexCommandChecked(command, Context(host));
}

void CorvexViewModel::ShowPlot(CorvexViewHost& host, CorvexPlotState wanted) {
    // The check runs before m_state changes. When it fails, the user sees the reason, the flag
    // named by the check is dropped from the document, and the view falls back to no plot.
    const PlotChoice choice = CheckPlotChoice(host.Data(), wanted.plotKind);
    if (!choice.ok) {
        zk::MessageBox(choice.message, kPlotErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        host.Data().m_flags &= ~choice.clearFlag;
        host.SetModified();
        wanted = SelectPlot(kPlotNothing, 1);
    }
    m_state = wanted;
    host.Redraw();
}

void CorvexViewModel::OnTextFile(CorvexViewHost& host, const char* ext) {
    const std::string path = host.Data().ResultPath(ext);
    if (path.empty() || !host.ShowTextFile(path))
        zk::MessageBox(view_text::kNoBrowser, view_text::kRunTimeErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

bool CorvexViewModel::Execute(int command, CorvexViewHost& host) {
    // A command refused here returns false before anything is changed, so a call that bypasses the
    // menu meets the same rule as the menu.
    if (!FindCorvexCommand(command) || !Enabled(command, host)) return false;
    if (const ResultPlotKind* k = FindResultPlotCommand(command)) {
        ShowPlot(host, SelectPlot(k->kind, SectionCount(host.Data(), k->kind)));
        return true;
    }
    CCorvexDocData& doc = host.Data();
    switch (command) {
        case cmd::kData:
            if (host.RunDataSheet(doc)) {
                host.SetModified();
                host.Redraw();
            }
            break;
        case cmd::kEnglish:
        case cmd::kSI:
            // Both unit commands share this case: the comparison is true for SI and false for
            // English. The document is marked and redrawn only when SwitchUnits reports true.
            if (SwitchUnits(doc, command == cmd::kSI)) {
                host.SetModified();
                host.Redraw();
            }
            break;
        case cmd::kBoundaries:
            ToggleFlag(doc, kCorvexFlagBoundaryPage);
            host.SetModified();
            break;
        case cmd::kModifyMesh:
            if (host.RunMeshDialog(doc)) {
                host.SetModified();
                m_state = SelectPlot(kPlotMesh, 1);
                host.Redraw();
            }
            break;
        case cmd::kRunCorvex:
            RunCorvexCommand(host, host.ProgramDirectory());
            break;
        case cmd::kRunChevron:
            RunChevronCommand(host, host.Chevron(), host.LibraryDirectories());
            break;
        case cmd::kPlotMesh:
            ShowPlot(host, SelectPlot(kPlotMesh, 1));
            break;
        case cmd::kCorvexOutput:
            OnTextFile(host, ".cxo");
            break;
        case cmd::kCorvexSummary:
            OnTextFile(host, ".cxs");
            break;
        case cmd::kChevronOutput:
            OnTextFile(host, ".cvo");
            break;
        case cmd::kChevronSummary:
            OnTextFile(host, ".cvs");
            break;
        case cmd::kPrevious:
            // The neighbouring section is only a wish at this point; ShowPlot tests it before it
            // replaces m_state.
            ShowPlot(host, PreviousSection(m_state));
            break;
        case cmd::kNext:
            ShowPlot(host, NextSection(m_state));
            break;
        case cmd::kCopy:
            host.CopyPicture();
            break;
        case cmd::kUndo:
            host.RevertDocument();
            break;
        case cmd::kImportAashto:
            // The outcome is not looked at: a cancelled or failed import still counts as a handled
            // command.
            RunImport(host, DocKind::AashtoDesign);
            break;
        case cmd::kImportBackcalculation:
            RunImport(host, DocKind::Backcalculation);
            break;
        case cmd::kImportMechanisticDesign:
            RunImport(host, DocKind::MechanisticDesign);
            break;
        default:
            return false;  // saving and printing: the framework's
    }
    return true;
}

}  // namespace zk::analysis
