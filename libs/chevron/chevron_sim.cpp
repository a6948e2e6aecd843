// The exports the programs look up by name.
#include <algorithm>
#include <cstring>
#include <string>

#include "libs/chevron/chevron.h"
#include "libs/chevron/chevron_run.h"

namespace {

// Each caller's thread keeps its own reason, so two runs at once never mix.
thread_local std::string t_lastMessage;

}  // namespace

extern "C" int32_t Chevron_Sim(int32_t pathLength, const char* path) {
    t_lastMessage.clear();
    if (path == nullptr || pathLength <= 0) {
        t_lastMessage = "no input file was named";
        return kChevronBadArgument;
    }
    try {
        // The length is the caller's count of characters; a terminator
        // inside it ends the name earlier.
        const std::string name(path, ::strnlen(path, static_cast<std::size_t>(pathLength)));
        std::string why;
        const int32_t rc = zk::chevron::RunChevron(name, &why);
        if (rc != kChevronOk) t_lastMessage = why.empty() ? "unexpected failure" : why;
        return rc;
    } catch (...) {
        t_lastMessage = "unexpected failure";
        return kChevronInternal;
    }
}

extern "C" int32_t Chevron_LastMessage(char* buffer, int32_t size) {
    const std::size_t n = t_lastMessage.size();
    if (buffer != nullptr && size >= 1) {
        const std::size_t copied = std::min(n, static_cast<std::size_t>(size) - 1);
        std::memcpy(buffer, t_lastMessage.data(), copied);
        buffer[copied] = '\0';
    }
    return static_cast<int32_t>(std::min<std::size_t>(n, 0x7FFFFFFF));
}
