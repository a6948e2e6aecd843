/*
 * Splits a raw command line into arguments and picks the document's name from arguments already
 * split, an empty string meaning that none was named.
 */
#include "engines/shell/engine_command_line.h"

#include "engines/shell/engine_program.h"

namespace zk::shell {

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> args;
    std::string current;
    bool inArgument = false, quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inArgument = true;  // "" is an (empty) argument of its own
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument) args.push_back(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // The last argument has no blank behind it to push it; one whose quote was never closed ends
    // here too.
    if (inArgument) args.push_back(current);
    return args;
}

std::string FileNameFromArguments(const std::vector<std::string>& args) {
    for (std::string a : args) {
        // The size test keeps a lone quote from counting as both ends of a pair.
        if (a.size() >= 2 && a.front() == '"' && a.back() == '"') a = a.substr(1, a.size() - 2);
        if (a.empty() || a[0] == '-') continue;
        return a;
    }
    return std::string();
}

std::string FileNameOrComplain(const std::vector<std::string>& args) {
    std::string name = FileNameFromArguments(args);
    if (name.empty()) ShowNotMainExecutable();
    return name;
}

}  // namespace zk::shell
