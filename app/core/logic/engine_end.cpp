#include "app/core/logic/engine_end.h"

#include <csignal>
#include <cstring>

std::string EngineNoResultsText(const std::string& head, const std::string& program, int status) {
    const std::string tail = ", so no results are recorded.";
    std::string why;
    if (status == 0) return head + "\nNo new result files were written" + tail;
    if (status > 128 && status < 128 + NSIG) {
        const int sig = status - 128;
        const char* name = ::strsignal(sig);
        why = "The " + program + " program was stopped by signal " + std::to_string(sig);
        if (name && *name) why += std::string(" (") + name + ")";
    } else if (status < 0) {
        why = "How the " + program + " program ended could not be found out";
    } else {
        why = "The " + program + " program ended with exit status " + std::to_string(status);
    }
    return head + "\n" + why + tail;
}
