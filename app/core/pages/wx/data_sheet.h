#pragma once
// The data-sheet host: one dialog that runs the same pages as a wizard
// (Back, Next, Finish, Cancel, buttons as each page asks) until the
// document's data sheet has been accepted once, and as tabs (OK, Cancel)
// after that. A page may keep the user on it when it is left; OK and
// Finish close the sheet only when the page shown lets go.
//
// The page models must outlive the sheet (declare them first).
//
//   zk::pages::DataSheet sheet(parent, "Corvex Data Setting",
//                              zk::pages::DataSheet::StyleFor(doc.m_flags));
//   sheet.AddPage(new TitlePageWindow(sheet.PageParent(), title));
//   sheet.AddPage(new PerformancePageWindow(sheet.PageParent(), perf));
//   if (sheet.ShowModal() != wxID_CANCEL) { ...copy the pages back... }
#include "app/core/pages/page_model.h"

#include <wx/dialog.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class wxBookCtrlBase;
class wxBookCtrlEvent;
class wxButton;
class wxKeyEvent;

namespace zk {
namespace pages {

class PageWindow;

class DataSheet : public wxDialog, public PageSite {
public:
    // Dialog: one page with OK and Cancel, for the dialogs built like pages
    // (OK leaves the page, so its OnKillActive is the dialog's OK check).
    enum class Style { Wizard, Tabs, Dialog };
    // Tabs once the sheet has been accepted (document flag 1), else wizard.
    static Style StyleFor(std::uint32_t documentFlags) { return (documentFlags & 1u) ? Style::Tabs : Style::Wizard; }

    DataSheet(wxWindow* parent, const std::string& caption, Style style);

    // Where page windows are created.
    wxWindow* PageParent() const;
    // Adds a page made with PageParent() as its parent; its tab shows the
    // given title, or the page's caption.
    void AddPage(PageWindow* page, const std::string& tabTitle = std::string());

    int PageCount() const { return static_cast<int>(pages_.size()); }
    int ActivePageIndex() const { return active_; }
    PageWindow* Page(int index) const;

    // Shows the first page; ShowModal does it by itself.
    void Start();
    int ShowModal() override;

    // What the buttons do; true when the sheet moved on or closed. Each
    // does nothing while its button is hidden or greyed.
    bool PressBack();
    bool PressNext();
    bool PressFinish();
    bool PressOK();
    void PressCancel();
    // Tabs (and a dialog's pages): shows page `index` when the page shown
    // lets go.
    bool SelectTab(int index);

    // A check across the pages that OK and Finish run once the page shown
    // has let go: it shows its own message and returns the index of the
    // page to show instead of closing, or -1 to let the sheet close.
    void SetClosingCheck(std::function<int()> check) { closingCheck_ = std::move(check); }

    // PageSite
    bool IsWizard() const override { return style_ == Style::Wizard; }
    void SetWizardButtons(int buttons) override;
    int GetWizardButtons() const { return wizardButtons_; }

    wxButton* BackButton() const { return back_; }
    wxButton* NextButton() const { return next_; }
    wxButton* FinishButton() const { return finish_; }
    wxButton* OKButton() const { return ok_; }
    wxButton* CancelButton() const { return cancel_; }

    static constexpr int kFinishId = wxID_HIGHEST + 61;

private:
    bool Usable(wxButton* b) const;
    // The closing check passed; otherwise the page it names is shown.
    bool MayClose();
    // Leaves the page shown: its pending field checks, then its own check.
    bool LeaveActivePage();
    void ActivatePage(int index);
    void EndSheet(int code);
    void OnPageChanging(wxBookCtrlEvent& e);
    void OnCharHook(wxKeyEvent& e);

    Style style_;
    wxBookCtrlBase* book_ = nullptr;
    std::vector<PageWindow*> pages_;
    std::function<int()> closingCheck_;
    int active_ = -1;
    int wizardButtons_ = kWizBack | kWizNext;
    bool busy_ = false;
    bool switching_ = false;
    wxButton* back_ = nullptr;
    wxButton* next_ = nullptr;
    wxButton* finish_ = nullptr;
    wxButton* ok_ = nullptr;
    wxButton* cancel_ = nullptr;
};

}  // namespace pages
}  // namespace zk
