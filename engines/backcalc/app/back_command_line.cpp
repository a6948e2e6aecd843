/*
 * Turns a command line, given as split arguments or as one raw text, into an input file, an option
 * number and a log name. Both entry points run the same loop in Parse and differ only in the
 * function they pass for the log name: one joins the remaining arguments, the other cuts the raw
 * text at the end position Tokenise recorded. Parsing stops at "-f", so the input file and "-o"
 * count only when they come before it.
 */
#include "engines/backcalc/app/back_command_line.h"

#include "engines/shell/engine_program.h"

#include <cctype>
#include <climits>
#include <cstddef>

namespace zk::rendal_app {

namespace {

struct Token {
    std::string text;
    std::size_t end = 0;  // just past the token in the line
};

std::vector<Token> Tokenise(const std::string& line) {
    std::vector<Token> tokens;
    Token current;
    bool inArgument = false, quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // A quote that is never closed keeps blanks inside the argument up to the end of the
            // line.
            quoted = !quoted;
            inArgument = true;  // "" is an (empty) argument of its own
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument) {
                current.end = i;
                tokens.push_back(current);
            }
            // Runs for each further blank too; with inArgument false, a row of blanks yields no
            // empty arguments.
            current = Token();
            inArgument = false;
        } else {
            current.text += c;
            inArgument = true;
        }
    }
    if (inArgument) {
        current.end = line.size();
        tokens.push_back(current);
    }
    return tokens;
}

std::string Unquoted(std::string a) {
    // The size test keeps a lone quote character as it is, since it cannot be both ends of a pair.
    if (a.size() >= 2 && a.front() == '"' && a.back() == '"') a = a.substr(1, a.size() - 2);
    return a;
}

std::string WithoutLeadingBlanks(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

std::string WithoutLineBreak(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// Reads the arguments; `restAfter(i)` gives the log name from the
// arguments after index i.
template <class Rest>
CommandLine Parse(const std::vector<std::string>& args, Rest restAfter) {
    CommandLine cl;
    bool haveFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string a = Unquoted(args[i]);
        if (a == "-o") {
            // Stepping i past the number keeps it from being taken as the input file; a final "-o"
            // leaves option at 0.
            if (i + 1 < args.size()) cl.option = LeadingInteger(args[++i]);
        } else if (a.size() > 2 && a.compare(0, 2, "-o") == 0) {
            cl.option = LeadingInteger(a.substr(2));  // "-o1"
        } else if (a == "-f") {
            cl.logName = restAfter(i, std::string());
            break;
        } else if (a.size() > 2 && a.compare(0, 2, "-f") == 0) {
            cl.logName = restAfter(i, a.substr(2));  // "-froad.bkd"
            break;
        } else if (!a.empty() && a[0] == '-') {
            continue;  // no option of this program
        } else if (!haveFile && !a.empty()) {
            cl.inputFile = a;
            haveFile = true;
        }
    }
    return cl;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> args;
    for (const Token& t : Tokenise(line)) args.push_back(t.text);
    return args;
}

int LeadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    bool digits = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        digits = true;
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so value is at most INT_MAX before the next multiplication and
        // cannot overflow long long, however many digits follow.
        if (value > INT_MAX) return 0;
    }
    if (!digits) return 0;
    return static_cast<int>(negative ? -value : value);
}

CommandLine ParseArguments(const std::vector<std::string>& args) {
    return Parse(args, [&args](std::size_t i, const std::string& attached) {
        std::string name = attached;
        for (std::size_t j = i + 1; j < args.size(); ++j) {
            // For "-froad", "a.bkd" the name starts as "road" and becomes "road a.bkd"; after a
            // bare "-f" no blank is put in front.
            if (!name.empty()) name += ' ';
            name += args[j];
        }
        return WithoutLineBreak(WithoutLeadingBlanks(name));
    });
}

CommandLine ParseRawArguments(const std::string& raw) {
    const std::vector<Token> tokens = Tokenise(raw);
    std::vector<std::string> args;
    for (const Token& t : tokens) args.push_back(t.text);
    // args holds one entry per token in the same order, so Parse's index i also finds the token.
    // Quotes after "-f" stay in the name, because it is cut from raw and not from the token texts.
    return Parse(args, [&](std::size_t i, const std::string& attached) {
        return WithoutLineBreak(WithoutLeadingBlanks(attached + raw.substr(tokens[i].end)));
    });
}

CommandLine CommandLineOrComplain(const std::vector<std::string>& args) {
    CommandLine cl = ParseArguments(args);
    if (cl.inputFile.empty()) zk::shell::ShowNotMainExecutable();
    return cl;
}

}  // namespace zk::rendal_app
