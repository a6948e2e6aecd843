#include "app/design/run/design_run.h"

#include "app/design/pages/aashto_design_dlg.h"
#include "platform/file_stamp.h"
#include "platform/message.h"

#include <unistd.h>

#include <climits>
#include <string>

namespace zk::design {

namespace T = run_text;

namespace {

bool FileExists(const std::string& path) { return zk::StampOf(path).exists; }

// Why a run left no design, for the message.
std::string FailureReason(int status, bool rewritten, bool reread) {
    if (status > 128) return "the design program was stopped (signal " + std::to_string(status - 128) + ")";
    if (status != 0) return "the design program reported a failure (exit status " + std::to_string(status) + ")";
    if (!rewritten) return "the design program stored no thickness";
    if (!reread) return "the designed document could not be read back";
    return std::string();
}

}  // namespace

AashtoDesignOutcome RunAashtoDesignCommand(AashtoDesignHost& host,
                                           const std::function<void(CAashtoDesignDlg&)>& prepare) {
    if (!RemindToSave(host, T::kAashtoMustSave)) return AashtoDesignOutcome::NotRun;
    CAashtoDesignDlg dialog;
    dialog.LoadFromDocument(host.Aashto());
    if (prepare) prepare(dialog);
    if (!host.RunDesignDialog(dialog)) return AashtoDesignOutcome::Cancelled;
    CAashtoDocData& doc = host.Aashto();
    dialog.StoreToDocument(doc);
    // Results shows the report: a design accepted before any report was
    // written (no Calculate in this dialog or an earlier one) has none.
    SetFlag(doc, kFlagResults, FileExists(doc.ResultPath(".aso")));
    host.SetModified();
    host.SaveToPath();
    return AashtoDesignOutcome::Accepted;
}

std::vector<std::string> DorivizArguments(const CDorivizDocData& doc) {
    // The program runs in the document's folder: a path relative to ours
    // would not lead it back to the file.
    std::string path = doc.PathName();
    if (!path.empty() && path[0] != '/') {
        char cwd[PATH_MAX];
        if (::getcwd(cwd, sizeof cwd)) path = std::string(cwd) + "/" + path;
    }
    return {path};
}

DorivizDesignOutcome RunPerformDesignCommand(DorivizDesignHost& host, const std::string& programDirectory) {
    if (!RemindToSave(host, T::kDorivizMustSave)) return DorivizDesignOutcome::NotRun;

    // The program replaces the file whole when it stores a thickness.
    EngineRun run;
    run.program = T::kProgramName;
    run.programDirectory = programDirectory;
    run.arguments = DorivizArguments(host.Doriviz());
    run.workingDirectory = host.Doriviz().GetDocDirectory();
    run.resultFiles = {host.Doriviz().PathName()};
    run.unableToLaunch = T::kUnableToLaunch;
    const EngineRunEnd end = RunEngine(run, host);
    if (!end.started) {
        SetFlag(host.Doriviz(), kFlagResults, false);
        host.SetModified();
        host.SaveToPath();
        return DorivizDesignOutcome::LaunchFailed;
    }
    const int status = end.status;
    const bool rewritten = end.resultsWritten;
    // Whatever the file now holds is what the document shows.
    const bool reread = host.ReloadDocument();
    const bool designed = status == 0 && rewritten && reread;
    SetFlag(host.Doriviz(), kFlagResults, designed);
    if (!designed)
        zk::MessageBox("Overlay design did not complete: " + FailureReason(status, rewritten, reread) +
                           ".\nNo design thickness was stored, so no results are recorded.",
                       T::kRunTimeErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
    host.SetModified();
    host.SaveToPath();
    return designed ? DorivizDesignOutcome::Designed : DorivizDesignOutcome::Failed;
}

}  // namespace zk::design
