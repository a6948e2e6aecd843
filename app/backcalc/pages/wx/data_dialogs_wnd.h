#pragma once
// The windows of the Deflection Data, Delete Reading and Discard Deletion
// dialogs, each run in the sheet host as a dialog (OK and Cancel come from
// the host):
//
//   CDeleteReadingDlg dlg;
//   dlg.SetStationData(&doc.m_stationData);
//   zk::pages::DataSheet sheet(frame, CDeleteReadingDlg::kCaption, zk::pages::DataSheet::Style::Dialog);
//   sheet.AddPage(new zk::pages::DeleteReadingWindow(sheet.PageParent(), dlg));
//   if (sheet.ShowModal() == wxID_OK) doc.Modify(true);
#include "app/backcalc/pages/deflection_data_dlg.h"
#include "app/backcalc/pages/deletion_dlgs.h"
#include "app/core/pages/wx/page_window.h"

class wxScrollEvent;

namespace zk {
namespace pages {

// List boxes and drop-down lists under a window, found by control id.
class ListBoxWindowAccess : public ListBoxAccess {
public:
    explicit ListBoxWindowAccess(wxWindow* owner) : owner_(owner) {}
    void SetItems(int id, const std::vector<std::string>& items) override;
    std::vector<int> GetSelections(int id) const override;
    void SetSelected(int id, int index, bool selected) override;
    int GetCurSel(int id) const override;
    void SetCurSel(int id, int index) override;

private:
    wxWindow* owner_;
};

class DeflectionDataWindow : public PageWindow, public ScrollBarAccess {
public:
    DeflectionDataWindow(wxWindow* parent, CDeflectionDataDlg& model);
    ~DeflectionDataWindow() override;

    void SetScrollBar(int id, int position, int minimum, int maximum) override;

private:
    void OnScroll(wxScrollEvent& e, bool vertical);

    CDeflectionDataDlg& dlg_;
};

class DeleteReadingWindow : public PageWindow {
public:
    DeleteReadingWindow(wxWindow* parent, CDeleteReadingDlg& model);
    ~DeleteReadingWindow() override;

private:
    CDeleteReadingDlg& dlg_;
    ListBoxWindowAccess lists_;
};

class DiscardDeletionWindow : public PageWindow {
public:
    DiscardDeletionWindow(wxWindow* parent, CDiscardDeletionDlg& model);
    ~DiscardDeletionWindow() override;

private:
    CDiscardDeletionDlg& dlg_;
    ListBoxWindowAccess lists_;
};

}  // namespace pages
}  // namespace zk
