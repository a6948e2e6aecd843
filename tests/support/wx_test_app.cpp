#include "tests/support/wx_test_app.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/spinbutt.h>
#include <wx/utils.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace zk {
namespace test {

namespace {

enum class State { NotStarted, Running, Failed, Ended };
State g_state = State::NotStarted;

// Ends wx after the last test of the program, while gtest still runs.
class WxCleanup : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        if (g_state == State::Running) {
            if (wxTheApp) {
                for (wxWindow* w : wxTopLevelWindows) w->Destroy();
                wxTheApp->ProcessPendingEvents();
                wxTheApp->ProcessIdle();
            }
            wxEntryCleanup();
            g_state = State::Ended;
        }
    }
};

}  // namespace

bool StartWxTestApp() {
    if (g_state == State::Running) return true;
    if (g_state != State::NotStarted) return false;
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    if (!(x && *x) && !(w && *w)) {
        g_state = State::Failed;
        return false;
    }
    static char name[] = "zelkor-test";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    // Without an instance of our own, wx would start a console-only app.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp || !wxTheApp->CallOnInit()) {
        g_state = State::Failed;
        ADD_FAILURE() << "wxWidgets could not start on the display";
        return false;
    }
    wxTheApp->SetExitOnFrameDelete(false);
    // What the toolkit logs goes to the test's output: a modal log box
    // would wait for a click no test gives.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    g_state = State::Running;
    ::testing::UnitTest::GetInstance()->listeners().Append(new WxCleanup);
    return true;
}

void PumpWxEvents(int ms) {
    if (!wxTheApp) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
}

bool PressSpinArrow(wxSpinButton* spin, bool up) {
    // GTK's own step, found in the toolkit wx has loaded (the tests build
    // without its headers): gtk_spin_button_spin(spin, GTK_SPIN_STEP_FORWARD
    // or GTK_SPIN_STEP_BACKWARD, 0 for the spin's own step).
    using SpinFn = void (*)(void*, int, double);
    static const auto spinFn = reinterpret_cast<SpinFn>(::dlsym(RTLD_DEFAULT, "gtk_spin_button_spin"));
    if (!spin || !spinFn) return false;
    spinFn(spin->GetHandle(), up ? 0 : 1, 0.0);
    return true;
}

}  // namespace test
}  // namespace zk
