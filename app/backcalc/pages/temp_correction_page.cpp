#include "app/backcalc/pages/temp_correction_page.h"

#include "app/backcalc/pages/page_common.h"

using zk::help::MakeHelpId;
using zk::pages::DataExchange;

const int CMoreTempDlg::kParameterIds[kParameters] = {1323, 1324, 1325, 1326, 1327, 1328, 1329, 1330, 1332, 1333, 1334};

namespace {
constexpr zk::help::IdPair Pair(int dialog, int control) {
    return {static_cast<std::uint32_t>(control), MakeHelpId(dialog, control)};
}
constexpr int kMore = CMoreTempDlg::kDialogId;
const zk::help::IdPair kMoreHelpTable[] = {
    Pair(kMore, CMoreTempDlg::IDC_CROSSING_TIME),
    Pair(kMore, 1323),
    Pair(kMore, 1324),
    Pair(kMore, 1325),
    Pair(kMore, 1326),
    Pair(kMore, 1327),
    Pair(kMore, 1328),
    Pair(kMore, 1329),
    Pair(kMore, 1330),
    Pair(kMore, 1332),
    Pair(kMore, 1333),
    Pair(kMore, 1334),
    {0, 0},
};
constexpr int kTemp = CTempCorrectionPg::kDialogId;
const zk::help::IdPair kTempHelpTable[] = {
    Pair(kTemp, CTempCorrectionPg::IDC_STATISTICAL),
    Pair(kTemp, CTempCorrectionPg::IDC_THERMODYNAMIC),
    Pair(kTemp, CTempCorrectionPg::IDC_MAX_TEMPERATURE),
    Pair(kTemp, CTempCorrectionPg::IDC_MIN_TEMPERATURE),
    Pair(kTemp, CTempCorrectionPg::IDC_TIME_OF_MAX),
    Pair(kTemp, CTempCorrectionPg::IDC_TIME_OF_MIN),
    Pair(kTemp, CTempCorrectionPg::IDC_MORE),
    {0, 0},
};
}  // namespace

// --- More temperature correction parameters ---

const zk::help::IdPair* CMoreTempDlg::HelpTable() const { return kMoreHelpTable; }

std::string CMoreTempDlg::UnitLabel(int controlId, bool si) {
    switch (controlId) {
        case IDC_DIFF_UNIT_MAX:
        case IDC_DIFF_UNIT_MIN:
            return si ? "(C)" : "(F)";
        case IDC_DEPTH_UNIT:
            return si ? "(m)" : "(ft)";
        case IDC_CONDUCTIVITY_UNIT:
            return si ? "(W/m^2*C)" : "(Btu/hr*ft^2*F)";
        case IDC_DIFFUSIVITY_UNIT:
            return si ? "(m^2/hr)" : "(ft^2/hr)";
        default:
            return std::string();
    }
}

void CMoreTempDlg::GetParameters(const CMoreTemperatureData& d, float (&p)[kParameters]) {
    const float v[kParameters] = {
        d.m_diffusivity,  d.m_zenithAngle,         d.m_transmission,         d.m_absorptivity, d.m_emissivity,
        d.m_conductivity, d.m_surfaceHeatTransfer, d.m_atmosphericRadiation, d.m_depthX,       d.m_diffAtMax,
        d.m_diffAtMin};
    for (int i = 0; i < kParameters; ++i) p[i] = v[i];
}

void CMoreTempDlg::SetParameters(CMoreTemperatureData& d, const float (&p)[kParameters]) {
    float* v[kParameters] = {
        &d.m_diffusivity,  &d.m_zenithAngle,         &d.m_transmission,         &d.m_absorptivity, &d.m_emissivity,
        &d.m_conductivity, &d.m_surfaceHeatTransfer, &d.m_atmosphericRadiation, &d.m_depthX,       &d.m_diffAtMax,
        &d.m_diffAtMin};
    for (int i = 0; i < kParameters; ++i) *v[i] = p[i];
}

void CMoreTempDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(IDC_CROSSING_TIME, m_crossingTime);
    zk::bk::MaxChars(dx, m_crossingTime, kMaxTimeChars);
    for (int i = 0; i < kParameters; ++i) dx.Text(kParameterIds[i], m_parameter[i]);
}

void CMoreTempDlg::OnInitPage() {
    if (m_pMore) {
        m_crossingTime = m_pMore->m_crossingTime.GetText();
        GetParameters(*m_pMore, m_parameter);
    }
    PageModel::OnInitPage();
    const bool si = (m_flags & 4u) != 0;
    for (int id : {IDC_DIFF_UNIT_MAX, IDC_DIFF_UNIT_MIN, IDC_DEPTH_UNIT, IDC_CONDUCTIVITY_UNIT, IDC_DIFFUSIVITY_UNIT})
        Controls().SetText(id, UnitLabel(id, si));
}

bool CMoreTempDlg::OnKillActive() { return UpdateData(true); }

void CMoreTempDlg::OnOK() {
    if (!m_pMore) return;
    m_pMore->m_crossingTime.SetText(m_crossingTime);
    SetParameters(*m_pMore, m_parameter);
}

// --- Temperature Correction ---

CTempCorrectionPg::CTempCorrectionPg() {
    m_minTemperature.SetFormat(kCellFormat);
    m_maxTemperature.SetFormat(kCellFormat);
}

const zk::help::IdPair* CTempCorrectionPg::HelpTable() const { return kTempHelpTable; }

void CTempCorrectionPg::DoDataExchange(DataExchange& dx) {
    dx.Radio({IDC_STATISTICAL, IDC_THERMODYNAMIC}, m_prediction);
    dx.Text(IDC_MIN_TEMPERATURE, m_minTemperature);
    dx.Text(IDC_MAX_TEMPERATURE, m_maxTemperature);
    std::string timeOfMin = m_timeOfMin.GetText();
    dx.Text(IDC_TIME_OF_MIN, timeOfMin);
    zk::bk::MaxChars(dx, timeOfMin, kMaxTimeChars);
    std::string timeOfMax = m_timeOfMax.GetText();
    dx.Text(IDC_TIME_OF_MAX, timeOfMax);
    zk::bk::MaxChars(dx, timeOfMax, kMaxTimeChars);
    if (dx.Storing()) {
        m_timeOfMin.SetText(timeOfMin);
        m_timeOfMax.SetText(timeOfMax);
    }
}

void CTempCorrectionPg::EnableThermodynamic() {
    const bool on = m_prediction == 1;
    for (int id : {IDC_MAX_TEMPERATURE, IDC_MIN_TEMPERATURE, IDC_TIME_OF_MAX, IDC_TIME_OF_MIN, IDC_MORE})
        Controls().Enable(id, on);
}

void CTempCorrectionPg::OnInitPage() {
    m_prediction = (m_flags & kThermodynamicFlag) ? 1 : 0;
    if (m_pTemperatureData) {
        const CTemperatureData& t = *m_pTemperatureData;
        m_minTemperature.SetValue(t.m_minAirTemperature);
        m_maxTemperature.SetValue(t.m_maxAirTemperature);
        m_timeOfMin = t.m_timeOfMin;
        m_timeOfMax = t.m_timeOfMax;
        m_more.CopyFrom(t.m_more);
        m_haveOriginal = true;
        m_originalMin = t.m_minAirTemperature;
        m_originalMax = t.m_maxAirTemperature;
        m_originalTimeOfMin = t.m_timeOfMin;
        m_originalTimeOfMax = t.m_timeOfMax;
        m_originalMore.CopyFrom(t.m_more);
    }
    PageModel::OnInitPage();
    EnableThermodynamic();
    const std::string unit = UnitLabel((m_flags & 4u) != 0);
    Controls().SetText(IDC_MAX_UNIT, unit);
    Controls().SetText(IDC_MIN_UNIT, unit);
}

void CTempCorrectionPg::OnSetActive() {
    const bool further = (m_flags & 0x30u) != 0;
    SetWizardButtons(zk::pages::kWizBack | (further ? zk::pages::kWizNext : zk::pages::kWizFinish));
    PageModel::OnSetActive();
}

void CTempCorrectionPg::Store() {
    if (m_prediction == 1)
        m_flags |= kThermodynamicFlag;
    else
        m_flags &= ~kThermodynamicFlag;
    if (!m_pTemperatureData) return;
    CTemperatureData& t = *m_pTemperatureData;
    // No range check; a number too large for a float keeps the old one.
    const float lo = m_minTemperature.GetValue(), hi = m_maxTemperature.GetValue();
    if (zk::bk::FiniteCellValue(lo)) t.m_minAirTemperature = lo;
    if (zk::bk::FiniteCellValue(hi)) t.m_maxAirTemperature = hi;
    t.m_timeOfMin = m_timeOfMin;
    t.m_timeOfMax = m_timeOfMax;
    t.m_more.CopyFrom(m_more);
}

bool CTempCorrectionPg::OnKillActive() {
    if (!UpdateData(true)) return false;
    // A wizard's Finish runs on the last page only: what this page holds is
    // stored on leaving it too (Cancel puts the document's data back).
    Store();
    return true;
}

void CTempCorrectionPg::OnOK() {
    if (HasControls() && !UpdateData(true)) return;
    Store();
}

void CTempCorrectionPg::OnCancel() {
    if (!m_haveOriginal || !m_pTemperatureData) return;
    CTemperatureData& t = *m_pTemperatureData;
    t.m_minAirTemperature = m_originalMin;
    t.m_maxAirTemperature = m_originalMax;
    t.m_timeOfMin = m_originalTimeOfMin;
    t.m_timeOfMax = m_originalTimeOfMax;
    t.m_more.CopyFrom(m_originalMore);
}

void CTempCorrectionPg::OnCommand(int controlId) {
    switch (controlId) {
        case IDC_STATISTICAL:
        case IDC_THERMODYNAMIC:
            m_prediction = controlId == IDC_THERMODYNAMIC ? 1 : 0;
            EnableThermodynamic();
            break;
        case IDC_MORE:
            if (m_runMoreDialog) {
                CMoreTempDlg dlg;
                dlg.m_pMore = &m_more;
                dlg.m_flags = m_flags;
                m_runMoreDialog(dlg);
            }
            break;
        default:
            break;
    }
}
