#pragma once
// The rules of one data page, without windows. A page holds copies of the
// document's values: the view fills its fields before the sheet runs and
// copies them back after OK. The sheet host drives the page through the
// calls below; the page reaches its controls through ControlAccess and the
// sheet through PageSite.
#include "app/core/logic/help_ids.h"
#include "app/core/pages/exchange.h"

#include <string>
#include <vector>

namespace zk {
namespace pages {

// Wizard buttons a page asks for (a sheet shown as tabs ignores them).
enum WizardButtons : int {
    kWizBack = 1,
    kWizNext = 2,
    kWizFinish = 4,          // Finish in place of Next
    kWizDisabledFinish = 8,  // Finish in place of Next, greyed
};

class PageSite {
public:
    virtual ~PageSite() = default;
    virtual bool IsWizard() const = 0;
    virtual void SetWizardButtons(int buttons) = 0;
};

// What a check of the whole page (at Next, OK, Finish, Calculate) found
// wrong, field by field, in the order it tells of them.
struct FieldProblem {
    int controlId;     // the field it is about (0: none)
    std::string text;  // as the page words it
};
using FieldProblems = std::vector<FieldProblem>;

class PageModel {
public:
    virtual ~PageModel() = default;

    // Tab title and the id the page's help ids are formed with.
    virtual std::string Caption() const = 0;
    virtual int DialogId() const = 0;
    // Context help: the topic file and the (control id, help id) table,
    // ended by {0, 0}.
    virtual std::string TopicFile() const = 0;
    virtual const zk::help::IdPair* HelpTable() const = 0;
    // The help id of a control; 0 when the page gives it none.
    std::uint32_t HelpIdOf(int controlId) const;

    // The controls and the sheet, set by the host before the first
    // activation. Without controls every exchange fails.
    void Attach(ControlAccess* controls, PageSite* site) {
        controls_ = controls;
        site_ = site;
    }
    void Detach() { Attach(nullptr, nullptr); }
    bool HasControls() const { return controls_ != nullptr; }

    // The sheet shows the page: the first time the page is initialised
    // (OnInitPage), then every time OnSetActive runs.
    void Activate();
    bool IsInitialised() const { return initialised_; }

    // Fields to controls (save false) or back (save true); false when a
    // field was refused (its message has been shown).
    bool UpdateData(bool save = true);

    // What the user knows a field by, for the messages about it: the
    // page's own name for it, else what its window shows beside it.
    virtual std::string FieldName(int controlId) const;

    // The user has left a field (the host calls this once the focus has
    // moved on). First the field's own test, as the exchange makes it (a
    // number where a number goes, the range written after it); then the
    // page's OnFieldLeft. Every message either shows names the field and
    // is one kind of box. A refused entry gets `textBefore` back (what the
    // field held when it was entered) when the field's own test refused
    // it, and the focus goes back to the field, its text selected. False
    // when the entry was refused.
    bool CheckField(int controlId, const std::string& textBefore);

    // --- What a page may change; the defaults are the framework's. ---
    // First showing: the fields are written to the controls.
    virtual void OnInitPage();
    // Each showing: after the first, the fields are written again.
    virtual void OnSetActive();
    // Leaving the page (another page, OK, Back, Next): false keeps the
    // user on it. Reads the controls.
    virtual bool OnKillActive();
    // OK of a tabbed sheet, for every page that was shown.
    virtual void OnOK() {}
    virtual void OnCancel() {}
    // Wizard buttons, before the page is left; false stays on the page.
    virtual bool OnWizardBack() { return true; }
    virtual bool OnWizardNext() { return true; }
    // Finish: the sheet closes when true. Reads and checks the page as
    // leaving it does; a page that wants its OK work done on Finish calls
    // OnOK itself.
    virtual bool OnWizardFinish() { return OnKillActive(); }
    // A field has lost the focus (after the focus change). False when the
    // page refused the entry with a message.
    virtual bool OnFieldLeft(int /*controlId*/) { return true; }
    // A button, radio button or check box was clicked.
    virtual void OnCommand(int /*controlId*/) {}

protected:
    // Fields and controls, in the order the page exchanges them.
    virtual void DoDataExchange(DataExchange& dx) = 0;

    ControlAccess& Controls();
    bool HasSite() const { return site_ != nullptr; }
    // Asks the sheet for wizard buttons (nothing without a sheet).
    void SetWizardButtons(int buttons);

    // A check of the page refuses what its fields hold, as a field's own
    // test does: one box titled "Input error", each problem led by its
    // field's name (and layer or row), and the user back in the first field
    // it names with its text selected, so a correction goes where it
    // belongs. Always false. Without problems it does nothing (and gives
    // true).
    bool Refuse(const FieldProblems& problems);
    bool Refuse(int controlId, const std::string& text) { return Refuse(FieldProblems{{controlId, text}}); }
    // A field's check as on leaving it (its own test, then OnFieldLeft),
    // made again at Next, OK or Finish: a refusal is named the same way and
    // the user is back in the field, its text selected. False when refused.
    bool RecheckField(int controlId) { return !controls_ || CheckField(controlId, controls_->GetText(controlId)); }
    // The message Refuse shows.
    std::string RefusalText(const FieldProblems& problems) const;

private:
    ControlAccess* controls_ = nullptr;
    PageSite* site_ = nullptr;
    bool initialised_ = false;
    bool firstSetActive_ = true;
};

}  // namespace pages
}  // namespace zk
