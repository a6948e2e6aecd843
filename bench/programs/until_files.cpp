// Times a windowed program from its launch until its result files exist.
// The engine programs stay open with their log until the user closes
// them, so an outside timer alone cannot see when their work is done:
// this one starts the program, watches for the files, then ends it.
//
//   until_files [-C DIR] [-t SECONDS] [-w TITLE] FILE... -- PROGRAM [ARG...]
//
// The FILEs (relative to DIR, the program's current folder) are removed
// first, so an earlier run's results never count. With -w the program must
// also show a window of that title (its outcome box, "Finished"): the run
// is then over for its user too, the window built and the outcome shown.
// Prints the seconds from the launch until all that is so, and exits 0;
// exits 1 when the program ends first or the time bound (default 60 s)
// passes.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

int Usage() {
    std::fprintf(stderr, "usage: until_files [-C DIR] [-t SECONDS] [-w TITLE] FILE... -- PROGRAM [ARG...]\n");
    return 2;
}

// Whether the process `pid` shows a top-level window titled `title`.
bool ShowsWindow(Display* d, pid_t pid, const std::string& title) {
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return false;
    bool found = false;
    for (unsigned i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        if (!XFetchName(d, children[i], &name) || !name) continue;
        const bool titled = title == name;
        XFree(name);
        if (!titled || pidAtom == None) continue;
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            found = count == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
            XFree(data);
        }
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = ".";
    double bound = 60.0;
    std::vector<std::string> files;
    std::string title;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (!std::strcmp(argv[i], "-C") && i + 1 < argc)
            dir = argv[++i];
        else if (!std::strcmp(argv[i], "-t") && i + 1 < argc)
            bound = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "-w") && i + 1 < argc)
            title = argv[++i];
        else
            files.push_back(argv[i]);
    }
    if (i + 1 >= argc || files.empty()) return Usage();
    char** program = argv + i + 1;
    Display* display = nullptr;
    if (!title.empty() && !(display = XOpenDisplay(nullptr))) {
        std::fprintf(stderr, "until_files: no display\n");
        return 2;
    }
    for (std::string& f : files) {
        if (f[0] != '/') f = dir + "/" + f;
        ::unlink(f.c_str());
    }

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0) return 1;
    if (child == 0) {
        ::setpgid(0, 0);
        if (::chdir(dir.c_str()) != 0) _exit(127);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
        }
        ::execvp(program[0], program);
        _exit(127);
    }
    ::setpgid(child, child);

    bool done = false, ended = false;
    double seconds = 0.0;
    while (!done && !ended) {
        done = true;
        for (const std::string& f : files) done = done && Exists(f);
        if (done && display) done = ShowsWindow(display, child, title);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (done) break;
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) ended = true;
        if (seconds > bound) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (!ended) {
        ::kill(-child, SIGTERM);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    if (display) XCloseDisplay(display);
    if (!done) {
        std::fprintf(stderr, "until_files: %s\n",
                     ended ? "the program ended before its files existed" : "the files did not appear in time");
        return 1;
    }
    std::printf("%.4f\n", seconds);
    return 0;
}
