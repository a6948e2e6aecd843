#include "app/core/logic/help_ids.h"

#include <cstdlib>
#include <sstream>

namespace zk::help {

std::uint32_t ReduceContextId(std::uint32_t id) {
    while (id > 65536u) id -= 65536u;
    return id;
}

std::uint32_t FindHelpId(const IdPair* table, std::uint32_t controlId) {
    if (!table) return 0;
    for (const IdPair* p = table; p->controlId != 0 || p->helpId != 0; ++p)
        if (p->controlId == controlId) return p->helpId;
    return 0;
}

std::string BookPath(const std::string& exeDirectory) { return exeDirectory + "/zelkor.htb"; }

std::string TopicPath(const std::string& topicFile) { return "text/" + topicFile; }

namespace {
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
}  // namespace

std::map<std::uint32_t, std::string> ParseTopicFile(const std::string& text) {
    std::map<std::uint32_t, std::string> topics;
    std::istringstream in(text);
    std::string line, body;
    bool open = false;
    std::uint32_t id = 0;
    auto flush = [&] {
        if (open) topics[id] = Trim(body);
        body.clear();
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(".topic", 0) == 0) {
            flush();
            const std::string num = Trim(line.substr(6));
            char* end = nullptr;
            const unsigned long v = std::strtoul(num.c_str(), &end, 0);
            open = end != num.c_str();
            id = static_cast<std::uint32_t>(v);
            continue;
        }
        if (open) body += line + "\n";
    }
    flush();
    return topics;
}

}  // namespace zk::help
