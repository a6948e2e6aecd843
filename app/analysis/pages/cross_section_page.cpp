/*
 * Lets the user edit two lists of up to ten numbers, each through one count field and one value
 * field that shows the selected entry. Reading the controls stores the value field in the selected
 * entry, so selection and field text have to move together. A typed count changes a list only when
 * its Change button is pressed. Leaving the page reads everything, rewrites the selected lines and
 * refuses a depth equal to a layer bottom. The bottoms come from the layer stack when one is set,
 * otherwise from the shared state, whose reset flag also clears the depths after a thickness
 * change.
 */
#include "app/analysis/pages/cross_section_page.h"

#include "app/core/pages/number_format.h"
#include "app/core/pages/value_limits.h"
#include "platform/message.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using zk::help::IdPair;
using zk::help::MakeHelpId;
using zk::pages::DataExchange;
using zk::pages::FormatDouble;
using zk::pages::FormatInt;
using zk::pages::ShowFloat;
using zk::pages::ShowInt;

// --- Output Sections ---------------------------------------------------------

std::string CCrossSectionPage::SectionLine(int number, float value) {
    return "Section" + FormatInt("%5d", number) + ":     " + FormatDouble("%5.2f", value);
}

// With b = 2 of 3 layers at depth 9, the text names layers 2 and 3 and offers 8.99 or 9.01. With b
// = 3 of 3 there is no layer below, so only the shallower 8.99 is offered.
std::string CCrossSectionPage::InterfaceMessage(int section, int b, int layerCount, float depth) {
    const double d = depth;
    if (b < layerCount)
        return "The horizontal section " + FormatInt("%d", section) + " is the boundary between layer " +
               FormatInt("%d", b) + " and " + FormatInt("%d", b + 1) + "." + "\n\nPlease use " +
               FormatDouble("%5.2f", d - 0.01) + " or " + FormatDouble("%5.2f", d + 0.01) + ".";
    return "The horizontal section " + FormatInt("%d", section) + " is the bottom boundary.\n" + "\n\nPlease use " +
           FormatDouble("%5.2f", d - 0.01) + ".";
}

std::string CCrossSectionPage::DepthLabel(bool si) { return si ? "Depth (mm)" : "Depth (in.)"; }
std::string CCrossSectionPage::RadiusLabel(bool si) { return si ? "Radial Distance (mm)" : "Radial Distance (in.)"; }

const IdPair* CCrossSectionPage::HelpTable() const {
    static const IdPair table[] = {
        {IDC_NH, MakeHelpId(kDialogId, IDC_NH)},
        {IDC_H_SPIN, MakeHelpId(kDialogId, IDC_H_SPIN)},
        {IDC_H_CHANGE, MakeHelpId(kDialogId, IDC_H_CHANGE)},
        {IDC_H_LIST, MakeHelpId(kDialogId, IDC_H_LIST)},
        {IDC_DEPTH, MakeHelpId(kDialogId, IDC_DEPTH)},
        {IDC_NV, MakeHelpId(kDialogId, IDC_NV)},
        {IDC_V_SPIN, MakeHelpId(kDialogId, IDC_V_SPIN)},
        {IDC_V_CHANGE, MakeHelpId(kDialogId, IDC_V_CHANGE)},
        {IDC_V_LIST, MakeHelpId(kDialogId, IDC_V_LIST)},
        {IDC_RADIUS, MakeHelpId(kDialogId, IDC_RADIUS)},
        {0, 0},
    };
    return table;
}

std::string CCrossSectionPage::FieldName(int controlId) const {
    const std::string unit = IsSI() ? " (mm)" : " (in.)";
    switch (controlId) {
        case IDC_NH:
            return "Number of Horizontal Sections";
        case IDC_NV:
            return "Number of Vertical Sections";
        case IDC_DEPTH:
            return "Depth of Section " + FormatInt("%d", m_selH + 1) + unit;
        case IDC_RADIUS:
            return "Radial Distance of Section " + FormatInt("%d", m_selV + 1) + unit;
        default:
            return PageModel::FieldName(controlId);
    }
}

void CCrossSectionPage::LoadFrom(const CCorvexDocData& doc) {
    m_nH = doc.m_nHorizontal;
    m_nV = doc.m_nVertical;
    for (int i = 0; i < kMaxSections; ++i) {
        m_depth[i] = doc.m_sectionDepth[i];
        m_radius[i] = doc.m_sectionRadius[i];
    }
    m_flags = doc.m_flags;
    m_layerCount = doc.m_material.m_layerCount;
}

void CCrossSectionPage::StoreTo(CCorvexDocData& doc) const {
    // The flag is still set here only if OnInitPage has not consumed it, so the depths held by the
    // page belong to the old thicknesses and are not stored. The radii do not depend on the layers
    // and are stored either way.
    if (m_state->m_resetFlags & CLayerSheetState::kResetSections) {
        doc.m_nHorizontal = 1;
        for (float& d : doc.m_sectionDepth) d = 0.0f;
    } else {
        doc.m_nHorizontal = std::clamp(m_nH, kMinSections, kMaxSections);
        for (int i = 0; i < kMaxSections; ++i) doc.m_sectionDepth[i] = m_depth[i];
    }
    doc.m_nVertical = std::clamp(m_nV, kMinSections, kMaxSections);
    for (int i = 0; i < kMaxSections; ++i) doc.m_sectionRadius[i] = m_radius[i];
}

void CCrossSectionPage::DoDataExchange(DataExchange& dx) {
    // The selections index the ten entries: held to them whatever happened.
    m_selH = std::clamp(m_selH, 0, kMaxSections - 1);
    m_selV = std::clamp(m_selV, 0, kMaxSections - 1);
    // Each count is transferred first and range-tested afterwards, so a refused count is already
    // in the member when the test fails. ReadControls exists to undo that.
    dx.Text(IDC_NH, m_nH);
    dx.MinMax(m_nH, kMinSections, kMaxSections);
    dx.Text(IDC_DEPTH, m_depth[m_selH]);
    dx.Text(IDC_NV, m_nV);
    dx.MinMax(m_nV, kMinSections, kMaxSections);
    dx.Text(IDC_RADIUS, m_radius[m_selV]);
}

bool CCrossSectionPage::ReadControls() {
    const int nH = m_nH, nV = m_nV;
    // The same clamp as in DoDataExchange, so the entry saved here is the one the exchange is
    // going to overwrite.
    const float depth = m_depth[std::clamp(m_selH, 0, kMaxSections - 1)];
    const float radius = m_radius[std::clamp(m_selV, 0, kMaxSections - 1)];
    if (UpdateData(true)) return true;
    // A count refused by the range test was taken over before the test
    // said no; it must not size or index anything. Everything comes back
    // as it was, in the edits too, and no count is waiting for "Change".
    m_nH = nH;
    m_nV = nV;
    m_depth[m_selH] = depth;
    m_radius[m_selV] = radius;
    UpdateData(false);
    EnableChange(IDC_H_CHANGE, false);
    EnableChange(IDC_V_CHANGE, false);
    return false;
}

void CCrossSectionPage::EnableChange(int changeId, bool enable) {
    (changeId == IDC_H_CHANGE ? m_changeH : m_changeV) = enable;
    if (HasControls()) Controls().Enable(changeId, enable);
}

void CCrossSectionPage::FillList(bool horizontal) {
    const int n = std::clamp(horizontal ? m_nH : m_nV, kMinSections, kMaxSections);
    const float* values = horizontal ? m_depth : m_radius;
    int& sel = horizontal ? m_selH : m_selV;
    // A shrinking count can leave the selection behind the last row: with entry 5 selected (index
    // 4) and a new count of 3, it moves to index 2. The values past the count stay in the array
    // until the next OnInitPage, so raising the count again before then brings them back.
    sel = std::clamp(sel, 0, n - 1);
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < n; ++i) rows.push_back({SectionLine(i + 1, values[i])});
    const int listId = horizontal ? IDC_H_LIST : IDC_V_LIST;
    if (m_lists) {
        m_lists->SetRows(listId, rows);
        m_lists->SelectRow(listId, sel);
    }
    if (HasControls()) Controls().SetText(horizontal ? IDC_DEPTH : IDC_RADIUS, ShowFloat(values[sel]));
}

void CCrossSectionPage::RefreshLine(bool horizontal) {
    // Only the selected line can have changed, since the value field writes to that entry alone.
    // One cell is replaced and the rows are not built again.
    if (!m_lists) return;
    const int sel = horizontal ? m_selH : m_selV;
    m_lists->SetCell(horizontal ? IDC_H_LIST : IDC_V_LIST, sel, 0,
                     SectionLine(sel + 1, horizontal ? m_depth[sel] : m_radius[sel]));
}

void CCrossSectionPage::OnInitPage() {
    // Counts come from a document checked on load; held to 1..10 all the
    // same before they decide which entries are cleared.
    m_nH = std::clamp(m_nH, kMinSections, kMaxSections);
    m_nV = std::clamp(m_nV, kMinSections, kMaxSections);
    // Takes the pending reset over from the layer page. The loop below then runs from 1 and zeroes
    // the other nine depths. Clearing the flag matters, as StoreTo would otherwise throw away the
    // depths entered from now on.
    if (m_state->m_resetFlags & CLayerSheetState::kResetSections) {
        m_nH = 1;
        m_depth[0] = 0.0f;
        m_state->m_resetFlags &= ~CLayerSheetState::kResetSections;
    }
    for (int i = m_nH; i < kMaxSections; ++i) m_depth[i] = 0.0f;
    for (int i = m_nV; i < kMaxSections; ++i) m_radius[i] = 0.0f;
    m_selH = 0;
    m_selV = 0;
    PageModel::OnInitPage();
    EnableChange(IDC_H_CHANGE, false);
    EnableChange(IDC_V_CHANGE, false);
    FillList(true);
    FillList(false);
    Controls().SetText(IDC_DEPTH_UNIT, DepthLabel(IsSI()));
    Controls().SetText(IDC_RADIUS_UNIT, RadiusLabel(IsSI()));
}

void CCrossSectionPage::OnSetActive() {
    // The sheet appends the Boundary page under this same flag, so without the flag this is the
    // last page and has to offer Finish.
    SetWizardButtons(zk::pages::kWizBack |
                     ((m_flags & kCorvexFlagBoundaryPage) ? zk::pages::kWizNext : zk::pages::kWizFinish));
    PageModel::OnSetActive();
}

void CCrossSectionPage::OnCountEdited(int editId) {
    if (editId == IDC_NH) EnableChange(IDC_H_CHANGE, true);
    if (editId == IDC_NV) EnableChange(IDC_V_CHANGE, true);
}

void CCrossSectionPage::OnCommand(int controlId) {
    if (controlId != IDC_H_CHANGE && controlId != IDC_V_CHANGE) return;
    // The new count must be in the member before FillList sizes the rows from it. If the read is
    // refused, the list stays as it is and ReadControls has already greyed both Change buttons.
    if (!ReadControls()) return;
    FillList(controlId == IDC_H_CHANGE);
    EnableChange(controlId, false);
}

bool CCrossSectionPage::OnListSelection(int listId) {
    if (!m_lists || !HasControls()) return true;
    const bool horizontal = listId == IDC_H_LIST;
    if (!horizontal && listId != IDC_V_LIST) return true;
    const int editId = horizontal ? IDC_DEPTH : IDC_RADIUS;
    int& sel = horizontal ? m_selH : m_selV;
    // The edit is checked as if left, against the value its entry holds.
    if (!CheckField(editId, ShowFloat(horizontal ? m_depth[sel] : m_radius[sel]))) {
        m_lists->SelectRow(listId, sel);
        return false;
    }
    // Read only after the check has passed, because a refusal puts the list's selection back to
    // the entry still being edited.
    const int row = m_lists->SelectedRow(listId);
    // A row outside the ten slots changes nothing and does not count as a refusal.
    if (row < 0 || row >= kMaxSections) return true;
    // From here on the field belongs to the new entry. If its text were replaced without moving
    // the selection, or the other way round, the next read would store one section's value in
    // another section.
    sel = row;
    Controls().SetText(editId, ShowFloat(horizontal ? m_depth[row] : m_radius[row]));
    Controls().Focus(editId);
    return true;
}

bool CCrossSectionPage::OnFieldLeft(int controlId) {
    // Leaving a count field reads nothing, since a typed count waits for its Change button.
    if (controlId != IDC_DEPTH && controlId != IDC_RADIUS) return true;
    if (!ReadControls()) return false;
    RefreshLine(controlId == IDC_DEPTH);
    return true;
}

std::string CCrossSectionPage::InterfaceProblem(int* section) const {
    if (section) *section = -1;
    // One stack for both the count and the bottoms.
    CLayerSheetState bottoms = *m_state;
    int layers = m_layerCount;
    if (m_stack) {
        bottoms.FillLayerBottoms(*m_stack);
        layers = m_stack->m_layerCount;
    }
    // Keeps b - 1 inside the table of bottoms in the loop below, whatever count was given.
    layers = std::clamp(layers, 1, static_cast<int>(kMaxLayers));
    const int n = std::clamp(m_nH, kMinSections, kMaxSections);
    // Thicknesses 3 and 6 give bottoms 3 and 9: a depth of 3 is refused as the boundary between
    // layers 1 and 2, a depth of 9 as the bottom boundary. The comparison is exact, so 8.99
    // passes. The section with the lowest index is reported first, and only that one.
    for (int i = 0; i < n; ++i)
        for (int b = 1; b <= layers; ++b)
            if (m_depth[i] == bottoms.m_layerBottom[b - 1]) {
                if (section) *section = i;
                return InterfaceMessage(i + 1, b, layers, m_depth[i]);
            }
    return std::string();
}

bool CCrossSectionPage::OnKillActive() {
    // The controls are read before the interface test, so a depth typed just now is tested too.
    if (!ReadControls()) return false;
    RefreshLine(true);
    RefreshLine(false);
    int section = -1;
    const std::string problem = InterfaceProblem(&section);
    if (!problem.empty()) {
        // The section refused is the one in the depth field, for its
        // correction to go there.
        if (section >= 0 && section != m_selH) {
            // The index counts from 0 while the message counts from 1: a refusal naming section 3
            // selects index 2 here.
            m_selH = section;
            if (m_lists) m_lists->SelectRow(IDC_H_LIST, section);
            Controls().SetText(IDC_DEPTH, ShowFloat(m_depth[section]));
        }
        return Refuse(IDC_DEPTH, problem);
    }
    return true;  // the controls have been read and passed
}
