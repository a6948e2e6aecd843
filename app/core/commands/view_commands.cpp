#include "app/core/commands/view_commands.h"

#include <cctype>

namespace zk::view {

std::vector<std::string> MenuPath(const std::string& menu) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : menu) {
        if (c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

std::string PlainLabel(const std::string& label) {
    std::string out;
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '\t') break;
        if (label[i] == '&') {
            // "&&" stands for one "&".
            if (i + 1 < label.size() && label[i + 1] == '&') out += label[++i];
            continue;
        }
        out += label[i];
    }
    return out;
}

std::string HintNow(const BoundCommand& command) {
    if (!command.enabled || command.enabled()) return command.help;
    if (command.why) return command.why();
    return command.help;
}

char Mnemonic(const std::string& label) {
    for (size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] == '\t') break;
        if (label[i] != '&') continue;
        if (label[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(label[i + 1])));
    }
    return 0;
}

}  // namespace zk::view
