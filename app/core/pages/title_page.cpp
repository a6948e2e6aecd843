#include "app/core/pages/title_page.h"

#include "app/core/pages/number_format.h"

#include <algorithm>

using zk::help::MakeHelpId;
using zk::pages::FormatInt;
using zk::pages::ParseInteger;

namespace {
const zk::help::IdPair kHelpTable[] = {
    {CTitlePage::IDC_CONTROL_SECTION, MakeHelpId(CTitlePage::kDialogId, CTitlePage::IDC_CONTROL_SECTION)},
    {CTitlePage::IDC_DESCRIPTION, MakeHelpId(CTitlePage::kDialogId, CTitlePage::IDC_DESCRIPTION)},
    {CTitlePage::IDC_JOB_NO, MakeHelpId(CTitlePage::kDialogId, CTitlePage::IDC_JOB_NO)},
    {CTitlePage::IDC_LANE, MakeHelpId(CTitlePage::kDialogId, CTitlePage::IDC_LANE)},
    {CTitlePage::IDC_REGION, MakeHelpId(CTitlePage::kDialogId, CTitlePage::IDC_REGION)},
    {CTitlePage::IDC_ROUTE, MakeHelpId(CTitlePage::kDialogId, CTitlePage::IDC_ROUTE)},
    {CTitlePage::IDC_TRIAL_NO, MakeHelpId(CTitlePage::kDialogId, CTitlePage::IDC_TRIAL_NO)},
    {CTitlePage::IDC_NEW_DESIGN, MakeHelpId(CTitlePage::kDialogId, CTitlePage::IDC_NEW_DESIGN)},
    {CTitlePage::IDC_DORIVIZ_DESIGN, MakeHelpId(CTitlePage::kDialogId, CTitlePage::IDC_DORIVIZ_DESIGN)},
    {CTitlePage::IDC_LAYERS, MakeHelpId(CTitlePage::kLayersHelpDialogId, CTitlePage::IDC_LAYERS)},
    {0, 0},
};
}  // namespace

const zk::help::IdPair* CTitlePage::HelpTable() const { return kHelpTable; }

const std::vector<std::string>& CTitlePage::RegionEntries() {
    static const std::vector<std::string> entries = {"Haldrin", "Pellard", "Kirrow", "Dravel",
                                                     "Eskarn",  "Lorrim",  "Ambrel"};
    return entries;
}

std::vector<std::string> CTitlePage::SortedRegionEntries() {
    std::vector<std::string> sorted = RegionEntries();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

void CTitlePage::DoDataExchange(zk::pages::DataExchange& dx) {
    dx.Text(IDC_CONTROL_SECTION, m_controlSection);
    dx.Text(IDC_DESCRIPTION, m_description);
    dx.Text(IDC_JOB_NO, m_jobNo);
    dx.Text(IDC_LANE, m_lane);
    dx.Text(IDC_ROUTE, m_route);
    dx.Text(IDC_TRIAL_NO, m_trialNo);
    dx.Text(IDC_REGION, m_region);
    dx.Radio({IDC_NEW_DESIGN, IDC_DORIVIZ_DESIGN}, m_designType);
}

void CTitlePage::ShowLayerCount() { Controls().SetText(IDC_LAYERS, FormatInt("%d", m_layers)); }

void CTitlePage::OnInitPage() {
    PageModel::OnInitPage();
    zk::pages::ControlAccess& c = Controls();
    const bool layers = m_mode == kLayerCount;
    const bool design = m_mode == kDesignType;
    c.Show(IDC_LAYERS_LABEL, layers);
    c.Show(IDC_LAYERS, layers);
    c.Show(IDC_MAX_LAYERS, layers);
    if (layers) {
        ShowLayerCount();
        c.SetText(IDC_MAX_LAYERS, FormatInt("(Max. %d)", m_maxLayers));
    }
    c.Show(IDC_NEW_DESIGN, design);
    c.Show(IDC_DORIVIZ_DESIGN, design);
    UpdateData(false);
}

void CTitlePage::OnSetActive() {
    SetWizardButtons(zk::pages::kWizNext);
    PageModel::OnSetActive();
}

bool CTitlePage::OnFieldLeft(int controlId) {
    if (controlId != IDC_LAYERS || m_mode != kLayerCount) return true;
    long n = 0;
    const bool whole = ParseInteger(Controls().GetText(IDC_LAYERS), n);
    const bool taken = whole && n > 0 && n <= m_maxLayers;
    if (taken) m_layers = static_cast<int>(n);
    // An entry refused says why, as every count does, and the count held
    // comes back.
    ShowLayerCount();
    if (taken) return true;
    return Refuse(IDC_LAYERS, whole ? zk::pages::IntegerRangeMessage(1, m_maxLayers) : zk::pages::kEnterInteger);
}
