#pragma once
// The steps of the Backcalculation view's commands that need no window:
// the FWD import around its file dialog, the units, the advanced toggles
// and the files the text browser is started on.
#include "app/backcalc/commands/view_state.h"
#include "app/backcalc/imports/fwd_plugin_env.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/logic/text_browser.h"
#include "platform/message.h"

#include <string>

class CZelkProfile;

namespace zk::bk::cmd_text {
constexpr const char* kRunTimeError = zk::kRunTimeError;
constexpr const char* kNoFwdTypeInfo = "No FWD type information found in INI file.";
constexpr const char* kNoExtension = "No filename extension found in INI file.";
constexpr const char* kBrowserErrorLog =
    "Unable to launch text browser.\nPlease ensure that path and file name are correctly specified in File/Preference "
    "menu.";
constexpr const char* kBrowserResults = zk::textbrowser::kUnableToLaunch;
constexpr const char* kSummaryTitle = "Summary";
constexpr const char* kNoSummary =
    "The last backcalculation has no summary.\n\nStatistics are written only by a run over two or more\n"
    "locations (individual basins); a run on a single location, on the\n"
    "average basin or on the representative basin has none.";
}  // namespace zk::bk::cmd_text

// Import Deflection Data, before the file dialog: the registered FWD
// type's data-file pattern and the dialog's filter. False when the type or
// its pattern is missing from the profile (the message has been shown).
bool DeflectionFileDialog(CZelkProfile& profile, const std::string& fwdType, std::string& pattern, std::string& filter);

// After the user chose `path`: the file is imported in the document's
// units. When readings came in, the document claims deflection data and
// the view shows the basin of a single location or the profile of several.
// A failed import has told why and leaves readings, flag and view as they
// were. The document is modified either way (the FWD file path changed).
// Returns true when readings came in.
bool ImportChosenDeflectionFile(CRendalDocData& doc, RendalViewState& view, const std::string& path,
                                const FwdPluginEnvironment& env);

// The files of Error Log, Results > Output and Results > Summary.
std::string ErrorLogPath(const std::string& exeDirectory);
std::string OutputPath(const CRendalDocData& doc);
std::string SummaryPath(const CRendalDocData& doc);
// Results > Summary: the text browser is started on SummaryPath only when
// that file exists. Otherwise (the last run was on one basin, which writes
// no statistics) this returns the message to show instead; else empty.
std::string SummaryUnavailable(const CRendalDocData& doc);
