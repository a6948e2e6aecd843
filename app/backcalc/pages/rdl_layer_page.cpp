/*
 * Edits the layer table of a backcalculation through three stages: the controls, the page's text
 * and number members, and the working record m_material. FillGrid carries the record to the cell
 * texts, and UpdateData moves members to or from the controls. Names, thicknesses, Poisson's
 * ratios and the layer count enter the record as their field is left, while the improvement answer
 * and the variation wait in page members until the page is left. A new layer count resets the
 * record to defaults, so the grid is then filled again.
 */
#include "app/backcalc/pages/rdl_layer_page.h"

#include "app/backcalc/pages/page_common.h"
#include "app/core/pages/value_limits.h"
#include "platform/message.h"

#include <cstdio>

using zk::help::MakeHelpId;
using zk::pages::DataExchange;
using Page = CRdlLayerDataPg;

// The position in each array is the table row, and the ids do not ascend: 1259 is the thickness of
// row 1, 1205 that of row 4. Sorting them would tie cells to the wrong layers.
const int Page::kThicknessIds[kRows] = {1203, 1259, 1204, 1202, 1205};
const int Page::kPoissonIds[kRows] = {1211, 1212, 1213, 1214, 1215};
const int Page::kNameIds[kRows] = {1206, 1207, 1208, 1209, 1210};

namespace {
constexpr zk::help::IdPair Pair(int control) {
    return {static_cast<std::uint32_t>(control), MakeHelpId(Page::kDialogId, control)};
}
// The zero pair at the end marks the end of the table.
const zk::help::IdPair kHelpTable[] = {
    Pair(Page::IDC_LAYER_COUNT),
    Pair(Page::IDC_IMPROVE_YES),
    Pair(Page::IDC_IMPROVE_NO),
    Pair(Page::IDC_VARIATION),
    Pair(1203),
    Pair(1259),
    Pair(1204),
    Pair(1202),
    Pair(1205),
    Pair(1211),
    Pair(1212),
    Pair(1213),
    Pair(1214),
    Pair(1215),
    Pair(1206),
    Pair(1207),
    Pair(1208),
    Pair(1209),
    Pair(1210),
    {0, 0},
};
}  // namespace

CRdlLayerDataPg::CRdlLayerDataPg() {
    for (int r = 0; r < kRows; ++r) {
        m_thicknessText[r].SetFormat(kCellFormat);
        m_poissonText[r].SetFormat(kCellFormat);
    }
}

const zk::help::IdPair* CRdlLayerDataPg::HelpTable() const { return kHelpTable; }

std::string CRdlLayerDataPg::LayerCountMessage() {
    char text[96];
    std::snprintf(text, sizeof text, "Number of layers must be between %d and %d.", kMinLayers, kMaxLayers);
    return text;
}

std::string CRdlLayerDataPg::VariationMessage(bool si) {
    char text[128];
    if (si)
        std::snprintf(text, sizeof text, "Maximum thickness variation must be between %0.1f mm and %0.1f mm.",
                      static_cast<double>(kMinVariationMm), static_cast<double>(kMaxVariationMm));
    else
        std::snprintf(text, sizeof text, "Maximum thickness variation must be between %0.2f inches and %0.2f inches.",
                      static_cast<double>(kMinVariationIn), static_cast<double>(kMaxVariationIn));
    return text;
}

std::string CRdlLayerDataPg::UnitLabel(int controlId, bool si) {
    switch (controlId) {
        case IDC_THICKNESS_LABEL:
            return si ? "Thickness\n(mm)" : "Thickness\n(inches)";
        case IDC_VARIATION_UNIT:
            return si ? "(mm)" : "(inches)";
        default:
            return std::string();
    }
}

// A count outside the table is clamped before it is used as a row limit: -2 gives 0 and 9 gives 5,
// so loops and row tests stay inside the arrays.
int CRdlLayerDataPg::UsedLayers() const {
    const int n = m_material.m_layerCount;
    return n < 0 ? 0 : (n > kRows ? kRows : n);
}

// Cells travel as text and become numbers only in the checks that run when a cell is left. Since
// one exchange covers the whole page, leaving any single field reads all the others too.
void CRdlLayerDataPg::DoDataExchange(DataExchange& dx) {
    dx.Text(IDC_LAYER_COUNT, m_layerCount);
    dx.Radio({IDC_IMPROVE_YES, IDC_IMPROVE_NO}, m_improveAC);
    dx.Text(IDC_VARIATION, m_thicknessVariation);
    for (int r = 0; r < kRows; ++r) {
        dx.Text(kNameIds[r], m_nameText[r]);
        dx.Text(kThicknessIds[r], m_thicknessText[r]);
        dx.Text(kPoissonIds[r], m_poissonText[r]);
    }
}

// Changes the text members only; a caller that wants them on screen must follow with
// UpdateData(false). Rows beyond the layers in use are blanked, so texts from a larger layer count
// do not linger.
void CRdlLayerDataPg::FillGrid() {
    const int n = UsedLayers();
    for (int r = 0; r < kRows; ++r) {
        if (r < n) {
            m_nameText[r] = m_material.m_name[r];
            m_thicknessText[r].SetValue(m_material.m_thickness[r]);
            m_poissonText[r].SetValue(m_material.m_poisson[r]);
        } else {
            m_nameText[r].clear();
            m_thicknessText[r].Text().clear();
            m_poissonText[r].Text().clear();
        }
    }
    // The last layer is semi-infinite: it has no thickness.
    if (n > 0) m_thicknessText[n - 1].Text().clear();
}

// The radio index 0 means yes, so the variation and its unit can be used only when the thickness
// may be improved.
void CRdlLayerDataPg::EnableVariation() {
    const bool on = m_improveAC == 0;
    Controls().Enable(IDC_VARIATION, on);
    Controls().Enable(IDC_VARIATION_UNIT, on);
}

// The members are loaded from the record before the base class call, and the enabling comes after
// it because it depends on m_improveAC.
void CRdlLayerDataPg::OnInitPage() {
    m_improveAC = m_material.m_improveAC;
    m_thicknessVariation = m_material.m_thicknessVariation;
    m_layerCount = m_material.m_layerCount;
    FillGrid();
    PageModel::OnInitPage();
    EnableVariation();
    for (int id : {IDC_THICKNESS_LABEL, IDC_VARIATION_UNIT}) Controls().SetText(id, UnitLabel(id, SI()));
}

void CRdlLayerDataPg::OnSetActive() {
    SetWizardButtons(zk::pages::kWizBack | zk::pages::kWizNext);
    // The Seed Moduli page may have been shown since: the grid is taken
    // from the record again.
    FillGrid();
    PageModel::OnSetActive();
}

// Only the two values that wait in page members are copied here. The count and the table cells
// have already reached the record through their own checks.
bool CRdlLayerDataPg::OnKillActive() {
    if (!UpdateData(true)) return false;
    m_material.m_improveAC = m_improveAC;
    // A wizard's Finish runs on the last page only: the variation is kept in
    // the working copy now, or it would be lost.
    m_material.m_thicknessVariation = m_thicknessVariation;
    return true;
}

void CRdlLayerDataPg::OnOK() { m_material.m_thicknessVariation = m_thicknessVariation; }

// Sets the answer from the button's id without an exchange, so a half-typed entry in another field
// is not tested by a click on the radio buttons.
void CRdlLayerDataPg::OnCommand(int controlId) {
    if (controlId != IDC_IMPROVE_YES && controlId != IDC_IMPROVE_NO) return;
    m_improveAC = controlId == IDC_IMPROVE_YES ? 0 : 1;
    EnableVariation();
}

bool CRdlLayerDataPg::OnFieldLeft(int controlId) {
    if (controlId == IDC_LAYER_COUNT) return OnKillFocusLayerCount();
    if (controlId == IDC_VARIATION) return OnKillFocusVariation();
    int row = zk::bk::RowOf(kThicknessIds, kRows, controlId);
    if (row >= 0) return OnKillFocusThickness(row);
    row = zk::bk::RowOf(kPoissonIds, kRows, controlId);
    if (row >= 0) return OnKillFocusPoisson(row);
    row = zk::bk::RowOf(kNameIds, kRows, controlId);
    if (row >= 0) return OnKillFocusName(row);
    return true;
}

// The old count comes from the record because UpdateData(true) may overwrite m_layerCount. The
// range is tested before the reset warning, so an entry of 7 gets the error and no question.
// Cancelling the warning restores the old count and returns false.
bool CRdlLayerDataPg::OnKillFocusLayerCount() {
    const int old = m_material.m_layerCount;
    if (!UpdateData(true)) {
        m_layerCount = old;
        Controls().SetText(IDC_LAYER_COUNT, zk::pages::ShowInt(old));
        return false;
    }
    // An unchanged count must end here, or merely passing through the field would reset the
    // layers.
    if (m_layerCount == old) return true;
    bool accepted = true;
    if (m_layerCount < kMinLayers || m_layerCount > kMaxLayers) {
        zk::bk::InputError(LayerCountMessage());
        accepted = false;
    } else if ((m_flags & 1u) && zk::MessageBox(kResetWarning, zk::bk::kWarningTitle, zk::MsgButtons::OKCancel,
                                                zk::MsgIcon::Warning) != zk::MsgResult::OK) {
        accepted = false;
    }
    if (accepted) {
        // The new count goes in first, so the defaults are set on a record that already holds it.
        m_material.m_layerCount = m_layerCount;
        // The page's own answer and variation stay; they go into the
        // record when the page is left.
        m_material.SetDefaults(SI() ? 1 : 0);
    } else {
        m_layerCount = old;
    }
    // Needed on both outcomes: the rows show either the new defaults or the record as it was.
    FillGrid();
    UpdateData(false);
    EnableVariation();
    return accepted;
}

bool CRdlLayerDataPg::OnKillFocusVariation() {
    const float old = m_thicknessVariation;
    if (!UpdateData(true)) {
        m_thicknessVariation = old;
        Controls().SetText(IDC_VARIATION, zk::pages::ShowFloat(old));
        return false;
    }
    const float lo = SI() ? kMinVariationMm : kMinVariationIn;
    const float hi = SI() ? kMaxVariationMm : kMaxVariationIn;
    if (m_thicknessVariation >= lo && m_thicknessVariation <= hi) return true;
    zk::bk::InputError(VariationMessage(SI()));
    m_thicknessVariation = old;
    UpdateData(false);
    return false;
}

bool CRdlLayerDataPg::CheckPositiveCell(int row, const int* ids, CNumberText* cells, float* values, bool inUse,
                                        const char* message) {
    return zk::bk::CheckPositiveCell(*this, Controls(), row, ids, cells, values, inUse, message);
}

// With 4 layers, rows 0 to 2 are in use. Row 3, the last layer, is treated like an unused row: its
// stored thickness becomes 1 and its cell stays blank.
bool CRdlLayerDataPg::OnKillFocusThickness(int row) {
    if (row < 0 || row >= kRows) return true;
    // Every layer but the last has a thickness.
    const bool inUse = row < UsedLayers() - 1;
    return CheckPositiveCell(row, kThicknessIds, m_thicknessText, m_material.m_thickness, inUse,
                             kThicknessMustBePositive);
}

// Unlike the thickness, the ratio is needed for the last layer too, so the row test has no minus
// 1.
bool CRdlLayerDataPg::OnKillFocusPoisson(int row) {
    if (row < 0 || row >= kRows) return true;
    zk::bk::CellRule rule;
    rule.positiveMessage = kPoissonMustBePositive;
    rule.below = zk::pages::kPoissonLimit;
    rule.belowMessage = zk::pages::kPoissonBelowLimit;
    return zk::bk::CheckCell(*this, Controls(), row, kPoissonIds, m_poissonText, m_material.m_poisson,
                             row < UsedLayers(), rule);
}

// Any name that passes the exchange is taken. In a row beyond the layers in use, the typed text is
// dropped from both the record and the page.
bool CRdlLayerDataPg::OnKillFocusName(int row) {
    if (row < 0 || row >= kRows) return true;
    if (!UpdateData(true)) {
        m_nameText[row] = row < UsedLayers() ? m_material.m_name[row] : std::string();
        Controls().SetText(kNameIds[row], m_nameText[row]);
        return false;
    }
    if (row < UsedLayers()) {
        m_material.m_name[row] = m_nameText[row];
    } else {
        m_material.m_name[row].clear();
        m_nameText[row].clear();
    }
    UpdateData(false);
    return true;
}
