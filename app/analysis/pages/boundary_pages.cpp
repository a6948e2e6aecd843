/*
 * Moves output sections and bottom boundary values between the document, the pages' own members
 * and the dialog controls. On both pages LoadFrom fills the members, OnInitPage prepares the
 * controls, ReadControls takes the edits back or restores the former numbers, OnKillActive decides
 * whether the page may be left, and StoreTo writes the members to the document. The section page
 * also shares a sheet state with the Layer page: a pending reset of the horizontal sections is
 * applied by OnInitPage, or by StoreTo if it is still pending then. The boundary page serves two
 * document kinds, and hides the lateral boundary for one of them.
 */
#include "app/analysis/pages/boundary_pages.h"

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
    // The widths are minimums that line the entries up: 10 and 12.5 give "   10" and "12.50",
    // while 100 takes six characters and widens the line instead of being cut.
    return "Section" + FormatInt("%5d", number) + ":     " + FormatDouble("%5.2f", value);
}

// Interface b is the bottom of layer b. With b = 1 of 3 layers at depth 4 the text names layers 1
// and 2 and offers 3.99 or 4.01; with b = 3 only the smaller depth is offered, since the larger
// one would lie below the stack.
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
    // Static, so the returned pointer stays valid after the call; the {0, 0} pair ends the table.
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

void CCrossSectionPage::LoadFrom(const CCorvexDocData& doc) {
    m_nH = doc.m_nHorizontal;
    m_nV = doc.m_nVertical;
    // All ten entries are copied, whatever the counts say; OnInitPage later clears those beyond
    // the counts.
    for (int i = 0; i < kMaxSections; ++i) {
        m_depth[i] = doc.m_sectionDepth[i];
        m_radius[i] = doc.m_sectionRadius[i];
    }
    m_flags = doc.m_flags;
    m_layerCount = doc.m_material.m_layerCount;
}

void CCrossSectionPage::StoreTo(CCorvexDocData& doc) const {
    // OnInitPage clears this bit, so once the page has applied the reset its own depths are
    // stored. While the bit is set, the depths held here are ignored. The vertical sections are
    // stored in both cases.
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
    dx.Text(IDC_NH, m_nH);
    dx.MinMax(m_nH, kMinSections, kMaxSections);
    // One edit serves all ten depths: only the selected entry is exchanged, so m_selH must match
    // what the edit shows. The radius below works the same way with m_selV.
    dx.Text(IDC_DEPTH, m_depth[m_selH]);
    dx.Text(IDC_NV, m_nV);
    dx.MinMax(m_nV, kMinSections, kMaxSections);
    dx.Text(IDC_RADIUS, m_radius[m_selV]);
}

bool CCrossSectionPage::ReadControls() {
    const int nH = m_nH, nV = m_nV;
    // Saved under the same clamp DoDataExchange applies to the selections, so the restore below
    // writes to the entry the value came from.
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

// The member is set even without controls, so ChangePending gives the right answer when no window
// is attached.
void CCrossSectionPage::EnableChange(int changeId, bool enable) {
    (changeId == IDC_H_CHANGE ? m_changeH : m_changeV) = enable;
    if (HasControls()) Controls().Enable(changeId, enable);
}

void CCrossSectionPage::FillList(bool horizontal) {
    const int n = std::clamp(horizontal ? m_nH : m_nV, kMinSections, kMaxSections);
    const float* values = horizontal ? m_depth : m_radius;
    int& sel = horizontal ? m_selH : m_selV;
    // A smaller count can leave the selection past the end: index 7 with a count cut to 4 becomes
    // index 3.
    sel = std::clamp(sel, 0, n - 1);
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < n; ++i) rows.push_back({SectionLine(i + 1, values[i])});
    const int listId = horizontal ? IDC_H_LIST : IDC_V_LIST;
    if (m_lists) {
        m_lists->SetRows(listId, rows);
        m_lists->SelectRow(listId, sel);
    }
    // The edit must follow the selection. If it kept the old text, the next read would store that
    // number in the newly selected entry.
    if (HasControls()) Controls().SetText(horizontal ? IDC_DEPTH : IDC_RADIUS, ShowFloat(values[sel]));
}

void CCrossSectionPage::RefreshLine(bool horizontal) {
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
    // Must come before the clearing loops: with the count set to 1 they zero entries 1 to 9, and
    // entry 0 is zeroed here. Dropping the bit keeps the reset from being applied again over
    // depths entered later.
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
    // The flag means the Boundary page follows, so this page offers Next; without it this is the
    // last page and offers Finish.
    SetWizardButtons(zk::pages::kWizBack |
                     ((m_flags & kCorvexFlagBoundaryPage) ? zk::pages::kWizNext : zk::pages::kWizFinish));
    PageModel::OnSetActive();
}

// Only arms the button. The list is not rebuilt for the new count until "Change" reaches
// OnCommand.
void CCrossSectionPage::OnCountEdited(int editId) {
    if (editId == IDC_NH) EnableChange(IDC_H_CHANGE, true);
    if (editId == IDC_NV) EnableChange(IDC_V_CHANGE, true);
}

void CCrossSectionPage::OnCommand(int controlId) {
    if (controlId != IDC_H_CHANGE && controlId != IDC_V_CHANGE) return;
    // Both counts are read, but only the list belonging to the pressed button is refilled and only
    // that button is turned off. After a refused read, ReadControls has already restored the
    // counts and turned off both.
    if (!ReadControls()) return;
    FillList(controlId == IDC_H_CHANGE);
    EnableChange(controlId, false);
}

void CCrossSectionPage::OnListSelection(int listId) {
    if (!m_lists || !HasControls()) return;
    const bool horizontal = listId == IDC_H_LIST;
    if (!horizontal && listId != IDC_V_LIST) return;
    const int row = m_lists->SelectedRow(listId);
    // A negative row means nothing is selected; the upper test keeps the row a valid index into
    // the ten entries.
    if (row < 0 || row >= kMaxSections) return;
    (horizontal ? m_selH : m_selV) = row;
    const int editId = horizontal ? IDC_DEPTH : IDC_RADIUS;
    Controls().SetText(editId, ShowFloat(horizontal ? m_depth[row] : m_radius[row]));
    Controls().Focus(editId);
}

bool CCrossSectionPage::OnFieldLeft(int controlId) {
    if (controlId != IDC_DEPTH && controlId != IDC_RADIUS) return true;
    // The new value is in the member after a good read, so its list line can be rewritten from
    // there. Interfaces are not tested until the page is left.
    if (!ReadControls()) return false;
    RefreshLine(controlId == IDC_DEPTH);
    return true;
}

std::string CCrossSectionPage::InterfaceProblem() const {
    // One stack for both the count and the bottoms.
    CLayerSheetState bottoms = *m_state;
    int layers = m_layerCount;
    if (m_stack) {
        // Fills the local copy, so the test leaves the state shared with the Layer page as it was.
        bottoms.FillLayerBottoms(*m_stack);
        layers = m_stack->m_layerCount;
    }
    layers = std::clamp(layers, 1, static_cast<int>(kMaxLayers));
    const int n = std::clamp(m_nH, kMinSections, kMaxSections);
    // The comparison is exact, so a depth 0.01 away from an interface passes. Sections are tried
    // in order and the first hit ends the search: bottoms at 4 and 12 with depths 3 and 12 report
    // section 2 at layer 2.
    for (int i = 0; i < n; ++i)
        for (int b = 1; b <= layers; ++b)
            if (m_depth[i] == bottoms.m_layerBottom[b - 1]) return InterfaceMessage(i + 1, b, layers, m_depth[i]);
    return std::string();
}

bool CCrossSectionPage::OnKillActive() {
    // The edits are read first, so a value still being typed is in the members, and then in the
    // lists, before the interface test looks at the depths.
    if (!ReadControls()) return false;
    RefreshLine(true);
    RefreshLine(false);
    const std::string problem = InterfaceProblem();
    if (!problem.empty()) {
        zk::MessageBox(problem, kInputErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return false;
    }
    return true;  // the controls have been read and passed
}

// --- Boundary ----------------------------------------------------------------

int CBoundaryPage::DefaultLateralBoundary(float t) {
    if (t < 2.0f) return 15;
    if (t > 8.0f) return 40;
    // Runs from 20 at 2 inches to 40 at 8 inches. Adding 0.49 before the cut to int rounds to the
    // nearest whole number, with an exact half going down: 4 inches gives 6.67 + 0.49 = 7.16, cut
    // to 7, so 27.
    return static_cast<int>((t - 2.0f) * 20.0f / 6.0f + 0.49f) + 20;
}

void CBoundaryPage::LoadFrom(const CCorvexDocData& doc, const CCorvexMaterialData* layerRecord) {
    m_lateralBoundary = doc.m_lateralBoundary;
    m_bottomType = doc.m_bottomType;
    m_rigidModulus = doc.m_rigidModulus;
    m_rigidPoisson = doc.m_rigidPoisson;
    m_si = doc.IsSI() ? 1 : 0;
    // Kept as a pointer, so OnDefault sees the thickness as edited on the Layer page; the record
    // must outlive its use here.
    m_material = layerRecord;
    m_overlayMode = 0;
}

void CBoundaryPage::StoreTo(CCorvexDocData& doc) const {
    doc.m_lateralBoundary = m_lateralBoundary;
    doc.m_bottomType = m_bottomType;
    doc.m_rigidModulus = m_rigidModulus;
    doc.m_rigidPoisson = m_rigidPoisson;
}

void CBoundaryPage::LoadFrom(const CDorivizDocData& doc) {
    m_bottomType = doc.m_bottomType;
    m_rigidModulus = doc.m_rigidModulus;
    m_rigidPoisson = doc.m_rigidPoisson;
    m_si = (doc.m_flags & kFlagSI) ? 1 : 0;
    // This document supplies no lateral boundary, so that member is left alone, and the null
    // record makes OnDefault pass over it.
    m_material = nullptr;
    m_overlayMode = kHideLateral;
}

void CBoundaryPage::StoreTo(CDorivizDocData& doc) const {
    doc.m_bottomType = m_bottomType;
    doc.m_rigidModulus = m_rigidModulus;
    doc.m_rigidPoisson = m_rigidPoisson;
}

const IdPair* CBoundaryPage::HelpTable() const {
    static const IdPair table[] = {
        {IDC_LATERAL, MakeHelpId(kDialogId, IDC_LATERAL)},
        {IDC_LATERAL_SPIN, MakeHelpId(kDialogId, IDC_LATERAL_SPIN)},
        {IDC_FLEXIBLE, MakeHelpId(kDialogId, IDC_FLEXIBLE)},
        {IDC_RIGID, MakeHelpId(kDialogId, IDC_RIGID)},
        {IDC_MODULUS, MakeHelpId(kDialogId, IDC_MODULUS)},
        {IDC_POISSON, MakeHelpId(kDialogId, IDC_POISSON)},
        {IDC_DEFAULT, MakeHelpId(kDialogId, IDC_DEFAULT)},
        {0, 0},
    };
    return table;
}

void CBoundaryPage::DoDataExchange(DataExchange& dx) {
    // The radios first: a click on one is taken even when a number
    // elsewhere is refused.
    dx.Radio({IDC_FLEXIBLE, IDC_RIGID}, m_bottomType);
    // A hidden edit is not read, so its text cannot cause the read to be refused.
    if (!LateralHidden()) dx.Text(IDC_LATERAL, m_lateralBoundary);
    dx.Text(IDC_MODULUS, m_rigidModulus);
    dx.Text(IDC_POISSON, m_rigidPoisson);
}

bool CBoundaryPage::ReadControls() {
    const int lateral = m_lateralBoundary;
    const float modulus = m_rigidModulus, poisson = m_rigidPoisson;
    if (UpdateData(true)) return true;
    // The refused number comes back; the bottom type stays as clicked.
    m_lateralBoundary = lateral;
    m_rigidModulus = modulus;
    m_rigidPoisson = poisson;
    if (!LateralHidden()) Controls().SetText(IDC_LATERAL, ShowInt(m_lateralBoundary));
    Controls().SetText(IDC_MODULUS, ShowFloat(m_rigidModulus));
    Controls().SetText(IDC_POISSON, ShowFloat(m_rigidPoisson));
    return false;
}

void CBoundaryPage::UpdateEnabling() {
    // Any other type, including the -1 held before the sheet fills it, greys the rigid-layer
    // controls.
    const bool rigid = m_bottomType == 1;
    for (int id : {IDC_RIGID_GROUP, IDC_MODULUS_LABEL, IDC_POISSON_LABEL, IDC_MODULUS_UNIT, IDC_MODULUS, IDC_POISSON})
        Controls().Enable(id, rigid);
}

void CBoundaryPage::OnInitPage() {
    PageModel::OnInitPage();
    Controls().SetText(IDC_MODULUS_UNIT, ModulusUnit(m_si != 0));
    for (int id : {IDC_LATERAL_LABEL, IDC_LATERAL, IDC_LATERAL_SPIN}) Controls().Show(id, !LateralHidden());
    UpdateEnabling();
}

void CBoundaryPage::OnSetActive() {
    // Always the last page of the sheet.
    SetWizardButtons(zk::pages::kWizBack | zk::pages::kWizFinish);
    PageModel::OnSetActive();
}

bool CBoundaryPage::OnFieldLeft(int controlId) {
    if (controlId != IDC_LATERAL || LateralHidden()) return true;
    // Taken before the read overwrites it. With 40 held, an entry of 55 reads well as a number,
    // fails the range test and is put back to 40; 10 and 50 themselves pass.
    const int before = m_lateralBoundary;
    if (!ReadControls()) return false;
    bool ok = true;
    if (m_lateralBoundary < kMinLateral || m_lateralBoundary > kMaxLateral) {
        zk::MessageBox(kLateralRange, kInputErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        m_lateralBoundary = before;
        ok = false;
    }
    // Runs in both cases, so the edit shows either the accepted number or the restored one.
    UpdateData(false);
    return ok;
}

void CBoundaryPage::OnDefault() {
    // The sheet of the Mechanistic Design document gives no layer stack:
    // the lateral boundary keeps its value there.
    if (m_material && !LateralHidden()) {
        float t = m_material->m_thickness[0];
        // DefaultLateralBoundary works in inches: 101.6 mm becomes 4 and leads to 27.
        if (m_si) t /= 25.4f;
        // A NaN would fail both limit tests in DefaultLateralBoundary and reach its conversion to
        // int, which is undefined for it.
        if (std::isfinite(t)) m_lateralBoundary = DefaultLateralBoundary(t);
    }
    m_bottomType = 0;
    m_rigidPoisson = kDefaultPoisson;
    // The default is held in psi and converted for SI: 2,000,000 psi becomes about 13,789,514 kPa.
    m_rigidModulus = m_si ? kDefaultModulusPsi * kPsiToKPa : kDefaultModulusPsi;
    UpdateData(false);
    // The bottom is now flexible, so the rigid-layer fields are greyed even though they have just
    // received their defaults.
    UpdateEnabling();
}

void CBoundaryPage::OnCommand(int controlId) {
    switch (controlId) {
        case IDC_FLEXIBLE:
        case IDC_RIGID:
            // The result is not needed: the radios are read before the numbers, so the enabling
            // follows the click even when a number was refused.
            ReadControls();
            UpdateEnabling();
            break;
        case IDC_DEFAULT:
            OnDefault();
            break;
        default:
            break;
    }
}

bool CBoundaryPage::OnKillActive() {
    if (!ReadControls()) return false;
    if (m_bottomType != 1) return true;  // the greyed rigid-layer values are not used
    std::string problems;
    // Both tests are written as negated conditions so that a NaN, for which every such comparison
    // is false, is refused too. The texts add up: a modulus of 0 with a ratio of -0.1 shows both
    // lines in one box.
    if (!(m_rigidModulus > 0)) problems += kBadRigidModulus;
    if (!(m_rigidPoisson >= 0 && zk::pages::PoissonBelowLimit(m_rigidPoisson))) problems += kBadRigidPoisson;
    if (problems.empty()) return true;
    zk::MessageBox(problems, kInputErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
    return false;
}
