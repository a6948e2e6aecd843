#include "app/analysis/run/corvex_run.h"

#include "app/analysis/pages/mesh_dialog.h"
#include "app/core/logic/doc_record_fields.h"
#include "platform/message.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace T = zk::analysis::corvex_text;

namespace {

// "<what> <i> at a <where> of <v> <unit> does not lie in the pavement
// model.\nIts <where> must be at least 0 and less than <limitName> (<limit> <unit>)."
std::string OutsideModel(const char* what, int i, const char* where, double v, const char* limitName, double limit,
                         const char* unit) {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "%s %d at a %s of %.2f %s does not lie in the pavement model.\n"
                  "The %s must be at least 0 and less than %s (%.2f %s).",
                  what, i, where, v, unit, where, limitName, limit, unit);
    return buf;
}

}  // namespace

std::string CorvexSectionProblem(const CCorvexDocData& doc) {
    const char* unit = doc.IsSI() ? "mm" : "in.";
    if (doc.m_nHorizontal < 1 || doc.m_nHorizontal > CCorvexDocData::kMaxSections)
        return "The number of horizontal sections must be from 1 to 10.";
    if (doc.m_nVertical < 1 || doc.m_nVertical > CCorvexDocData::kMaxSections)
        return "The number of vertical sections must be from 1 to 10.";
    const double depth = doc.m_totalThickness;
    for (int i = 0; i < doc.m_nHorizontal; ++i) {
        const double h = doc.m_sectionDepth[i];
        if (!std::isfinite(h) || h < 0 || h >= depth)
            return OutsideModel("Horizontal section", i + 1, "depth", h, "the total thickness", depth, unit);
    }
    const double extent = doc.m_lateralExtent;
    for (int i = 0; i < doc.m_nVertical; ++i) {
        const double r = doc.m_sectionRadius[i];
        if (!std::isfinite(r) || r < 0 || r >= extent)
            return OutsideModel("Vertical section", i + 1, "radial distance", r, "the lateral boundary", extent, unit);
    }
    return std::string();
}

std::vector<std::string> CorvexResultFiles(const CCorvexDocData& doc) {
    return {doc.ResultPath(".cxo"), doc.ResultPath(".rplt"), doc.ResultPath(".vplt")};
}

CorvexCommandOutcome RunCorvexCommand(CorvexCommandHost& host, const std::string& programDirectory) {
    // What the program cannot take is refused before anything is saved.
    if (!CheckMeshSize(host.Data())) return CorvexCommandOutcome::Refused;
    const std::string sections = CorvexSectionProblem(host.Data());
    if (!sections.empty()) {
        zk::MessageBox(sections, T::kInputErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return CorvexCommandOutcome::Refused;
    }
    // A string the program would refuse to write into its input file.
    const auto textFits = [&host] {
        const std::string why = CorvexInputTextProblem(host.Data(), host.Data().PathName());
        if (why.empty()) return true;
        zk::MessageBox(why, T::kRunTimeErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return false;
    };
    if (!textFits()) return CorvexCommandOutcome::Refused;

    // After No, the file's own values are what the program will read.
    const auto fileFits = [&host, &textFits] {
        if (!CheckMeshSize(host.Data())) return false;
        const std::string again = CorvexSectionProblem(host.Data());
        if (!again.empty()) {
            zk::MessageBox(again, T::kInputErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
            return false;
        }
        return textFits();
    };
    if (!RemindToSave(host, T::kMustSaveFirst, fileFits)) return CorvexCommandOutcome::Refused;

    // The program puts its results in place only when the whole run went
    // through: the earlier results, and the flag that claims them, stand
    // until then, whatever ends the run (or this program). The program
    // reads this file, so a save that fails stops the run.
    if (!host.SaveToPath()) return CorvexCommandOutcome::Refused;

    CCorvexDocData& doc = host.Data();
    const bool had = (doc.m_flags & kFlagResults) != 0;
    EngineRun run;
    run.program = T::kProgramName;
    run.programDirectory = programDirectory;
    run.arguments = {doc.PathName()};
    run.workingDirectory = doc.GetDocDirectory();
    run.resultFiles = CorvexResultFiles(doc);
    run.unableToLaunch = T::kUnableToLaunch;

    const EngineRunEnd end = RunEngine(run, host);
    const bool fresh = end.Fresh();
    CCorvexDocData& after = host.Data();
    const bool stillHas = had && AllPresent(CorvexResultFiles(after));
    const bool claim = fresh || stillHas;
    if (claim != ((after.m_flags & kFlagResults) != 0)) {
        SetFlag(after, kFlagResults, claim);
        host.SetModified();
    }
    host.SaveToPath();
    if (!end.started) return CorvexCommandOutcome::LaunchFailed;
    // How the program ended, when it did not end well: killed after it
    // wrote its files is not "no new result files".
    if (!fresh) ShowEngineNoResults(T::kNotCompleted, T::kProgramName, end, stillHas);
    return fresh ? CorvexCommandOutcome::Completed : CorvexCommandOutcome::NoResults;
}
