#pragma once
// A flag set for as long as a scope runs ("busy", "in a command"), and put
// back as it was when the scope ends, however it ends.

namespace zk {
namespace pages {

class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = was_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool was_;
};

}  // namespace pages
}  // namespace zk
