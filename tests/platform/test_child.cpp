// A child program for the process tests.
//   test_child args <file> ...   writes its folder, then each argument, one a line
//   test_child exit <n>          ends with status n
//   test_child sleep <ms> [n]    sleeps, then ends with status n
//   test_child signal            ends by SIGTERM
//   test_child fds <file>        writes the open descriptors above 2
#include <dirent.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc < 2) return 100;
    const std::string mode = argv[1];
    if (mode == "args" && argc >= 3) {
        std::FILE* f = std::fopen(argv[2], "w");
        if (!f) return 101;
        char cwd[4096];
        std::fprintf(f, "%s\n", getcwd(cwd, sizeof cwd) ? cwd : "?");
        for (int i = 3; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
        return std::fclose(f) == 0 ? 0 : 102;
    }
    if (mode == "exit" && argc >= 3) return std::atoi(argv[2]);
    if (mode == "sleep" && argc >= 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[2])));
        return argc >= 4 ? std::atoi(argv[3]) : 0;
    }
    if (mode == "signal") {
        std::raise(SIGTERM);
        return 103;
    }
    if (mode == "fds" && argc >= 3) {
        std::FILE* f = std::fopen(argv[2], "w");
        if (!f) return 101;
        const int own = fileno(f);
        if (DIR* d = opendir("/proc/self/fd")) {
            const int dfd = dirfd(d);
            while (dirent* e = readdir(d)) {
                const int fd = std::atoi(e->d_name);
                if (e->d_name[0] != '.' && fd > 2 && fd != own && fd != dfd) std::fprintf(f, "%d\n", fd);
            }
            closedir(d);
        }
        return std::fclose(f) == 0 ? 0 : 102;
    }
    return 100;
}
