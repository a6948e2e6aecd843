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
// A plug-in named like a file of the installation (`file`: the name it is
// loaded by).
std::string InstallationFileText(const std::string& dll, const std::string& file);
// Where the plug-in was looked for beside the definition file in `folder`.
std::string NotBesideText(const std::string& folder, const std::string& dll, const std::string& file);
// Why the definition file's `what` ("FWD type", "FWD DLL filename") cannot
// be registered under `name`, the name shown whole: it holds a control
// character, or it begins with a blank. Empty when neither.
std::string NameProblemText(const std::string& what, const std::string& name);
// After CannotCopyText and the path of a file already there.
constexpr const char* kNotReplaced =
    "\nis already there and is not the plug-in of a registered FWD type:\nit is left as it is.\n\n"
    "Remove it, or give the plug-in a name of its own.";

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
// neither its display name nor its plug-in is registered yet, and that the
// plug-in's file name (the name it is loaded by, "myfwd.so" for
// "MYFWD.DLL") is neither listed as a file of the installation (files.dat
// of its folders, files.log of the installation folder) nor already in one
// of its folders; copies the plug-in, found beside the definition file
// under the name the file gives or else under the name it is loaded by,
// into the installation folder; then writes the entry at index No_Of_FWD
// and raises No_Of_FWD by one, and appends the plug-in's file name to
// files.log there. Every failure is told (title "Run time error") and
// registers nothing. Returns true when the type was registered.
bool RegisterFwdType(const std::string& dfnPath, const FwdPluginEnvironment& env);

}  // namespace zk::bk::fwd
