/*
 * Edits the boundary settings on the page's own copies: LoadFrom fills them, the controls change
 * them, StoreTo writes them back. LoadFrom has to run before the page is shown, since OnInitPage
 * takes the unit label and the visibility of the lateral controls from it. The lateral range is
 * tested when its field is left, the rigid-layer values when the page is left.
 */
#include "app/core/pages/boundary_page.h"

#include "app/core/pages/number_format.h"
#include "app/core/pages/value_limits.h"
#include "platform/message.h"

#include <cmath>
#include <string>

using zk::help::IdPair;
using zk::help::MakeHelpId;
using zk::pages::DataExchange;
using zk::pages::ShowFloat;
using zk::pages::ShowInt;

// --- Boundary ----------------------------------------------------------------

int CBoundaryPage::DefaultLateralBoundary(float t) {
    // Below 2 inches gives 15, above 8 gives 40, and between them the result rises from 20 to 40.
    // Adding 0.49 before the cast rounds to the nearest whole number: 5 inches gives 3 x 20 / 6 +
    // 0.49 = 10.49, cut to 10, plus 20 = 30.
    if (t < 2.0f) return 15;
    if (t > 8.0f) return 40;
    return static_cast<int>((t - 2.0f) * 20.0f / 6.0f + 0.49f) + 20;
}

void CBoundaryPage::LoadFrom(const CCorvexDocData& doc, const CCorvexMaterialData* layerRecord) {
    m_lateralBoundary = doc.m_lateralBoundary;
    m_bottomType = doc.m_bottomType;
    m_rigidModulus = doc.m_rigidModulus;
    m_rigidPoisson = doc.m_rigidPoisson;
    m_si = doc.IsSI() ? 1 : 0;
    // Keeps the pointer, not a copy, so OnDefault sees the thickness as it stands at that moment.
    // The record must outlive its use here.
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
    m_material = nullptr;
    // Overwrites the overlay mode, so a call to SetDorivizMode has an effect only after LoadFrom.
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
    if (!LateralHidden()) dx.Text(IDC_LATERAL, m_lateralBoundary);
    dx.Text(IDC_MODULUS, m_rigidModulus);
    dx.Text(IDC_POISSON, m_rigidPoisson);
}

// The exchange may already have stored one field when a later one is refused: with 30 typed as
// lateral boundary and "abc" as modulus, the 30 is in the member by then. So all three numbers go
// back to their former values, in the members and in the controls.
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
    // Taken before ReadControls overwrites the member, so that an out-of-range entry such as 60
    // can be undone; UpdateData(false) then shows the former value again.
    const int before = m_lateralBoundary;
    if (!ReadControls()) return false;
    bool ok = true;
    if (m_lateralBoundary < kMinLateral || m_lateralBoundary > kMaxLateral) {
        zk::MessageBox(kLateralRange, kInputErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        m_lateralBoundary = before;
        ok = false;
    }
    UpdateData(false);
    return ok;
}

void CBoundaryPage::OnDefault() {
    // The sheet of the Mechanistic Design document gives no layer stack:
    // the lateral boundary keeps its value there.
    if (m_material && !LateralHidden()) {
        float t = m_material->m_thickness[0];
        // DefaultLateralBoundary takes inches, while an SI record holds millimetres: 127 / 25.4 =
        // 5.
        if (m_si) t /= 25.4f;
        // NaN would pass both limit tests of DefaultLateralBoundary and reach a cast to int that
        // is undefined for it; the old value stays instead.
        if (std::isfinite(t)) m_lateralBoundary = DefaultLateralBoundary(t);
    }
    m_bottomType = 0;
    m_rigidPoisson = kDefaultPoisson;
    m_rigidModulus = m_si ? kDefaultModulusPsi * kPsiToKPa : kDefaultModulusPsi;
    UpdateData(false);
    UpdateEnabling();
}

void CBoundaryPage::OnCommand(int controlId) {
    switch (controlId) {
        case IDC_FLEXIBLE:
        case IDC_RIGID:
            // The result is not needed: the bottom type is read before the numbers, so the
            // enabling follows the click even when a number is refused.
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
    zk::pages::FieldProblems problems;
    // The negated comparisons also catch NaN, which fails every ordered comparison. Both values
    // are tested before Refuse is called, so one message can name both.
    if (!(m_rigidModulus > 0)) problems.push_back({IDC_MODULUS, kBadRigidModulus});
    if (!(m_rigidPoisson >= 0 && zk::pages::PoissonBelowLimit(m_rigidPoisson)))
        problems.push_back({IDC_POISSON, kBadRigidPoisson});
    return Refuse(problems);
}
