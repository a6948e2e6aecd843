#pragma once
// A journey of the built program under a window manager, for what the
// desktop takes part in (focus, placement, the close box): skipped when the
// program cannot run or no window manager can be started. A fixture's own
// SetUp calls this one first and returns when the test was skipped.
#include "tests/support/desktop_driver.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zk {
namespace test {

class WindowManagerJourney : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!ZelkorSession::CanRun(&why)) GTEST_SKIP() << why;
        wm_ = std::make_unique<WindowManager>();
        if (!wm_->Running()) GTEST_SKIP() << "no window manager (openbox) to run under";
    }

private:
    std::unique_ptr<WindowManager> wm_;
};

}  // namespace test
}  // namespace zk
