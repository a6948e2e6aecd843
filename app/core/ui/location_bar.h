#pragma once
// The location bar of a document window: plot-mode buttons and the start
// and end location lists. The lists' rules are CLocationListModel's.
#include "app/core/logic/location_list.h"

#include <wx/panel.h>

class wxComboBox;
class wxToolBar;

class CLocationBar : public wxPanel {
public:
    explicit CLocationBar(wxWindow* parent);

    // Remembers a start and an end location in the two lists.
    void AddToLists(int start, int end);
    // Empties both lists; the remembered values stay.
    void ResetLists();
    void SetLocations(int start, int end);
    // The edit texts read as integers (0 when not a number).
    void GetLocations(int& start, int& end) const;
    void SetLastLocation(int n);
    void EnableLocations(bool enable);
    // The keyboard focus into the start or the end field, its text
    // selected so that typing replaces it.
    void FocusLocation(bool end);

    wxComboBox* StartCombo() const { return m_start; }
    wxComboBox* EndCombo() const { return m_end; }
    wxToolBar* Bar() const { return m_bar; }
    const CLocationListModel& StartModel() const { return m_startModel; }
    const CLocationListModel& EndModel() const { return m_endModel; }

private:
    static void Sync(wxComboBox* combo, const CLocationListModel& model);

    wxToolBar* m_bar = nullptr;
    wxComboBox* m_start = nullptr;
    wxComboBox* m_end = nullptr;
    CLocationListModel m_startModel{CLocationListModel::Kind::Start};
    CLocationListModel m_endModel{CLocationListModel::Kind::End};
};
