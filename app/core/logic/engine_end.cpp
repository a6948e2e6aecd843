/*
 * Words the message for an engine run that left no results, choosing the reason by the exit
 * status. Zero is explained by the result files, a status in the signal range by the signal's
 * number and name, a negative one as unknown, and the rest by the number itself.
 */
#include "app/core/logic/engine_end.h"

#include <csignal>

namespace {

// The signal's usual name, in English whatever the user's locale (the
// messages are); empty for one not listed.
const char* SignalName(int sig) {
    switch (sig) {
        case SIGHUP:
            return "Hangup";
        case SIGINT:
            return "Interrupt";
        case SIGQUIT:
            return "Quit";
        case SIGILL:
            return "Illegal instruction";
        case SIGABRT:
            return "Aborted";
        case SIGBUS:
            return "Bus error";
        case SIGFPE:
            return "Floating point exception";
        case SIGKILL:
            return "Killed";
        case SIGSEGV:
            return "Segmentation fault";
        case SIGPIPE:
            return "Broken pipe";
        case SIGTERM:
            return "Terminated";
        case SIGXCPU:
            return "CPU time limit exceeded";
        case SIGXFSZ:
            return "File size limit exceeded";
        default:
            return "";
    }
}

}  // namespace

std::string EngineNoResultsText(const std::string& head, const std::string& program, int status, bool someWritten) {
    const std::string tail = ", so no results are recorded.";
    std::string why;
    // `someWritten` counts only here; any other status gives its own reason.
    if (status == 0)
        return head + (someWritten ? "\nNot all result files were written" : "\nNo new result files were written") +
               tail;
    // A status of 128 + n stands for signal n, as shells report it: 139 gives 11, a segmentation
    // fault on Linux. 128 itself and values from 128 + NSIG up are reported as plain exit
    // statuses.
    if (status > 128 && status < 128 + NSIG) {
        const int sig = status - 128;
        const char* name = SignalName(sig);
        why = "The " + program + " program was stopped by signal " + std::to_string(sig);
        if (*name) why += std::string(" (") + name + ")";
    } else if (status < 0) {
        why = "How the " + program + " program ended could not be found out";
    } else {
        why = "The " + program + " program ended with exit status " + std::to_string(status);
    }
    return head + "\n" + why + tail;
}
