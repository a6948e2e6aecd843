/*
 * Runs the material table of a mechanistic design: the layers' names, thicknesses, moduli and
 * Poisson ratios, with the layer count and a viscosity. The record m_material holds the accepted
 * values and the cell texts are a view of it: FillTable copies record to cells, and the handlers
 * reached through OnFieldLeft read the page, check one field, then store it or bring the old value
 * back. The record row at index m_layerCount is the roadbed, whose thickness counts only over a
 * rigid bottom. The viscosity and the typed count have members of their own, taken from the record
 * in OnInitPage.
 */
#include "app/design/pages/doriviz_material_page.h"

#include "app/core/pages/value_limits.h"
#include "platform/message.h"

#include <cmath>
#include <cstdio>

using zk::help::MakeHelpId;
using zk::pages::DataExchange;

using Page = CDorivizMaterialPage;

// Entry r of each table is the control of table row r. The ids do not follow the row order (the
// thickness cells start 1203, 1259, 1204), so a row is found by looking its id up, not by
// subtracting a base.
const int Page::kNameIds[kRows] = {1206, 1207, 1208, 1209, 1210, 1216};
const int Page::kThicknessIds[kRows] = {1203, 1259, 1204, 1202, 1205, 1217};
const int Page::kModulusIds[kRows] = {1289, 1290, 1291, 1292, 1293, 1294};
const int Page::kPoissonIds[kRows] = {1211, 1212, 1213, 1214, 1215, 1218};
const int Page::kRowLabelIds[kRows] = {1220, 1219, 1221, 1230, 1229, 1222};

namespace {

constexpr zk::help::IdPair Pair(int dialog, int control) {
    return {static_cast<std::uint32_t>(control), MakeHelpId(dialog, control)};
}

// The layer count and the first five rows share their help with the other
// material pages; the sixth row and the viscosity have this page's own.
const zk::help::IdPair kHelpTable[] = {
    Pair(Page::kLayerCountDialogId, Page::IDC_LAYER_COUNT),
    Pair(Page::kCellDialogId, 1206),
    Pair(Page::kCellDialogId, 1207),
    Pair(Page::kCellDialogId, 1208),
    Pair(Page::kCellDialogId, 1209),
    Pair(Page::kCellDialogId, 1210),
    Pair(Page::kCellDialogId, 1203),
    Pair(Page::kCellDialogId, 1259),
    Pair(Page::kCellDialogId, 1204),
    Pair(Page::kCellDialogId, 1202),
    Pair(Page::kCellDialogId, 1205),
    Pair(Page::kCellDialogId, 1211),
    Pair(Page::kCellDialogId, 1212),
    Pair(Page::kCellDialogId, 1213),
    Pair(Page::kCellDialogId, 1214),
    Pair(Page::kCellDialogId, 1215),
    Pair(Page::kDialogId, 1216),
    Pair(Page::kDialogId, 1289),
    Pair(Page::kDialogId, 1290),
    Pair(Page::kDialogId, 1291),
    Pair(Page::kDialogId, 1292),
    Pair(Page::kDialogId, 1293),
    Pair(Page::kDialogId, 1294),
    Pair(Page::kDialogId, 1217),
    Pair(Page::kDialogId, 1218),
    Pair(Page::kDialogId, Page::IDC_VISCOSITY),
    {0, 0},
};

// The -1 for an id that is not in the table lets OnFieldLeft try one column after another.
int RowOf(const int (&ids)[Page::kRows], int controlId) {
    for (int r = 0; r < Page::kRows; ++r)
        if (ids[r] == controlId) return r;
    return -1;
}

void InputError(const std::string& text) {
    zk::MessageBox(text, Page::kInputErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

}  // namespace

// All number cells share one format, because the handlers compare a cell's text with the stored
// value printed the same way to tell whether anything was typed.
CDorivizMaterialPage::CDorivizMaterialPage() {
    for (int r = 0; r < kRows; ++r) {
        m_thicknessText[r].SetFormat(kCellFormat);
        m_modulusText[r].SetFormat(kCellFormat);
        m_poissonText[r].SetFormat(kCellFormat);
    }
}

const zk::help::IdPair* CDorivizMaterialPage::HelpTable() const { return kHelpTable; }

std::string CDorivizMaterialPage::LayerCountMessage() {
    char text[96];
    std::snprintf(text, sizeof text, "Number of layers must be between %d and %d.", kMinLayers, kMaxLayers);
    return text;
}

std::string CDorivizMaterialPage::RoadbedThicknessMessage() const {
    const int n = m_material.m_layerCount;
    // A count outside the record's rows gives an empty name, and the message then leaves out the
    // parentheses as well.
    const std::string name = n >= 0 && n < CGenericMaterialData::kMaxLayers ? m_material.m_name[n] : std::string();
    char text[160];
    // The name is cut to 40 bytes so that the text fits: 102 fixed characters, up to 11 for the
    // number, 3 for the parentheses and their space, 40 for the name and the final zero make 157
    // of 160.
    std::snprintf(text, sizeof text,
                  "With a rigid bottom, layer %d%s%.40s%s needs a thickness greater than 0.\n"
                  "Type it on the Material Properties page.",
                  n, name.empty() ? "" : " (", name.c_str(), name.empty() ? "" : ")");
    return text;
}

std::string CDorivizMaterialPage::UnitLabel(int controlId, bool si) {
    switch (controlId) {
        case IDC_THICKNESS_LABEL:
            return si ? "Thickness\n(mm)" : "Thickness\n(inches)";
        case IDC_MODULUS_LABEL:
            return si ? "Modulus\n(kpa)" : "Modulus\n(psi)";
        case IDC_VISCOSITY_UNIT:
            return si ? "(Pa*S)" : "(centistokes)";
        default:
            return std::string();
    }
}

std::string CDorivizMaterialPage::RowLabel(int row, bool overlay) {
    if (row < 0 || row >= kRows) return std::string();
    // Overlay rows are numbered from 0 and the rows of a new design from 1. The last row of a new
    // design would be layer 6, which gets no label.
    const int layer = overlay ? row : row + 1;
    return layer < kRows ? std::to_string(layer) : std::string();
}

void CDorivizMaterialPage::DoDataExchange(DataExchange& dx) {
    dx.Text(IDC_LAYER_COUNT, m_layerCount);
    dx.Text(IDC_VISCOSITY, m_viscosity);
    for (int r = 0; r < kRows; ++r) {
        dx.Text(kNameIds[r], m_nameText[r]);
        dx.Text(kThicknessIds[r], m_thicknessText[r]);
        dx.Text(kModulusIds[r], m_modulusText[r]);
        dx.Text(kPoissonIds[r], m_poissonText[r]);
    }
}

// Gives the record index behind a table row, or -1 when the row has nothing to show. The index
// equal to the layer count still passes, since that is the roadbed.
int CDorivizMaterialPage::StoredLayer(int row) const {
    if (row < 0 || row >= kRows) return -1;
    const int i = LayerOfRow(row);
    // i is at most 6, inside the record's seven rows, whatever the count.
    return (i >= 0 && i < CGenericMaterialData::kMaxLayers && i <= m_material.m_layerCount) ? i : -1;
}

void CDorivizMaterialPage::FillTable() {
    for (int r = 0; r < kRows; ++r) {
        const int i = StoredLayer(r);
        if (i >= 0) {
            m_nameText[r] = m_material.m_name[i];
            m_thicknessText[r].SetValue(m_material.m_thickness[i]);
            m_modulusText[r].SetValue(m_material.m_modulus[i]);
            m_poissonText[r].SetValue(m_material.m_poisson[i]);
        } else {
            m_nameText[r].clear();
            // Empties the text alone; the record is left as it is.
            m_thicknessText[r].Text().clear();
            m_modulusText[r].Text().clear();
            m_poissonText[r].Text().clear();
        }
    }
    // The roadbed has a thickness only over a rigid bottom, and only one
    // the engineer gave. A count the table cannot show (from an old file)
    // leaves no row to empty.
    const int roadbedRow = RoadbedRow();
    if (roadbedRow >= 0 && roadbedRow < kRows && !(RigidBottom() && m_roadbedThicknessGiven))
        m_thicknessText[roadbedRow].Text().clear();
    // The layer to be designed has no thickness until a design has run.
    if (!(m_docFlags & kFlagDesigned)) m_thicknessText[0].Text().clear();
}

void CDorivizMaterialPage::OnInitPage() {
    // The record's values go into the page's own members before the base class sets the page up.
    m_viscosity = m_material.m_viscosity;
    m_layerCount = m_material.m_layerCount;
    PageModel::OnInitPage();
    zk::pages::ControlAccess& c = Controls();
    for (int id : {IDC_THICKNESS_LABEL, IDC_MODULUS_LABEL, IDC_VISCOSITY_UNIT}) c.SetText(id, UnitLabel(id, SI()));
    c.SetText(IDC_VISCOSITY_LABEL, OverlayDesign() ? kOverlayViscosityLabel : kViscosityLabel);
}

void CDorivizMaterialPage::OnSetActive() {
    // The design choice belongs to the Job Title page and may have changed since the last visit,
    // so the row shift is taken again before the table and the labels are built.
    m_dorivizRows = OverlayDesign() ? 1 : 0;
    FillTable();
    zk::pages::ControlAccess& c = Controls();
    for (int r = 0; r < kRows; ++r) c.SetText(kRowLabelIds[r], RowLabel(r, m_dorivizRows == 1));
    // Next is offered when the Boundary page follows; otherwise this page ends the wizard with
    // Finish.
    if (HasSite())
        SetWizardButtons(zk::pages::kWizBack |
                         ((m_docFlags & kFlagBoundaryPage) ? zk::pages::kWizNext : zk::pages::kWizFinish));
    PageModel::OnSetActive();
    UpdateData(false);  // the refilled table, the first time too
    EnableRoadbedThickness();
}

// Has to run again whenever the layer count or the kind of bottom may have changed, since both
// decide which thickness cell is locked.
void CDorivizMaterialPage::EnableRoadbedThickness() {
    if (!HasControls()) return;
    const int roadbedRow = RoadbedRow();
    // Row 0's cell is read-only by itself.
    for (int r = 1; r < kRows; ++r) Controls().Enable(kThicknessIds[r], r != roadbedRow || RigidBottom());
}

bool CDorivizMaterialPage::ReadPage() { return UpdateData(true); }

bool CDorivizMaterialPage::OnKillActive() {
    if (!ReadPage()) return false;
    const int row = RoadbedRow();
    // Over a rigid bottom the roadbed's thickness is checked once more, and a refusal keeps the
    // page.
    if (RigidBottom() && row >= 1 && row < kRows) return RecheckField(kThicknessIds[row]);
    return true;
}

bool CDorivizMaterialPage::OnFieldLeft(int controlId) {
    if (controlId == IDC_LAYER_COUNT) return OnKillFocusLayerCount();
    if (controlId == IDC_VISCOSITY) return OnKillFocusViscosity();
    int row = RowOf(kNameIds, controlId);
    if (row >= 0) return OnKillFocusName(row);
    row = RowOf(kThicknessIds, controlId);
    // Row 0 matches no later table either, so leaving that cell ends in the plain true below.
    if (row >= 1) return OnKillFocusThickness(row);  // row 0 is read-only
    row = RowOf(kModulusIds, controlId);
    if (row >= 0) return OnKillFocusModulus(row);
    row = RowOf(kPoissonIds, controlId);
    if (row >= 0) return OnKillFocusPoisson(row);
    return true;
}

bool CDorivizMaterialPage::OnKillFocusLayerCount() {
    // The old count comes from the record, because ReadPage overwrites m_layerCount with what was
    // typed.
    const int old = m_material.m_layerCount;
    if (!ReadPage()) {
        // The framework has said why; the count the table shows comes back.
        m_layerCount = old;
        Controls().SetText(IDC_LAYER_COUNT, zk::pages::ShowInt(old));
        return false;
    }
    if (m_layerCount == old) return true;
    bool accepted = true;
    // The range is tested first, so a count that is refused anyway does not also bring up the
    // reset warning. That warning appears only for data confirmed before.
    if (m_layerCount < kMinLayers || m_layerCount > kMaxLayers) {
        InputError(LayerCountMessage());
        accepted = false;
    } else if ((m_docFlags & kFlagConfirmed) && zk::MessageBox(kResetWarning, kWarningTitle, zk::MsgButtons::OKCancel,
                                                               zk::MsgIcon::Warning) != zk::MsgResult::OK) {
        accepted = false;
    }
    if (accepted) {
        // SetDefaults is given just the units, so the new count must already be in the record. The
        // call replaces the layer values entered so far.
        m_material.m_layerCount = m_layerCount;
        m_material.SetDefaults(SI() ? 1 : 0);
        // Another layer is the roadbed now: its thickness is not given.
        m_roadbedThicknessGiven = false;
    } else {
        m_layerCount = old;
    }
    // Runs after a refusal too: the old count and the stored table are then written back to the
    // controls.
    FillTable();
    UpdateData(false);
    EnableRoadbedThickness();
    return accepted;
}

// What happens depends on where the layer lies. With a count of 3, a name typed for layer 2 is
// stored, layer 3 (the roadbed) gets its stored name back, and a name typed for layer 4 is wiped
// from both cell and record.
bool CDorivizMaterialPage::OnKillFocusName(int row) {
    if (row < 0 || row >= kRows) return true;
    const int i = LayerOfRow(row);
    const int n = m_material.m_layerCount;
    if (!ReadPage()) {
        m_nameText[row] = (i >= 0 && i <= n) ? m_material.m_name[i] : std::string();
        Controls().SetText(kNameIds[row], m_nameText[row]);
        return false;
    }
    if (i >= 0 && i < n) {
        m_material.m_name[i] = m_nameText[row];
    } else if (i == n) {
        // The roadbed's name is not edited here; leaving its cell keeps it.
        m_nameText[row] = m_material.m_name[i];
    } else {
        m_nameText[row].clear();
        if (i >= 0 && i < CGenericMaterialData::kMaxLayers) m_material.m_name[i].clear();
    }
    UpdateData(false);
    return true;
}

// Shared check for one cell of a number column: ids, cells and values are that column's controls,
// texts and record array. The row must be valid, as cells and ids are indexed before any test. A
// below of 0 or less means no upper limit; otherwise the limit itself is refused, so with 0.5 the
// entry 0.49 passes and 0.5 does not.
bool CDorivizMaterialPage::CheckPositiveCell(int row, const int* ids, CNumberText* cells, float* values, bool inUse,
                                             const char* message, float below, const char* belowMessage) {
    const int i = LayerOfRow(row);
    CNumberText& cell = cells[row];
    const int id = ids[row];
    if (i < 0 || i >= CGenericMaterialData::kMaxLayers) return true;
    if (!ReadPage()) {
        if (inUse)
            cell.SetValue(values[i]);
        else
            cell.Text().clear();
        Controls().SetText(id, cell.Text());
        return false;
    }
    bool accepted = true;
    if (inUse) {
        const float v = cell.GetValue();
        auto passes = [below](float x) { return x > 0 && std::isfinite(x) && (below <= 0 || x < below); };
        // The stored value is printed in the cell's format and compared as text. If 12.3456 is
        // shown as 12.35, leaving the cell untouched must not round the record to 12.35. A stored
        // value that fails the test gets no such pass and is reported even when untouched.
        CNumberText shown = cell;
        shown.SetValue(values[i]);
        if (shown.Text() == cell.Text() && passes(values[i])) {
            // left as shown: the value behind the text stays
        } else if (!(v > 0 && std::isfinite(v))) {
            // An overflowing entry ("1e39") is as unusable as a zero one.
            InputError(message);
            accepted = false;
        } else if (below > 0 && !(v < below)) {
            InputError(belowMessage);
            accepted = false;
        } else {
            values[i] = v;
        }
        // After a refusal this brings the stored value back; after an accepted entry it shows the
        // number in the cell's format.
        cell.SetValue(values[i]);
    } else {
        // A layer beyond the count holds 1 in the record whatever was typed, and its cell stays
        // empty.
        values[i] = 1.0f;
        cell.Text().clear();
    }
    UpdateData(false);
    return accepted;
}

bool CDorivizMaterialPage::OnKillFocusRoadbedThickness(int row) {
    const int i = LayerOfRow(row);
    CNumberText& cell = m_thicknessText[row];
    const int id = kThicknessIds[row];
    // Used on both ways out, so the cell ends up with the given thickness or empty, not with a
    // refused entry.
    auto showStored = [&] {
        if (RigidBottom() && m_roadbedThicknessGiven)
            cell.SetValue(m_material.m_thickness[i]);
        else
            cell.Text().clear();
    };
    if (!ReadPage()) {
        showStored();
        Controls().SetText(id, cell.Text());
        return false;
    }
    bool accepted = true;
    if (RigidBottom()) {
        CNumberText shown;
        shown.SetFormat(kCellFormat);
        if (m_roadbedThicknessGiven) shown.SetValue(m_material.m_thickness[i]);
        // With no thickness given, an empty cell matches the empty text and raises no message
        // here; DorivizDataSheet::CheckBeforeClosing asks for it before the sheet closes.
        if (cell.Text() != shown.Text()) {
            // Something was typed (a cell left as it was shown changes nothing).
            const float v = cell.GetValue();
            if (v > 0 && std::isfinite(v)) {
                m_material.m_thickness[i] = v;
                m_roadbedThicknessGiven = true;
            } else {
                InputError(kThicknessMustBePositive);
                accepted = false;
            }
        }
    }
    // On a half-space the roadbed has no thickness: whatever the record
    // holds stays and is not shown.
    showStored();
    UpdateData(false);
    if (!accepted) Controls().Focus(id);
    return accepted;
}

bool CDorivizMaterialPage::OnKillFocusThickness(int row) {
    if (row < 1 || row >= kRows) return true;  // row 0 is read-only
    if (row == RoadbedRow()) return OnKillFocusRoadbedThickness(row);
    // Strictly below the count, because the roadbed's thickness was handed to its own handler
    // above.
    const bool inUse = LayerOfRow(row) < m_material.m_layerCount;
    return CheckPositiveCell(row, kThicknessIds, m_thicknessText, m_material.m_thickness, inUse,
                             kThicknessMustBePositive);
}

bool CDorivizMaterialPage::OnKillFocusModulus(int row) {
    if (row < 0 || row >= kRows) return true;
    // The roadbed counts as in use here: with a count of 3, layer 3 needs a modulus although it
    // may have no thickness. The same holds for its Poisson ratio.
    const bool inUse = LayerOfRow(row) <= m_material.m_layerCount;
    return CheckPositiveCell(row, kModulusIds, m_modulusText, m_material.m_modulus, inUse, kModulusMustBePositive);
}

bool CDorivizMaterialPage::OnKillFocusPoisson(int row) {
    if (row < 0 || row >= kRows) return true;
    const bool inUse = LayerOfRow(row) <= m_material.m_layerCount;
    return CheckPositiveCell(row, kPoissonIds, m_poissonText, m_material.m_poisson, inUse, kPoissonMustBePositive,
                             zk::pages::kPoissonLimit, zk::pages::kPoissonBelowLimit);
}

bool CDorivizMaterialPage::OnKillFocusViscosity() {
    // Kept before ReadPage replaces the member, so both refusals below can restore it.
    const float old = m_viscosity;
    if (!ReadPage()) {
        m_viscosity = old;
        Controls().SetText(IDC_VISCOSITY, zk::pages::ShowFloat(old));
        return false;
    }
    // An accepted viscosity stays in the page's member; DorivizDataSheet::Store puts it into the
    // record.
    if (m_viscosity > 0) return true;
    InputError(kViscosityMustBePositive);
    m_viscosity = old;
    Controls().SetText(IDC_VISCOSITY, zk::pages::ShowFloat(old));
    return false;
}
