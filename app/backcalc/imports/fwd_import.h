#pragma once
// Import of an FWD data file into a backcalculation's station data through
// the plug-in registered for its FWD type.
#include "app/backcalc/imports/fwd_plugin_env.h"
#include "platform/message.h"

#include <string>

class CStationData;
class CRendalDocData;
struct FwdImportRecord;

namespace zk::bk::fwd {

// Texts of the import, as the user sees them.
constexpr const char* kRunTimeError = zk::kRunTimeError;
constexpr const char* kNoFwdType = "No FWD type found in INI file.";
constexpr const char* kNoDllName = "No DLL filename found in INI file.";
constexpr const char* kCannotLoadDll = "Unable to load the necessary DLL: ";
constexpr const char* kCannotOpenFormat = "Unable to open %s file.\n\n%s\n\n";
constexpr const char* kBadFormatFormat = "Incorrect format in %s file.\n\n%s\n\n";
constexpr const char* kBadDataFormat = "Invalid data in %s file.\n\n%s\n\n";
constexpr const char* kSeeErrorLog = "See error log, if any, for further information.";
constexpr const char* kNoteTitle = "Note";
constexpr const char* kWarningTitle = "Warning";
constexpr const char* kDifferentHead =
    "The following user specified data are different from imported file,"
    "\nand they will be updated to the values in the FWD file.\n\n";
constexpr const char* kDifferentCount = "   Number of sensors and sensor location\n";
constexpr const char* kDifferentLocation = "   Sensor location\n";
constexpr const char* kDifferentRadius = "   Load plate radius\n";

// The failure text for a plug-in result of -2, -3 or -4: the result's
// format filled with the data-file path and the plug-in's message, then the
// error-log hint. Empty for any other result.
std::string ImportFailureText(int result, const std::string& dataFile, const std::string& message);

// Index of the registry entry whose display name is exactly `fwdType`
// (the first one), or -1.
int FindFwdType(CZelkProfile& profile, const std::string& fwdType);

constexpr const char* kReimportFailed =
    "The readings of this document come from the FWD file\n%s\nwhich cannot be read now, so the document "
    "opens without readings.\n\nThe document keeps the name of the file: its readings are read\n"
    "again the next time the document is opened.";

// Imports the file named by the station data's FWD file path through the
// plug-in of its FWD type, converting into the document's units (docSI 1 =
// SI). Every outcome is told through zk::MessageBox. On failure the readings
// held stay as they were and the FWD file path is emptied, unless
// `keepPathOnFailure` (the file is the document's own, read again on open).
// Returns true when the readings were replaced (the deletion list then
// holds only the readings the file lacks: fields no drop gave readably).
bool ImportDeflectionFile(CStationData& data, int docSI, const FwdPluginEnvironment& env,
                          bool keepPathOnFailure = false);

// After a .bkd file was read: re-imports the FWD data file its station
// data names, in the document's units, and keeps the deletion list the
// file held for the locations the readings have. When that import fails
// the document keeps the file's name (a later save still names it, a
// later open tries again) and its deletions, has no readings, and the
// user is told so (kReimportFailed, after the import's own message).
// With readings the document claims deflection data, without them it no
// longer does. Returns
// false when an import was tried and failed.
bool ReimportFwdData(CRendalDocData& doc, const FwdPluginEnvironment& env);

// Frees the plug-in held since the last import (one at a time per process).
void ReleaseFwdPlugin();

}  // namespace zk::bk::fwd
