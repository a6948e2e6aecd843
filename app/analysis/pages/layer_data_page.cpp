/*
 * Edits a working copy of the layer stack: the layer count, each layer's type and, through
 * material pages built on demand, its properties. A typed count takes effect only through Change,
 * which asks first and then resets the stack to defaults, and until then the material pages stay
 * closed. A thickness changed in those pages raises two flags in the shared state, one to reset
 * the output sections and one to remind the user. Leaving the page checks the thicknesses,
 * refreshes the shared layer bottoms and may ask about a shallow stack or the pending reset.
 */
#include "app/analysis/pages/layer_data_page.h"

#include "app/core/pages/number_format.h"
#include "platform/message.h"

#include <algorithm>

using zk::help::IdPair;
using zk::help::MakeHelpId;
using zk::pages::DataExchange;
using zk::pages::FormatInt;

// Keeps a running sum: thicknesses 4, 8 and 20 give bottoms 4, 12 and 32. Entries past the layer
// count keep their former values, so readers have to stop at the count. A count of 0 is treated as
// one layer.
void CLayerSheetState::FillLayerBottoms(const CCorvexMaterialData& m) {
    const int n = std::clamp(m.m_layerCount, 1, static_cast<int>(CCorvexMaterialData::kMaxCorvexLayers));
    float depth = 0.0f;
    for (int i = 0; i < n; ++i) {
        depth += m.m_thickness[i];
        m_layerBottom[i] = depth;
    }
}

std::string CLayerDataPage::InvalidThicknessLine(int layerNumber) {
    return FormatInt("Invalid thickness at Layer %d.\n", layerNumber);
}

std::string CLayerDataPage::LayerLabel(int layerNumber) { return FormatInt("Layer  %d", layerNumber); }

std::string CLayerDataPage::TypeName(int type) {
    switch (type) {
        case CCorvexMaterialData::kLinear:
            return "Linear";
        case CCorvexMaterialData::kGranular:
            return "Granular";
        case CCorvexMaterialData::kCohesive:
            return "Cohesive";
        default:
            return std::string();
    }
}

std::vector<std::string> CLayerDataPage::LayerRow(const CCorvexMaterialData& m, int layer, bool si) {
    // Two empty cells, not an empty row, so the result has the same two columns as a real layer.
    if (layer < 0 || layer >= kMaxLayers) return {std::string(), std::string()};
    std::string text = LayerLabel(layer + 1) + ":     " + TypeName(m.m_materialType[layer]);
    if (m.m_materialType[layer] == CCorvexMaterialData::kGranular) {
        // Stored models count from 0 and the shown ones from 1: a granular second layer with model
        // 0 reads "Layer  2:     Granular 1". A model other than 0 or 1 gets no number.
        if (m.m_granularModel[layer] == 0) text += " 1";
        if (m.m_granularModel[layer] == 1) text += " 2";
    }
    return {text, zk::pages::FormatDouble(si ? "%1.0f" : "%1.1f", m.m_thickness[layer])};
}

const IdPair* CLayerDataPage::HelpTable() const {
    static const IdPair table[] = {
        {IDC_LAYERS, MakeHelpId(kDialogId, IDC_LAYERS)},
        {IDC_SPIN, MakeHelpId(kDialogId, IDC_SPIN)},
        {IDC_CHANGE, MakeHelpId(kDialogId, IDC_CHANGE)},
        {IDC_LAYER_LIST, MakeHelpId(kDialogId, IDC_LAYER_LIST)},
        {IDC_LINEAR, MakeHelpId(kDialogId, IDC_LINEAR)},
        {IDC_GRANULAR, MakeHelpId(kDialogId, IDC_GRANULAR)},
        {IDC_COHESIVE, MakeHelpId(kDialogId, IDC_COHESIVE)},
        {IDC_MATERIAL_PROPERTIES, MakeHelpId(kDialogId, IDC_MATERIAL_PROPERTIES)},
        {0, 0},
    };
    return table;
}

// Clamps without changing the stored count. Loops and index checks on this page go through it, so
// a count outside the range cannot lead past the layer arrays.
int CLayerDataPage::UsedLayers() const { return std::clamp(m_material.m_layerCount, kMinLayers, kMaxLayers); }

void CLayerDataPage::DoDataExchange(DataExchange& dx) {
    // The position of the button in this list is used directly as the material type, so the order
    // here and in the SetCheck loops has to match the type values.
    dx.Radio({IDC_LINEAR, IDC_GRANULAR, IDC_COHESIVE}, m_layerType);
    // The count indexes the six layer entries: it is held to 1..6 before
    // anything uses it.
    dx.Text(IDC_LAYERS, m_material.m_layerCount);
    dx.MinMax(m_material.m_layerCount, kMinLayers, kMaxLayers);
}

bool CLayerDataPage::ReadControls() {
    const int before = m_material.m_layerCount;
    if (UpdateData(true)) return true;
    // A count refused by the range test was taken over before the test
    // said no: the count held before comes back, in the edit too.
    m_material.m_layerCount = before;
    ShowCount();
    // The edit shows the held count again, so there is nothing left for Change to apply.
    EnableChange(false);
    return false;
}

void CLayerDataPage::ShowCount() { Controls().SetText(IDC_LAYERS, FormatInt("%d", m_material.m_layerCount)); }

void CLayerDataPage::EnableChange(bool enable) {
    // OnMaterialProperties refuses to open while this is set.
    m_changePending = enable;
    Controls().Enable(IDC_CHANGE, enable);
}

void CLayerDataPage::FillLayerList() {
    const int n = UsedLayers();
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < n; ++i) rows.push_back(LayerRow(m_material, i, IsSI()));
    // After going from 6 layers to 2 with the fifth selected (index 4), the selection falls back
    // to index 1.
    m_currentLayer = std::clamp(m_currentLayer, 0, n - 1);
    if (m_lists) {
        m_lists->SetRows(IDC_LAYER_LIST, rows);
        m_lists->SelectRow(IDC_LAYER_LIST, m_currentLayer);
    }
    // The type has to follow the selection, or the buttons would show one layer's type while
    // another is selected.
    m_layerType = m_material.m_materialType[m_currentLayer];
    if (HasControls()) {
        int i = 0;
        for (int id : {IDC_LINEAR, IDC_GRANULAR, IDC_COHESIVE}) Controls().SetCheck(id, i++ == m_layerType);
    }
}

void CLayerDataPage::OnInitPage() {
    m_currentLayer = 0;
    m_material.m_layerCount = UsedLayers();
    // Remembers the count the stack is set up for, which OnChange returns to when the user
    // cancels.
    m_appliedCount = m_material.m_layerCount;
    m_layerType = m_material.m_materialType[0];
    PageModel::OnInitPage();
    EnableChange(false);
    FillLayerList();
}

void CLayerDataPage::OnSetActive() {
    SetWizardButtons(zk::pages::kWizBack | zk::pages::kWizNext);
    PageModel::OnSetActive();
}

void CLayerDataPage::OnListSelection() {
    if (!m_lists) return;
    const int row = m_lists->SelectedRow(IDC_LAYER_LIST);
    if (row < 0 || row >= UsedLayers()) return;
    // Nothing has to be saved for the layer being left, because OnCommand stores a type as soon as
    // its button is clicked.
    m_currentLayer = row;
    m_layerType = m_material.m_materialType[row];
    int i = 0;
    for (int id : {IDC_LINEAR, IDC_GRANULAR, IDC_COHESIVE}) Controls().SetCheck(id, i++ == m_layerType);
}

void CLayerDataPage::OnCountEdited() { EnableChange(true); }

void CLayerDataPage::OnCommand(int controlId) {
    switch (controlId) {
        case IDC_CHANGE:
            OnChange();
            break;
        case IDC_MATERIAL_PROPERTIES:
            OnMaterialProperties();
            break;
        case IDC_LINEAR:
        case IDC_GRANULAR:
        case IDC_COHESIVE:
            // The read turns the clicked button into m_layerType. Only after that can the type be
            // stored in the selected layer and the list line rewritten.
            if (!ReadControls()) return;
            if (m_layerType >= 0 && m_layerType <= 2 && m_currentLayer < UsedLayers())
                m_material.m_materialType[m_currentLayer] = m_layerType;
            FillLayerList();
            break;
        default:
            break;
    }
}

void CLayerDataPage::OnChange() {
    if (!ReadControls()) return;
    const zk::MsgResult r =
        zk::MessageBox(kResetQuestion, kWarningTitle, zk::MsgButtons::OKCancel, zk::MsgIcon::Warning);
    if (r == zk::MsgResult::OK) {
        m_material.SetDefaults(IsSI() ? 1 : 0);
        m_appliedCount = m_material.m_layerCount;
        FillLayerList();
    } else {
        // ReadControls accepted the typed count, so it is already in the stack. With 3 applied and
        // 5 typed, Cancel has to put the 3 back here.
        m_material.m_layerCount = m_appliedCount;
        ShowCount();
        FillLayerList();
    }
    // Either way the edit shows the count the stack is set up for. Change
    // had the keys and is greyed now: they go back to the count.
    EnableChange(false);
    Controls().Focus(IDC_LAYERS);
}

// Builds one page per used layer, with page i for layer i. ApplyMaterialPages relies on that order
// when it writes the pages back.
std::vector<std::unique_ptr<CMaterialPage>> CLayerDataPage::CreateMaterialPages() const {
    std::vector<std::unique_ptr<CMaterialPage>> pages;
    const int n = UsedLayers();
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<CMaterialPage> page;
        switch (m_material.m_materialType[i]) {
            case CCorvexMaterialData::kGranular:
                page = std::make_unique<CGranularPage>();
                break;
            case CCorvexMaterialData::kCohesive:
                page = std::make_unique<CCohesivePage>();
                break;
            default:  // linear (a type the record does not know is edited as linear)
                // Only a first layer that is really linear gets CAsphalt1Page. A first layer of
                // unknown type falls through to CAsphaltPage like the deeper ones.
                if (i == 0 && m_material.m_materialType[0] == CCorvexMaterialData::kLinear)
                    page = std::make_unique<CAsphalt1Page>();
                else
                    page = std::make_unique<CAsphaltPage>();
                break;
        }
        page->m_flags = m_flags;
        page->m_layerNumber = i + 1;
        page->GetData(m_material, i);
        pages.push_back(std::move(page));
    }
    return pages;
}

void CLayerDataPage::ApplyMaterialPages(const std::vector<std::unique_ptr<CMaterialPage>>& pages) {
    // The smaller of the two counts, so neither the page list nor the stack is indexed past its
    // end.
    const int n = std::min(UsedLayers(), static_cast<int>(pages.size()));
    for (int i = 0; i < n; ++i) {
        // Has to come before PutData, which writes the page's values into the stack and would hide
        // the difference. One changed layer is enough to raise both flags.
        if (pages[i]->Thickness() != m_material.m_thickness[i])
            m_state->m_resetFlags |= CLayerSheetState::kResetSections | CLayerSheetState::kRemindSections;
        pages[i]->PutData(m_material, i);
    }
    FillLayerList();
}

void CLayerDataPage::OnMaterialProperties() {
    // Tested before ReadControls, because reading would take the typed count into the stack and
    // pages would be built for layers that Change has not set up.
    if (m_changePending) {
        zk::MessageBox(kCountNotApplied, kWarningTitle, zk::MsgButtons::OK, zk::MsgIcon::Warning);
        // The count typed waits for Change: the keys go there.
        Controls().Focus(IDC_CHANGE);
        return;
    }
    if (!ReadControls()) return;
    std::vector<std::unique_ptr<CMaterialPage>> pages = CreateMaterialPages();
    // Without a runner, or when it returns false, the pages are dropped and their values are not
    // written back to the stack.
    if (m_runMaterialSheet && m_runMaterialSheet(pages, m_currentLayer)) ApplyMaterialPages(pages);
}

bool CLayerDataPage::OnKillActive() {
    if (!ReadControls()) return false;
    const int n = UsedLayers();
    std::string text;
    // All bad layers are collected before the message is shown, so errors in layers 2 and 4 appear
    // together. The negated comparison also catches a value that is not a number.
    for (int i = 0; i < n; ++i)
        if (!(m_material.m_thickness[i] > 0.0f)) text += InvalidThicknessLine(i + 1);
    if (!text.empty()) {
        zk::MessageBox(text, kInputErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return false;
    }
    // Done after the thickness check, so no zero or negative thickness enters the sums. The last
    // used bottom is the total depth tested next.
    m_state->FillLayerBottoms(m_material);
    const float total = m_state->m_layerBottom[n - 1];
    // Both limits are the same depth, as 50 in. is 1270 mm. Layers of 4, 8 and 30 in. add up to 42
    // and bring the question. Yes keeps the user on this page.
    if (total < (IsSI() ? 1270.0f : 50.0f)) {
        if (zk::AskYesKeepsAsIs(IsSI() ? kShallowSI : kShallowEnglish, kWarningTitle, zk::MsgIcon::Warning) ==
            zk::MsgResult::Yes)
            return false;
    }
    const int both = CLayerSheetState::kResetSections | CLayerSheetState::kRemindSections;
    // Needs both bits: once the sections page has been initialised, the reset bit is gone and
    // there is nothing to remind of. A document whose flag 1 was not set when the sheet opened is
    // not asked at all.
    if ((m_flags & 1u) && (m_state->m_resetFlags & both) == both) {
        const zk::MsgResult r =
            zk::AskYesKeepsAsIs(kReenterSections, kReminderTitle, zk::MsgIcon::Question);
        // Cleared whatever the answer, so the question comes once per thickness change. After Yes
        // the user stays here, and the next attempt to leave is not stopped by it again.
        m_state->m_resetFlags &= ~CLayerSheetState::kRemindSections;
        if (r == zk::MsgResult::Yes) return false;
    }
    return PageModel::OnKillActive();
}
