#pragma once
// How the text browser named in the profile is started on a result file:
// never through a shell; the result file is always one argument of its own.
#include <string>
#include <vector>

namespace zk::textbrowser {

struct Command {
    std::string program;            // empty when nothing usable is named
    std::vector<std::string> args;  // options typed after the program, then the file
};

// A browser entry that names an existing file is the program as it stands
// (its path may hold blanks); otherwise the entry is split at blanks, with
// double quotes grouping ("my editor" --new), the first word being the
// program.
Command MakeCommand(const std::string& browser, const std::string& file);

// What a result command says (as a "Run time error") when the browser could
// not be launched on its report.
constexpr const char* kUnableToLaunch =
    "Unable to launch text browser.\nPlease ensure that the path and file name are correctly specified in the "
    "File/Preference menu.";

}  // namespace zk::textbrowser
