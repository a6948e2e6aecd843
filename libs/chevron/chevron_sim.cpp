// The export the programs look up by name.
#include <cstring>

#include "libs/chevron/chevron.h"
#include "libs/chevron/chevron_run.h"

extern "C" int32_t Chevron_Sim(int32_t pathLength, const char* path) {
    if (path == nullptr || pathLength <= 0) return kChevronBadArgument;
    try {
        // The length is the caller's count of characters; a terminator
        // inside it ends the name earlier.
        const std::string name(path, ::strnlen(path, static_cast<std::size_t>(pathLength)));
        return chevron::RunChevron(name);
    } catch (...) {
        return kChevronInternal;
    }
}
