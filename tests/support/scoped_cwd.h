#pragma once
// Enters a folder for the length of a scope, for code that writes its
// files into the current folder, and goes back afterwards.
#include <gtest/gtest.h>

#include <unistd.h>
#include <string>

namespace zk {
namespace test {

class ScopedCwd {
public:
    explicit ScopedCwd(const std::string& dir) {
        char buf[4096];
        if (::getcwd(buf, sizeof buf)) old_ = buf;
        if (::chdir(dir.c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir;
    }
    ~ScopedCwd() {
        if (!old_.empty() && ::chdir(old_.c_str()) != 0) ADD_FAILURE() << "cannot go back";
    }
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;

private:
    std::string old_;
};

}  // namespace test
}  // namespace zk
