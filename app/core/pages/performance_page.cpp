#include "app/core/pages/performance_page.h"

#include "app/core/pages/value_limits.h"
#include "platform/message.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

using zk::help::MakeHelpId;
using zk::pages::ControlAccess;
using zk::pages::DataExchange;

namespace {
constexpr std::uint32_t Id(int control) { return MakeHelpId(CPerformancePage::kDialogId, control); }

const zk::help::IdPair kHelpTable[] = {
    {CPerformancePage::IDC_WHEEL_LOAD, Id(CPerformancePage::IDC_WHEEL_LOAD)},
    {CPerformancePage::IDC_TIRE_PRESSURE, Id(CPerformancePage::IDC_TIRE_PRESSURE)},
    {CPerformancePage::IDC_DESIGN_ESAL, Id(CPerformancePage::IDC_DESIGN_ESAL)},
    {CPerformancePage::IDC_FATIGUE_YES, Id(CPerformancePage::IDC_FATIGUE_YES)},
    {CPerformancePage::IDC_FATIGUE_NO, Id(CPerformancePage::IDC_FATIGUE_NO)},
    {CPerformancePage::IDC_AIR_TEMPERATURE, Id(CPerformancePage::IDC_AIR_TEMPERATURE)},
    {CPerformancePage::IDC_RUT_DEPTH, Id(CPerformancePage::IDC_RUT_DEPTH)},
    {CPerformancePage::IDC_FATIGUE_DAMAGE, Id(CPerformancePage::IDC_FATIGUE_DAMAGE)},
    {CPerformancePage::IDC_VISCOSITY, Id(CPerformancePage::IDC_VISCOSITY)},
    {0, 0},
};
}  // namespace

const int CPerformancePage::kFatigueInputs[4] = {IDC_AIR_TEMPERATURE, IDC_FATIGUE_DAMAGE, IDC_RUT_DEPTH, IDC_VISCOSITY};

CPerformancePage::CPerformancePage() { m_designEsalText.SetFormat("%0.0f"); }

const zk::help::IdPair* CPerformancePage::HelpTable() const { return kHelpTable; }

std::string CPerformancePage::UnitLabel(int controlId, bool si) {
    switch (controlId) {
        case IDC_LOAD_UNIT:
            return si ? "(Newton)" : "(lb.)";
        case IDC_PRESSURE_UNIT:
            return si ? "(kPa)" : "(psi)";
        case IDC_TEMPERATURE_UNIT:
            return si ? "(C)" : "(F)";
        case IDC_RUT_UNIT:
            return si ? "(mm)" : "(inches)";
        case IDC_VISCOSITY_UNIT:
            return "(centistoke)";
        default:
            return std::string();
    }
}

std::string CPerformancePage::ContactRadiusMessage(double radius, bool si) {
    const char* unit = si ? " mm" : " inches";
    const double limit = zk::pages::MaxLoadRadius(si);
    // Four digits, or as many as it takes to read above the limit.
    char shown[32];
    for (int digits = 4; digits <= 9; ++digits) {
        std::snprintf(shown, sizeof shown, "%.*g", digits, radius);
        if (std::strtod(shown, nullptr) > limit) break;
    }
    char buf[240];
    std::snprintf(buf, sizeof buf,
                  "Invalid Wheel Load or Tire Pressure: together they give a contact radius of %s%s, beyond the "
                  "%.0f%s the analyses can take.\n",
                  shown, unit, limit, unit);
    return buf;
}

void CPerformancePage::DoDataExchange(DataExchange& dx) {
    const bool wasInUse = FatigueInputsEnabled();
    dx.Radio({IDC_FATIGUE_YES, IDC_FATIGUE_NO}, m_fatigue);
    dx.Text(IDC_AIR_TEMPERATURE, m_airTemperature);
    dx.Text(IDC_TIRE_PRESSURE, m_tirePressure);
    dx.Text(IDC_WHEEL_LOAD, m_wheelLoad);
    dx.Text(IDC_FATIGUE_DAMAGE, m_fatigueDamage);
    // Only an input in use is held to its range: with "No" chosen the field
    // is greyed and a stored 0 must not keep the user on the page. The
    // click that switches the answer is not held to it either; leaving is.
    if (wasInUse && FatigueInputsEnabled()) dx.MinMax(m_fatigueDamage, kMinFatigueDamage, kMaxFatigueDamage);
    dx.Text(IDC_VISCOSITY, m_viscosity);
    dx.Text(IDC_RUT_DEPTH, m_rutDepth);
    dx.Text(IDC_DESIGN_ESAL, m_designEsalText);
}

void CPerformancePage::EnableFatigueInputs() {
    for (int id : kFatigueInputs) Controls().Enable(id, FatigueInputsEnabled());
}

void CPerformancePage::OnInitPage() {
    PageModel::OnInitPage();
    ControlAccess& c = Controls();
    EnableFatigueInputs();
    const bool si = m_si == 1;
    for (int id : {IDC_LOAD_UNIT, IDC_PRESSURE_UNIT, IDC_TEMPERATURE_UNIT, IDC_RUT_UNIT, IDC_VISCOSITY_UNIT})
        c.SetText(id, UnitLabel(id, si));
    const bool overlay = m_mode == kOverlayDesign;
    for (int id :
         {IDC_QUESTION_LABEL, IDC_FATIGUE_YES, IDC_FATIGUE_NO, IDC_VISCOSITY_LABEL, IDC_VISCOSITY, IDC_VISCOSITY_UNIT})
        c.Show(id, !overlay);
    c.Show(IDC_DESIGN_ESAL, overlay);
    c.Show(IDC_ESAL_LABEL, overlay);
    if (overlay) {
        if (m_designEsal > 0)
            m_designEsalText.SetValue(m_designEsal);
        else
            m_designEsalText.Text().clear();
        UpdateData(false);
    }
}

void CPerformancePage::OnSetActive() {
    SetWizardButtons(zk::pages::kWizBack | zk::pages::kWizNext);
    PageModel::OnSetActive();
}

CPerformancePage::EsalCheck CPerformancePage::CheckDesignEsal() {
    if (m_mode != kOverlayDesign) return EsalCheck::Passed;
    if (!UpdateData(true)) return EsalCheck::ExchangeFailed;
    const float v = m_designEsalText.GetValue();
    // An overflowing entry ("1e39") is as unusable as a zero one.
    if (!(v > 0) || !std::isfinite(v)) return EsalCheck::Failed;
    m_designEsal = v;
    m_designEsalText.SetValue(v);
    Controls().SetText(IDC_DESIGN_ESAL, m_designEsalText.Text());
    return EsalCheck::Passed;
}

bool CPerformancePage::OnFieldLeft(int controlId) {
    if (controlId != IDC_DESIGN_ESAL) return true;
    switch (CheckDesignEsal()) {
        case EsalCheck::Passed:
            return true;
        case EsalCheck::ExchangeFailed:
            return false;  // the framework has said why
        case EsalCheck::Failed:
            break;
    }
    zk::MessageBox(kEsalMustBePositive, kInputErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
    return false;
}

void CPerformancePage::OnCommand(int controlId) {
    if (controlId != IDC_FATIGUE_YES && controlId != IDC_FATIGUE_NO) return;
    UpdateData(true);
    EnableFatigueInputs();
}

bool CPerformancePage::OnKillActive() {
    if (!UpdateData(true)) return false;
    zk::pages::FieldProblems problems;
    switch (CheckDesignEsal()) {
        case EsalCheck::Passed:
            break;
        case EsalCheck::ExchangeFailed:
            return false;
        case EsalCheck::Failed:
            problems.push_back({IDC_DESIGN_ESAL, kInvalidEsal});
            break;
    }
    if (!(m_wheelLoad > 0)) problems.push_back({IDC_WHEEL_LOAD, kInvalidWheelLoad});
    if (!(m_tirePressure > 0)) problems.push_back({IDC_TIRE_PRESSURE, kInvalidTirePressure});
    if (m_wheelLoad > 0 && m_tirePressure > 0) {
        const double radius = zk::pages::ContactRadius(m_wheelLoad, m_tirePressure, m_si == 1);
        if (!(radius <= zk::pages::MaxLoadRadius(m_si == 1)))
            problems.push_back({IDC_WHEEL_LOAD, ContactRadiusMessage(radius, m_si == 1)});
    }
    if (m_mode == kOverlayDesign || FatigueInputsEnabled()) {
        if (!(m_rutDepth > 0)) problems.push_back({IDC_RUT_DEPTH, kInvalidRutDepth});
        // The overlay design edits its viscosity on the material page.
        if (m_mode != kOverlayDesign && !(m_viscosity > 0)) problems.push_back({IDC_VISCOSITY, kInvalidViscosity});
    }
    if (!problems.empty()) return Refuse(problems);
    return PageModel::OnKillActive();
}
