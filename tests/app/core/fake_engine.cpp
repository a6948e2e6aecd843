// A stand-in engine for the launcher's tests: writes each file named after
// the exit status (relative names land in its working folder), then ends
// with that status. "kill" as the status: it writes its files, then is
// stopped by SIGKILL.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    for (int i = 2; i < argc; ++i) std::ofstream(argv[i], std::ios::binary) << "result\n";
    if (std::strcmp(argv[1], "kill") == 0) std::raise(SIGKILL);
    return std::atoi(argv[1]);
}
