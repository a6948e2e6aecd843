#pragma once
// Whether an engine's one run is going on, and whether the user asked to
// close the window meanwhile. The window answers its user while the core
// works (on a thread of its own, or on the window's thread letting events
// through at its progress reports), so a close can arrive in the middle of
// the run: it is held back until the run has returned, and the run is told
// to stop at its next report.
namespace zk::shell {

class RunState {
public:
    void Begin() { running_ = true; }
    // Returns true when a close was asked for during the run and the
    // window should close now.
    bool End() {
        running_ = false;
        return closeRequested_;
    }
    bool Running() const { return running_; }
    // The user closes the window: true when it may close at once; during a
    // run false, and the close is remembered.
    bool RequestClose() {
        if (!running_) return true;
        closeRequested_ = true;
        return false;
    }
    bool CloseRequested() const { return closeRequested_; }

private:
    bool running_ = false;
    bool closeRequested_ = false;
};

}  // namespace zk::shell
