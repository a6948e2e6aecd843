#pragma once
// The FWD definition file (*.dfn) and the registration of a new FWD type in
// the profile's registry, with its plug-in copied into the installation
// folder.
#include "app/backcalc/imports/fwd_plugin_env.h"

#include <istream>
#include <string>

namespace zk::bk::fwd {

constexpr const char* kCannotOpenFile = "Unable to open file";
constexpr const char* kNoTypeInDfn = "Unable to read FWD type from definition file.";
constexpr const char* kNoDllInDfn = "Unable to read FWD DLL filename from definition file.";
constexpr const char* kNoExtensionInDfn = "Unable to read FWD filename extension from definition file.";
constexpr const char* kTypeExists = "The FWD type specified in the definition file already exists.";
constexpr const char* kDllExists = "The FWD DLL filename specified in the definition file already exists.";
constexpr const char* kNoSystemDirectory = "Unable to obtain the system directory.";

// "Unable to copy the file, <dll>, to the system directory."
std::string CannotCopyText(const std::string& dll);

struct FwdDefinition {
    std::string type;       // display name
    std::string dll;        // plug-in file name, as written (e.g. "MYFWD.DLL")
    std::string extension;  // data-file pattern, e.g. "*.fwd"
};

enum class DfnRead { Ok, NoType, NoDll, NoExtension };

// Reads the three values of a definition file: lines that are empty or
// begin with '!' are skipped (the first value's line is trimmed of blanks on
// both sides before that test, the others are tested as read); each value
// is then cut before its last '!' and trimmed of blanks on the right.
// Lines may end in CR LF. Nothing after the third value is read.
DfnRead ReadFwdDefinition(std::istream& in, FwdDefinition& out);

// The message for a read that did not give all three values.
const char* DfnReadText(DfnRead r);

// Registers the FWD type of the definition file `dfnPath`: checks that
// neither its display name nor its plug-in is registered yet, copies the
// plug-in from the definition file's folder into the installation folder
// (replacing a file of that name), then writes the entry at index
// No_Of_FWD and raises No_Of_FWD by one, and appends the plug-in's file
// name to files.log there. Every failure is told (title "Run time error")
// and registers nothing. Returns true when the type was registered.
bool RegisterFwdType(const std::string& dfnPath, const FwdPluginEnvironment& env);

}  // namespace zk::bk::fwd
