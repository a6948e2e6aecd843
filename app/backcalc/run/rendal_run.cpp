#include "app/backcalc/run/rendal_run.h"

#include "platform/message.h"
#include "platform/tempfile.h"

#include <fstream>

namespace T = zk::bk::rendal_text;

namespace {

void RunTimeError(const std::string& text) {
    zk::MessageBox(text, T::kRunTimeErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

}  // namespace

std::vector<std::string> RendalResultFiles(const CRendalDocData& doc) {
    return {doc.ResultPath(".bko"), doc.ResultPath(".bks"), doc.ResultPath(".txt"), doc.ResultPath(".plt")};
}

std::vector<std::string> RendalArguments(const CRendalDocData& doc, const std::string& inputPath) {
    return {inputPath, "-o", (doc.m_flags & kFlagDebugMode) ? "1" : "0", "-f", doc.GetFileName()};
}

RendalCommandOutcome RunRendalCommand(RendalCommandHost& host, const RendalRunRequest& request) {
    if (!RemindToSave(host, T::kMustSaveFirst)) return RendalCommandOutcome::NotRun;
    if (const std::string refusal = BkRunRefusal(host.Data(), request.input); !refusal.empty()) {
        zk::MessageBox(refusal, zk::bk::input_text::kTooManyDeletionsTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return RendalCommandOutcome::NotRun;
    }
    // A string that would break its record of the input file is refused
    // before anything is saved, written or started.
    if (const std::string refusal = BkInputTextProblem(host.Data()); !refusal.empty()) {
        RunTimeError(refusal);
        return RendalCommandOutcome::NotRun;
    }

    CRendalDocData& doc = host.Data();
    doc.m_segmentFirst = request.input.first;
    doc.m_segmentLast = request.input.last;

    bool cancelled = false;
    if (doc.m_material.m_layerCount > 4) {
        // The stiff layer would make a sixth layer, which the program refuses.
        doc.m_flags &= ~static_cast<std::uint32_t>(kFlagStiffLayer);
    } else {
        CStiffDepthPage depth;
        CStiffPropertyPage properties;
        depth.m_pavementType = doc.m_pavementType;
        depth.m_incorporate = (doc.m_flags & kFlagStiffLayer) ? 0 : 1;
        properties.m_flags = doc.m_flags;
        properties.m_modulus = doc.m_stiffModulus;
        properties.m_poisson = doc.m_stiffPoisson;
        properties.m_depth = doc.m_stiffDepth;
        properties.m_pMaterial = &doc.m_material;
        properties.m_pStationData = &doc.m_stationData;
        properties.m_pDepthPage = &depth;
        if (host.RunStiffLayerWizard(depth, properties)) {
            doc.m_pavementType = depth.m_pavementType;
            doc.m_flags = (doc.m_flags & ~static_cast<std::uint32_t>(kFlagVaryStiffDepth)) |
                          (properties.m_flags & kFlagVaryStiffDepth);
            doc.m_stiffModulus = properties.m_modulus;
            doc.m_stiffPoisson = properties.m_poisson;
            doc.m_stiffDepth = properties.m_depth;
            if (depth.m_incorporate == 0)
                doc.m_flags |= kFlagStiffLayer;
            else
                doc.m_flags &= ~static_cast<std::uint32_t>(kFlagStiffLayer);
        } else {
            cancelled = true;
        }
    }
    // The program puts its results in place only when it succeeds: the
    // earlier results, and the flag that claims them, stand until then,
    // whatever ends the run (or this program).
    const bool hadResults = (doc.m_flags & kFlagResults) != 0;
    host.SetModified();
    const bool saved = host.SaveToPath();
    if (cancelled) return RendalCommandOutcome::NotRun;
    if (!saved) {
        RunTimeError(hadResults ? std::string(T::kNotSaved) + "\n" + T::kResultsKept : std::string(T::kNotSaved));
        return RendalCommandOutcome::NotSaved;
    }

    // Removed on every path out of here.
    zk::TempFile input;
    if (!input.Create("bk", ".inp")) {
        RunTimeError(T::kNoTempFile);
        return RendalCommandOutcome::NotRun;
    }
    {
        std::ofstream out(input.Path(), std::ios::binary | std::ios::trunc);
        std::string why;
        const bool written = out && WriteBkInput(out, host.Data(), request.input, &why);
        out.close();
        if (!written || !out) {
            RunTimeError(std::string(T::kCannotWriteInput) + why);
            return RendalCommandOutcome::NotRun;
        }
    }

    // Results only when the program ended well and wrote the report, the
    // table and the plot data (and the statistics of a run over more than
    // one location) during this run.
    CRendalDocData& ran = host.Data();
    const bool manyLocations = request.input.basinCode == kBasinIndividual && request.input.last > request.input.first;
    const std::vector<std::string> results = RendalResultFiles(ran);
    EngineRun run;
    run.program = T::kProgramName;
    run.programDirectory = request.programDirectory;
    run.arguments = RendalArguments(ran, input.Path());
    run.workingDirectory = ran.GetDocDirectory();
    for (std::size_t i = 0; i < results.size(); ++i) {
        const bool isStatistics = i == 1;
        if (!isStatistics || manyLocations) run.resultFiles.push_back(results[i]);
    }
    run.unableToLaunch = T::kUnableToLaunch;

    // The files of the last good run: a run that does not end well leaves
    // them whole.
    const std::vector<std::string> kept = {results[0], results[2], results[3]};
    const EngineRunEnd end = RunEngine(run, host);
    CRendalDocData& after = host.Data();
    const bool fresh = end.Fresh();
    const bool stillHas = hadResults && AllPresent(kept);
    const bool claim = fresh || stillHas;
    SetFlag(after, kFlagResults, claim);
    host.SetModified();
    host.SaveToPath();
    if (!end.started) return RendalCommandOutcome::LaunchFailed;
    // How the program ended, when it did not end well: killed after it
    // wrote its files is not "no new result files".
    if (!fresh) ShowEngineNoResults(T::kNotCompleted, T::kProgramName, end, stillHas);
    return fresh ? RendalCommandOutcome::Completed : RendalCommandOutcome::NoResults;
}
