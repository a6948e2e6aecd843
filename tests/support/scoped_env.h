#pragma once
// Sets (or removes) an environment variable for the life of the object and
// puts the old value back afterwards, e.g. to point ZELKOR_PROFILE or TMP
// at a scratch folder in one test.
#include <cstdlib>
#include <string>

namespace zk {
namespace test {

class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
        Save();
        ::setenv(name_.c_str(), value.c_str(), 1);
    }
    // Removes the variable for the object's life.
    explicit ScopedEnv(std::string name) : name_(std::move(name)) {
        Save();
        ::unsetenv(name_.c_str());
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_.c_str(), old_.c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Save() {
        if (const char* v = std::getenv(name_.c_str())) {
            had_ = true;
            old_ = v;
        }
    }
    std::string name_;
    bool had_ = false;
    std::string old_;
};

}  // namespace test
}  // namespace zk
