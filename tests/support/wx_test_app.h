#pragma once
// wxWidgets in GUI tests (those registered with GUI, run under a virtual
// display). StartWxTestApp() starts a plain wxApp once per test program;
// it is cleaned up after the last test. Use in a fixture's SetUp:
//
//   void SetUp() override { ZK_REQUIRE_WX(); }
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/modalhook.h>

#include <functional>

class wxSpinButton;

namespace zk {
namespace test {

// True when the wx application runs (started now or before); false when
// there is no display to run it on.
bool StartWxTestApp();

// Handles pending events for about `ms` milliseconds (at least once), so
// windows get shown, painted and destroyed.
void PumpWxEvents(int ms = 50);

// Answers every modal dialog shown while it lives from a function: return
// the id ShowModal() should give (wxID_OK ...), or wxID_NONE to let the
// dialog really show.
class ModalDialogAnswerer : public wxModalDialogHook {
public:
    explicit ModalDialogAnswerer(std::function<int(wxDialog*)> answer) : answer_(std::move(answer)) { Register(); }
    int Count() const { return count_; }

protected:
    int Enter(wxDialog* dialog) override {
        ++count_;
        return answer_(dialog);
    }

private:
    std::function<int(wxDialog*)> answer_;
    int count_ = 0;
};

// Presses one arrow of a spin button as the toolkit does for a click or an
// arrow key: the toolkit steps the spin's own value, which it keeps within
// the range (an arrow at its end of the range does nothing), and the wx
// events follow. False when the toolkit's call is not at hand.
bool PressSpinArrow(wxSpinButton* spin, bool up);

// A wx assertion fails the test instead of opening wx's assertion dialog,
// which would wait for a user: install with wxSetAssertHandler.
inline void FailOnWxAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                           const wxString& msg) {
    ADD_FAILURE() << "wx assertion " << cond << " (" << msg << ") in " << func << " at " << file << ':' << line;
}

}  // namespace test
}  // namespace zk

#define ZK_REQUIRE_WX()                                                  \
    do {                                                                 \
        if (!::zk::test::StartWxTestApp()) GTEST_SKIP() << "no display"; \
    } while (0)
