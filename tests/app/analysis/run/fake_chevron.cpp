// A stand-in Chevron.DLL for the run tests: Chevron_Sim copies the input
// file it is given into the report named on its first line and, as
// FAKE_CHEVRON_MODE says, writes the other two result files ("all"), only
// the report ("partial"), or returns a positive result with the files
// ("positive"), or fails for want of room with the reason that
// Chevron_LastMessage then gives ("full"). A length that does not match the
// path is a failure (-1).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

extern "C" __attribute__((visibility("default"))) std::int32_t Chevron_Sim(std::int32_t length, const char* path) {
    if (!path || length <= 0 || std::strlen(path) != static_cast<std::size_t>(length)) return -1;
    std::ifstream in(path, std::ios::binary);
    if (!in) return -2;
    std::ostringstream text;
    text << in.rdbuf();
    std::istringstream lines(text.str());
    std::string names[3];
    for (std::string& n : names)
        if (!std::getline(lines, n)) return -3;
    const char* m = std::getenv("FAKE_CHEVRON_MODE");
    const std::string mode = m ? m : "all";
    if (mode == "full") return -12;
    std::ofstream(names[0], std::ios::binary) << text.str();
    if (mode == "partial") return 0;
    std::ofstream(names[1], std::ios::binary) << "summary\n";
    std::ofstream(names[2], std::ios::binary) << "####\n";
    return mode == "positive" ? 7 : 0;
}

extern "C" __attribute__((visibility("default"))) std::int32_t Chevron_LastMessage(char* buffer, std::int32_t size) {
    const char* m = std::getenv("FAKE_CHEVRON_MODE");
    const std::string reason =
        m && std::string(m) == "full" ? "cannot write /jobs/full.cvo: No space left on device" : "";
    if (buffer && size > 0) std::snprintf(buffer, static_cast<std::size_t>(size), "%s", reason.c_str());
    return static_cast<std::int32_t>(reason.size());
}
