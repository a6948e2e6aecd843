#pragma once
// The command line of an engine program that takes one document: the
// program name followed by the document's full path in double quotes, as
// the main program writes it. Nothing goes through a shell: blanks and
// double quotes are the only characters with a meaning.
#include <string>
#include <vector>

namespace zk::shell {

// Splits a whole command line: blanks and tabs separate the arguments,
// double quotes group blanks into one argument and are dropped.
std::vector<std::string> SplitCommandLine(const std::string& line);

// The file named by the arguments after the program name: the first one
// that is not an option. An option begins with "-"; a "/" begins an
// absolute path here, not an option. An argument handed over with its
// double quotes still around it ("\"/a b/c.med\"") loses them. Empty when
// no file is named.
std::string FileNameFromArguments(const std::vector<std::string>& args);

// As FileNameFromArguments; when no file is named, the engines' "not the
// main executable" message is shown (no owner, error icon) and the result
// is empty: the program then ends without a window.
std::string FileNameOrComplain(const std::vector<std::string>& args);

}  // namespace zk::shell
