#pragma once
// A named pipe for the tests of readers that must refuse one. A reader that
// opens it anyway waits for a writer for ever; after a long grace the guard
// releases such a reader (it opens the pipe for writing and closes it at
// once, which gives the reader an empty file), so a broken reader fails its
// test instead of hanging the suite. Released() tells whether that was needed.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zk::test {

class PipeGuard {
public:
    explicit PipeGuard(std::string path, std::chrono::seconds grace = std::chrono::seconds(20))
        : path_(std::move(path)), made_(::mkfifo(path_.c_str(), 0600) == 0) {
        if (made_) watchdog_ = std::thread([this, grace] { Watch(grace); });
    }
    ~PipeGuard() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (watchdog_.joinable()) watchdog_.join();
        if (made_) ::unlink(path_.c_str());
    }
    PipeGuard(const PipeGuard&) = delete;
    PipeGuard& operator=(const PipeGuard&) = delete;

    const std::string& Path() const { return path_; }
    bool Made() const { return made_; }
    bool Released() const { return released_; }

private:
    void Watch(std::chrono::seconds grace) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, grace, [this] { return stop_; })) return;
        // Past the grace: whoever waits in the pipe's open is let go, as often
        // as a reader comes back, until the test ends.
        while (!stop_) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                released_ = true;
                ::close(fd);
            }
            wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; });
        }
    }

    std::string path_;
    bool made_;
    std::atomic<bool> released_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread watchdog_;
};

}  // namespace zk::test
