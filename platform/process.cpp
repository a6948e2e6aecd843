/*
 * Starts programs with posix_spawn and collects them with waitpid. Both ways of starting build an
 * argument vector and a SpawnSetup, then differ in who collects the child: ChildProcess keeps the
 * pid until Wait() takes the status, while StartDetached hands it to a background thread. A
 * positive pid_ stands for a child not yet collected. It goes back to -1 once the status is taken
 * or lost, since the system may then give that number to another process.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace zk {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(25);

// The pointers borrow the strings' own storage, so `program` and `args` must outlive the vector.
// The two extra places are for argv[0] and the null pointer that ends the list.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Spawn settings shared by both kinds of start: default signal handling
// and an empty signal mask in the child, no descriptor of ours but the
// standard three, and stdin from /dev/null for a detached child.
class SpawnSetup {
public:
    SpawnSetup(const std::string& workingDir, bool detached) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attr_);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        // A signal mask and ignored signals survive an exec, so without these two settings the
        // child would inherit whatever this process had blocked or ignored.
        posix_spawnattr_setsigmask(&attr_, &none);
        posix_spawnattr_setsigdefault(&attr_, &all);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (detached) {
            // A session of its own separates the child from our terminal, so a Ctrl-C typed there
            // does not reach it.
            flags |= POSIX_SPAWN_SETSID;
            posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
        }
        posix_spawnattr_setflags(&attr_, flags);
        posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
        if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions_, workingDir.c_str());
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attr_);
    }
    const posix_spawn_file_actions_t* Actions() const { return &actions_; }
    const posix_spawnattr_t* Attr() const { return &attr_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attr_;
};

std::string CannotStart(const std::string& program, const std::string& why) {
    return "Cannot start " + program + ": " + why + ".";
}

// Follows the shell's convention: exit(3) gives 3, and a child ended by SIGKILL (9) gives 128 + 9
// = 137.
int StatusOf(int st) {
    if (WIFEXITED(st)) return WEXITSTATUS(st);
    if (WIFSIGNALED(st)) return 128 + WTERMSIG(st);
    return -1;
}

}  // namespace

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workingDir, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = CannotStart(program, why);
        return false;
    };
    // Overwriting pid_ would lose the only handle on the earlier child. This also refuses a child
    // that has ended but was not yet collected by Wait().
    if (pid_ > 0) return fail("a program started before is still running");
    // The child changes folder before the exec, so a relative path would be looked up from
    // `workingDir`, not from the folder the checks below use.
    if (program.empty() || program[0] != '/') return fail("the program must be named by its full path");
    struct stat st;
    if (::stat(program.c_str(), &st) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode) || ::access(program.c_str(), X_OK) != 0) return fail("it is not an executable program");
    if (!workingDir.empty() && (::stat(workingDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
        return fail("the folder " + workingDir + " does not exist");
    SpawnSetup setup(workingDir, false);
    std::vector<char*> argv = Argv(program, args);
    pid_t pid;
    const int rc = ::posix_spawn(&pid, program.c_str(), setup.Actions(), setup.Attr(), argv.data(), environ);
    // posix_spawn returns the error number itself, so errno is not consulted here.
    if (rc != 0) return fail(std::strerror(rc));
    pid_ = pid;
    return true;
}

int ChildProcess::Wait(const std::function<void()>& whileWaiting) {
    if (pid_ <= 0) return -1;
    for (;;) {
        int st = 0;
        // WNOHANG gives 0 while the child runs. Polling first means a child that has already ended
        // returns at once, without a call to whileWaiting.
        const pid_t r = ::waitpid(pid_, &st, WNOHANG);
        if (r == pid_) {
            pid_ = -1;
            return StatusOf(st);
        }
        if (r < 0 && errno != EINTR) {
            // Collected elsewhere (e.g. SIGCHLD ignored): the status is lost.
            pid_ = -1;
            return -1;
        }
        if (whileWaiting) {
            // If the callback throws, pid_ is still set, so a later Wait() or the destructor can
            // collect the child.
            whileWaiting();
            std::this_thread::sleep_for(kPollInterval);
        } else if (r == 0) {
            // Nobody to keep busy: a blocking wait is simplest.
            const pid_t b = ::waitpid(pid_, &st, 0);
            if (b == pid_) {
                pid_ = -1;
                return StatusOf(st);
            }
            if (b < 0 && errno != EINTR) {
                pid_ = -1;
                return -1;
            }
        }
    }
}

void ChildProcess::Terminate() {
    // Only sends the signal: pid_ stays set, and a child that ignores SIGTERM keeps a later Wait()
    // blocked.
    if (pid_ > 0) ::kill(pid_, SIGTERM);
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        // Our own child must be collected before its pid is overwritten, so this assignment can
        // block until that child ends.
        if (pid_ > 0) Wait();
        pid_ = other.pid_;
        other.pid_ = -1;
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    // Blocks for as long as the child runs. A moved-from object holds -1 and passes straight
    // through.
    if (pid_ > 0) Wait();
}

bool StartDetached(const std::string& program, const std::vector<std::string>& args, std::string* error) {
    if (program.empty()) {
        if (error) *error = CannotStart(program, "no program was named");
        return false;
    }
    SpawnSetup setup(std::string(), true);
    std::vector<char*> argv = Argv(program, args);
    pid_t pid;
    // Without a slash the name is looked up on PATH; with one it is used as a path as it stands.
    const bool search = program.find('/') == std::string::npos;
    const int rc = search ? ::posix_spawnp(&pid, program.c_str(), setup.Actions(), setup.Attr(), argv.data(), environ)
                          : ::posix_spawn(&pid, program.c_str(), setup.Actions(), setup.Attr(), argv.data(), environ);
    if (rc != 0) {
        if (error) *error = CannotStart(program, std::strerror(rc));
        return false;
    }
    // A thread waits for this one child only, so it never takes the status
    // of a child someone else is waiting for, and no zombie is left.
    try {
        // The pid is captured by value because the detached thread outlives this call. An
        // interrupted wait is repeated, and the exit status is dropped.
        std::thread([pid] {
            int st;
            while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: collect it now if it has already ended.
        int st;
        ::waitpid(pid, &st, WNOHANG);
    }
    return true;
}

}  // namespace zk
