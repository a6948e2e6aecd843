#pragma once
// The window of the "Output Sections" page over CCrossSectionPage. The
// section lists are plain list boxes, one line per section.
#include "app/analysis/pages/cross_section_page.h"
#include "app/core/pages/list_access.h"
#include "app/core/pages/wx/page_window.h"

class wxListBox;

namespace zk {
namespace pages {

// The page models' view of single-column list boxes (found by id under
// `owner`); a row's index is its place, as list boxes never sort.
class SectionListAccess : public ListAccess {
public:
    explicit SectionListAccess(wxWindow* owner) : owner_(owner) {}
    void SetRows(int listId, const std::vector<std::vector<std::string>>& rows) override;
    void SetCell(int listId, int index, int column, const std::string& text) override;
    void SelectRow(int listId, int index) override;
    int SelectedRow(int listId) const override;
    wxListBox* List(int listId) const;

private:
    wxWindow* owner_;
};

class CrossSectionPageWindow : public PageWindow {
public:
    CrossSectionPageWindow(wxWindow* parent, CCrossSectionPage& model);
    ~CrossSectionPageWindow() override;

private:
    CCrossSectionPage& page_;
    SectionListAccess lists_;
};

}  // namespace pages
}  // namespace zk
