#pragma once
// Starting other programs. Never through a shell: the program is named by
// absolute path (or, for StartDetached only, looked up on PATH when the
// name has no '/'), arguments are passed as a vector, and the child's
// working folder is set for the child alone.
#include <functional>
#include <string>
#include <vector>

namespace zk {

class ChildProcess {
public:
    // Starts `program` with argv[0] = `program` followed by `args`, in
    // `workingDir` (empty: the parent's). Returns false and sets `error`
    // when it cannot be started (missing, not executable, bad folder).
    bool Start(const std::string& program, const std::vector<std::string>& args, const std::string& workingDir,
               std::string* error = nullptr);

    // Waits for the child to end, calling `whileWaiting` every few tens of
    // milliseconds (the windows use it to keep repainting). Returns the exit
    // status, 128 + signal for a child killed by a signal, -1 when nothing
    // was started.
    int Wait(const std::function<void()>& whileWaiting = {});

    bool Running() const { return pid_ > 0; }
    int Pid() const { return pid_; }
    // Asks a running child to end (SIGTERM); Wait() then collects it.
    void Terminate();

    ChildProcess() = default;
    ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ~ChildProcess();  // a child still running is waited for

private:
    int pid_ = -1;
};

// Starts a program that is not waited for (the text browser); it is reaped
// when it ends so no zombie is left behind.
bool StartDetached(const std::string& program, const std::vector<std::string>& args, std::string* error = nullptr);

}  // namespace zk
