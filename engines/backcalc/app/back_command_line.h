#pragma once
// The backcalculation program's command line, as the main program writes
// it: the program name, the input file's path in double quotes, "-o" with
// 0 or 1 (bit 0: one log line per solver iteration) and "-f" with the
// backcalculation document's file name (no folder; it may hold blanks).
// Nothing goes through a shell: blanks and double quotes are the only
// characters with a meaning. Options are whole arguments, so a path or a
// folder that contains "-o" or "-f" (/tmp/my-files) is taken as it is.
#include <string>
#include <vector>

namespace zk::rendal_app {

struct CommandLine {
    std::string inputFile;  // the temporary input file; empty: none named
    int option = 0;         // the value after "-o"
    std::string logName;    // the text after "-f": the document's file name
};

inline bool LogsIterations(int option) { return (option & 1) != 0; }

// Splits a whole command line: blanks and tabs separate the arguments,
// double quotes group blanks into one argument and are dropped.
std::vector<std::string> SplitCommandLine(const std::string& line);

// The arguments after the program name (as the process receives them).
// The input file is the first argument that is no option (an argument
// handed over with its double quotes still on loses them; "/" begins an
// absolute path here, not an option). "-o" takes the next argument as a
// decimal number (leading blanks skipped, no digits: 0); "-f" takes every
// argument after it, joined by one blank. Other options are ignored.
CommandLine ParseArguments(const std::vector<std::string>& args);

// The raw text after the program name, as one line: as ParseArguments,
// but the log name is the rest of the line after "-f" exactly as written
// (leading blanks removed, blanks inside kept).
CommandLine ParseRawArguments(const std::string& raw);

// The C library's decimal conversion of the start of a text: leading
// blanks skipped, an optional sign, digits; no digits (or a value beyond
// int) gives 0.
int LeadingInteger(const std::string& text);

// The input file of the arguments; without one, the program's "not the
// main executable" message is shown (no owner, error icon) and the result
// has no input file: the program then ends without a window.
CommandLine CommandLineOrComplain(const std::vector<std::string>& args);

}  // namespace zk::rendal_app
