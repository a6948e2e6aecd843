#include "app/backcalc/run/rendal_run.h"

#include "app/core/logic/engine_end.h"
#include "platform/dynlib.h"
#include "platform/file_stamp.h"
#include "platform/message.h"
#include "platform/tempfile.h"

#include <fstream>

namespace T = zk_rendal_text;

namespace {

void RunTimeError(const std::string& text) {
    zk::MessageBox(text, T::kRunTimeErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

void SetResults(CRendalDocData& doc, bool on) {
    if (on)
        doc.m_flags |= kFlagResults;
    else
        doc.m_flags &= ~static_cast<std::uint32_t>(kFlagResults);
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
    // The program removes the earlier results when it starts: the document
    // on disk must not claim them while it runs.
    if (!cancelled) SetResults(doc, false);
    host.SetModified();
    host.SaveToPath();
    if (cancelled) return RendalCommandOutcome::NotRun;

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

    CRendalDocData& ran = host.Data();
    const std::vector<std::string> results = RendalResultFiles(ran);
    std::vector<zk::FileStamp> before;
    for (const std::string& path : results) before.push_back(zk::StampOf(path));

    // The program is the one installed beside the running program, never
    // one found on the search path.
    std::string program = request.programDirectory.empty() ? zk::ProgramDirectory() : request.programDirectory;
    if (!program.empty() && program.back() != '/') program += '/';
    program += T::kProgramName;

    zk::ChildProcess child;
    if (!child.Start(program, RendalArguments(ran, input.Path()), ran.GetDocDirectory())) {
        RunTimeError(T::kUnableToLaunch);
        SetResults(ran, false);
        host.SetModified();
        host.SaveToPath();
        return RendalCommandOutcome::LaunchFailed;
    }
    const int status = host.WaitForProgram(child);

    // Results only when the program ended well and wrote the report, the
    // table and the plot data (and the statistics of a run over more than
    // one location) during this run.
    CRendalDocData& after = host.Data();
    const bool manyLocations =
        request.input.basinCode == kBasinIndividual && request.input.last > request.input.first;
    bool fresh = status == 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const bool isStatistics = i == 1;
        if (isStatistics && !manyLocations) continue;
        if (!zk::WrittenSince(before[i], results[i])) fresh = false;
    }
    SetResults(after, fresh);
    host.SetModified();
    host.SaveToPath();
    // How the program ended, when it did not end well: killed after it
    // wrote its files is not "no new result files".
    if (!fresh)
        zk::MessageBox(EngineNoResultsText(T::kNotCompleted, T::kProgramName, status), T::kRunTimeErrorTitle,
                       zk::MsgButtons::OK, zk::MsgIcon::Warning);
    return fresh ? RendalCommandOutcome::Completed : RendalCommandOutcome::NoResults;
}
