/*
 * Wizard page for the type, sensor count and plate radius of an FWD. OnSetActive loads count and
 * radius from the sensor page, and OnKillActive writes them back once they pass their checks. In
 * between, OnFieldLeft checks a field as the focus leaves it and restores the former value when it
 * is refused. The type list is read from the profile, and again after a new type is registered;
 * m_typeSelection is an index into it.
 */
#include "app/backcalc/pages/fwd_config_page.h"

#include "app/backcalc/imports/fwd_type_registry.h"
#include "app/core/logic/zelk_profile.h"
#include "app/core/model/sensor_data.h"
#include "app/core/pages/value_limits.h"
#include "platform/message.h"

#include <cctype>
#include <cstdio>

using zk::help::MakeHelpId;

namespace {
const zk::help::IdPair kHelpTable[] = {
    {CFWDConfgPg::IDC_TYPE, MakeHelpId(CFWDConfgPg::kDialogId, CFWDConfgPg::IDC_TYPE)},
    {CFWDConfgPg::IDC_SENSOR_COUNT, MakeHelpId(CFWDConfgPg::kDialogId, CFWDConfgPg::IDC_SENSOR_COUNT)},
    {CFWDConfgPg::IDC_PLATE_RADIUS, MakeHelpId(CFWDConfgPg::kDialogId, CFWDConfgPg::IDC_PLATE_RADIUS)},
    {CFWDConfgPg::IDC_NEW_TYPE, MakeHelpId(CFWDConfgPg::kDialogId, CFWDConfgPg::IDC_NEW_TYPE)},
    {0, 0},
};

// The casts matter because tolower is undefined for negative char values. An empty prefix matches
// any string.
bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    if (prefix.size() > s.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}
}  // namespace

const zk::help::IdPair* CFWDConfgPg::HelpTable() const { return kHelpTable; }

std::string CFWDConfgPg::SensorCountMessage() {
    return "The number of sensors must be between " + std::to_string(kMinSensors) + " and " +
           std::to_string(kMaxSensors) + ".";
}

std::string CFWDConfgPg::PlateRadiusProblem(float radius, bool si) {
    // The namespace must be spelled out: the bare name would find this member and call itself.
    return zk::pages::PlateRadiusProblem(radius, si);
}

// The first match in list order wins, so "type 1" picks "Type 10" if that stands before "Type 1".
// Empty text picks the first entry, and an empty list gives -1.
int CFWDConfgPg::FindTypePrefix(const std::vector<std::string>& list, const std::string& text) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (StartsWithNoCase(list[i], text)) return static_cast<int>(i);
    return -1;
}

void CFWDConfgPg::FillTypeList() {
    m_typeList.clear();
    if (m_env.profile) {
        const int n = m_env.profile->GetNoOfFWD();
        for (int i = 0; i < n; ++i) m_typeList.push_back(m_env.profile->GetFWDType(i));
    }
    // Searched again after each refill, because an old index could point at another entry or past
    // the end. Without a profile the list is empty and the selection is -1.
    m_typeSelection = FindTypePrefix(m_typeList, m_fwdType);
    if (m_showTypeList) m_showTypeList(m_typeList);
}

void CFWDConfgPg::DoDataExchange(zk::pages::DataExchange& dx) {
    // Showing goes through a local string, so m_fwdType keeps its text even when no listed type
    // matches it.
    if (dx.Saving()) {
        dx.Text(IDC_TYPE, m_fwdType);
    } else {
        // A drop-down list shows the entry its search selected, or nothing.
        std::string shown = m_typeSelection >= 0 ? m_typeList[m_typeSelection] : std::string();
        dx.Text(IDC_TYPE, shown);
    }
    dx.Text(IDC_SENSOR_COUNT, m_sensorCount);
    dx.Text(IDC_PLATE_RADIUS, m_plateRadius);
}

void CFWDConfgPg::OnInitPage() {
    // Filled first, since DoDataExchange looks up the shown type through m_typeSelection.
    FillTypeList();
    PageModel::OnInitPage();
    // Bit 4 of m_flags selects SI units, here and in the radius check.
    Controls().SetText(IDC_RADIUS_UNIT, (m_flags & 4u) ? "mm" : "inches");
    if (m_readOnly) Controls().Enable(IDC_SENSOR_COUNT, false);
}

void CFWDConfgPg::OnSetActive() {
    SetWizardButtons(zk::pages::kWizBack | zk::pages::kWizNext);
    // Count and radius are fetched on every activation, so changes made on the sensor page
    // meanwhile show up here. The fixed values serve when no sensor page is attached.
    if (m_sensorPage) {
        m_sensorCount = m_sensorPage->GetSensorCount();
        m_plateRadius = m_sensorPage->m_plateRadius;
    } else {
        m_sensorCount = 7;
        m_plateRadius = 5.91f;
    }
    UpdateData(false);
}

bool CFWDConfgPg::OnKillActive() {
    // The count and the radius are checked here too: they must never reach
    // the working copy out of range, whatever order the focus and the
    // buttons came in.
    if (!RecheckField(IDC_SENSOR_COUNT)) return false;
    if (!RecheckField(IDC_PLATE_RADIUS)) return false;
    if (!UpdateData(true)) return false;
    // Reached only after both rechecks and the transfer succeed, so a refused value leaves the
    // sensor page's count and radius both unchanged.
    if (m_sensorPage) {
        m_sensorPage->SetSensorCount(m_sensorCount);
        m_sensorPage->m_plateRadius = m_plateRadius;
    }
    return true;
}

bool CFWDConfgPg::OnFieldLeft(int controlId) {
    if (controlId == IDC_PLATE_RADIUS) {
        // Kept before UpdateData(true), which overwrites the member with the typed value. After a
        // refusal the old value goes back into the member first, then to the control.
        const float previous = m_plateRadius;
        if (!UpdateData(true)) return false;
        const std::string problem = PlateRadiusProblem(m_plateRadius, (m_flags & 4u) != 0);
        if (problem.empty()) return true;
        zk::MessageBox(problem, kInputErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        m_plateRadius = previous;
        UpdateData(false);
        return false;
    }
    // Other controls have no range to check, so the focus may leave them freely.
    if (controlId != IDC_SENSOR_COUNT) return true;
    const int previous = m_sensorCount;
    if (!UpdateData(true)) return false;
    if (m_sensorCount < kMinSensors || m_sensorCount > kMaxSensors) {
        zk::MessageBox(SensorCountMessage(), kInputErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        m_sensorCount = previous;
        UpdateData(false);
        return false;
    }
    return true;
}

bool CFWDConfgPg::OnNewType(const std::string& dfnPath) {
    // A failed registration leaves the list and selection untouched.
    if (!zk::bk::fwd::RegisterFwdType(dfnPath, m_env)) return false;
    FillTypeList();
    // The page may be used without controls attached; then just the list and selection are
    // updated.
    if (HasControls()) UpdateData(false);
    return true;
}

void CFWDConfgPg::OnCommand(int controlId) {
    if (controlId != IDC_NEW_TYPE || !m_chooseDefinitionFile) return;
    const std::string path = m_chooseDefinitionFile();
    // An empty path means no file was chosen, and nothing is registered.
    if (!path.empty()) OnNewType(path);
}
