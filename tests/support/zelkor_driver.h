#pragma once
// Journey tests: build/bin/zelkor driven from outside as a user would, on
// the virtual X server the test program runs on (scripts/on-own-display).
//
//   zk::test::ZelkorSession z({examplePath});      // scratch profile, waits for the main window
//   z.Menu({"&File", "Save &As..."});               // menus by their labels' mnemonics
//   z.Type(z.Window("Save As"), path + "\n");       // answer a dialog
//   zk::test::Pixels p = z.Shot();                  // the main window's pixels
//   EXPECT_GT(p.Count(140, 100, 60), 2000);
//
// On a failed test the session saves a screenshot of the whole screen in
// screenshots/<suite>.<test>.png under the test's working folder, and
// Keep() saves one at any point. The program is stopped at the end.
#include "platform/archive.h"
#include "platform/process.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/x_display.h"

#include <chrono>
#include <exception>
#include <thread>
#include <functional>
#include <string>
#include <vector>

namespace zk {
namespace test {

class ZelkorSession {
public:
    // Starts `program` (default: zelkor beside the tests' programs) with
    // `args`, a profile of `profile` text in a scratch folder, and waits up
    // to 15 s for its main window.
    explicit ZelkorSession(const std::vector<std::string>& args = {}, const std::string& profile = std::string(),
                           const std::string& program = std::string());
    ~ZelkorSession();
    ZelkorSession(const ZelkorSession&) = delete;
    ZelkorSession& operator=(const ZelkorSession&) = delete;

    // False when there is no display, no xdotool or no program: the test
    // skips then.
    static bool CanRun(std::string* why = nullptr);

    bool Started() const { return child_.Running(); }
    int Pid() const { return child_.Pid(); }
    const std::string& MainWindow() const { return main_; }
    ScratchDir& Scratch() { return scratch_; }

    // The first visible window of the program titled exactly `title`,
    // waiting up to `ms`; empty when none showed.
    std::string Window(const std::string& title, int ms = 10000) const;
    // How many visible windows of the program have exactly this title.
    int WindowCount(const std::string& title) const;
    // Waits up to `ms` until no window of that title is visible.
    bool Gone(const std::string& title, int ms = 10000) const;
    // A box titled `title` that shows within `ms`, kept as screenshots/
    // <shot>.png and answered with Return; false when none showed or it
    // stayed.
    bool AnswerBox(const std::string& title, const std::string& shot, int ms = 4000) const;
    // Keys (xdotool names: "Return", "ctrl+s", "Down Down Return") into a
    // window, focused first.
    void Keys(const std::string& window, const std::string& keys) const;
    // Text typed into the focused control of a window.
    void Type(const std::string& window, const std::string& text) const;
    // Chooses a command of the main window's menus, each level given by its
    // label with its "&" mnemonic: {"&File", "Print Pre&view"},
    // {"&Analysis", "&Units", "&SI"}.
    void Menu(const std::vector<std::string>& labels) const;
    // File > Save As... by keys: `path` typed over the proposed name,
    // Return, then a moment for the save; false when no Save As dialog
    // showed or it stayed.
    bool SaveAs(const std::string& path) const;
    // The "New" list's kind at `index` (0 AASHTO Design, 1 Mechanistic
    // Analysis, 2 Backcalculation, 3 Mechanistic Design); waits for the
    // list first.
    bool ChooseNew(int index) const;
    // Chooses `path` in the open-file dialog titled `title`: typed into its
    // location field (Ctrl+L), again while the dialog stays (a busy desktop
    // may lose keys); then gives the program `settleMs` to go on.
    void ChooseFile(const std::string& title, const std::string& path, int settleMs) const;
    // Waits until the splash is gone. It goes by itself at the program's
    // first idle moment 2.5 s after it came, so the document the program
    // was started on is open by then. A splash not seen within 5 s of the
    // main window is taken as gone already (or never shown).
    void WaitForSplash() const;

    // The pixels of a window (default: the main window), after the
    // program had `settleMs` to paint.
    Pixels Shot(const std::string& window = std::string(), int settleMs = 400) const;
    // The pixels of a window once `shows` holds for them, looked at again
    // and again until `timeoutMs` has passed (a busy desktop paints late);
    // the last pixels when it never held.
    Pixels ShotWhen(const std::string& window, const std::function<bool(const Pixels&)>& shows,
                    int timeoutMs = 10000) const;
    // How long a Print Preview may take to draw its page, or to go after a
    // zoom or its Close: the page is drawn at the printer's resolution,
    // which under the sanitizers on a loaded machine takes minutes.
    static constexpr int kPreviewPageMs = 180000;
    // Saves the screen as screenshots/<name>.png; returns the path.
    std::string Keep(const std::string& name) const;

    // What the program wrote to its standard error so far, and the lines of
    // it that tell of a fault in the windows (GTK criticals and warnings of
    // any domain, pixman's invalid rectangles, windows destroyed under GTK,
    // failed assertions).
    std::string Stderr() const;
    std::vector<std::string> Complaints() const;
    // Clicks with the mouse at (x, y) inside a window.
    void Click(const std::string& window, int x, int y) const;

    // Closes an engine's window and waits up to `ms` until the program has
    // collected the engine (zk::test::CloseEngine): the run is recorded and
    // the windows take input again. False when it has not.
    bool CloseEngine(const std::string& window, const std::string& engine, int ms = 30000) const;

    // Waits up to `seconds` for the program to end by itself (after its
    // window was closed), stops it otherwise (and fails the test); its exit
    // status.
    int EndOf(int seconds = 30);

    // Ends the program the way a user would not: at once. Its exit status.
    int Stop();

private:
    ScratchDir scratch_;
    ChildProcess child_;
    std::string main_;
    std::chrono::steady_clock::time_point mainShown_;
};

// The flags word stored in a document file of any kind (the header all
// kinds share); -1 when the file cannot be read as a document.
long long SavedFlags(const std::string& path);
// Waits up to `ms` until the document saved at `path` holds results (its
// results flag), as the main program saves it once it has recorded a run
// that wrote every result file. False when it does not.
bool SavedWithResults(const std::string& path, int ms = 10000);

// A document of any kind read from `path`; false while it cannot be read
// (not written yet, or refused).
template <typename Data>
bool ReadDocument(const std::string& path, Data& d) {
    try {
        zk::Archive ar = zk::Archive::ForLoadingFile(path);
        d.Serialize(ar);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Polls `done` every 100 ms for up to `ms`; whether it came true.
inline bool WaitUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

}  // namespace test
}  // namespace zk
