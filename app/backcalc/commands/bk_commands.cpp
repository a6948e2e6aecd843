/*
 * Does the window-free part of the commands: it prepares the file dialog for a deflection import,
 * carries the import out, and works out which result file to open. DeflectionFileDialog comes
 * before the user's choice and ImportChosenDeflectionFile after it.
 */
#include "app/backcalc/commands/bk_commands.h"

#include "app/backcalc/imports/fwd_import.h"
#include "app/core/logic/zelk_profile.h"
#include "app/core/model/plt_file.h"
#include "platform/message.h"

#include <filesystem>
#include <system_error>

namespace T = zk::bk::cmd_text;

namespace {
void RunTimeError(const char* text) { zk::MessageBox(text, T::kRunTimeError, zk::MsgButtons::OK, zk::MsgIcon::Error); }
}  // namespace

bool DeflectionFileDialog(CZelkProfile& profile, const std::string& fwdType, std::string& pattern,
                          std::string& filter) {
    const int type = zk::bk::fwd::FindFwdType(profile, fwdType);
    if (type < 0) {
        RunTimeError(T::kNoFwdTypeInfo);
        return false;
    }
    pattern = profile.GetFWDExtension(type);
    if (pattern.empty()) {
        RunTimeError(T::kNoExtension);
        return false;
    }
    // Type "X" with pattern "*.x" gives "X (*.x)|*.x|All files (*.*)|*.*||".
    filter = fwdType + " (" + pattern + ")|" + pattern + "|All files (*.*)|*.*||";
    return true;
}

bool ImportChosenDeflectionFile(CRendalDocData& doc, RendalViewState& view, const std::string& path,
                                const FwdPluginEnvironment& env) {
    // Set before the import, which gets its file through the station data; the path therefore
    // stays even when the import fails.
    doc.m_stationData.m_fwdFilePath = path;
    const bool imported = zk::bk::fwd::ImportDeflectionFile(doc.m_stationData, doc.DocSI(), env);
    const int n = doc.m_stationData.GetStationCount();
    // Both tests are needed: after a failed import n still counts the readings kept from before.
    if (imported && n > 0) {
        doc.m_flags |= kFlagDeflectionData;
        ShowImportedData(view, n);
    }
    return imported && n > 0;
}

std::string ErrorLogPath(const std::string& exeDirectory) { return exeDirectory + "/error.log"; }
std::string OutputPath(const CRendalDocData& doc) { return ResultFileOf(doc.PathName(), ".bko"); }
std::string SummaryPath(const CRendalDocData& doc) { return ResultFileOf(doc.PathName(), ".bks"); }

std::string SummaryUnavailable(const CRendalDocData& doc) {
    // With an error code the file test does not throw; a path that cannot be examined counts as no
    // summary.
    std::error_code ec;
    const std::string path = SummaryPath(doc);
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) return std::string();
    return zk::bk::cmd_text::kNoSummary;
}
