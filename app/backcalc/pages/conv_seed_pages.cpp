/*
 * Moves the convergence settings and the layer moduli between the controls and memory for two
 * wizard pages. The convergence page exchanges its own members directly and checks three of their
 * ranges. The seed page shows text cells filled from the material data that m_pMaterial points to,
 * a working copy shared with another page, so it rebuilds them each time it becomes active. An
 * edited modulus goes back through OnFieldLeft and CheckCell, one cell at a time, and not through
 * DoDataExchange.
 */
#include "app/backcalc/pages/conv_seed_pages.h"

#include "app/backcalc/pages/page_common.h"

using zk::help::MakeHelpId;
using zk::pages::DataExchange;

namespace {
// The help id combines dialog and control because control ids repeat between the dialogs: 1220 is
// the gradient interval on one page and the seed heading on the other.
constexpr zk::help::IdPair Pair(int dialog, int control) {
    return {static_cast<std::uint32_t>(control), MakeHelpId(dialog, control)};
}
constexpr int kConv = CConvCtrlPg::kDialogId;
const zk::help::IdPair kConvHelpTable[] = {
    Pair(kConv, CConvCtrlPg::IDC_GRADIENT_INTERVAL),   Pair(kConv, CConvCtrlPg::IDC_MAX_ITERATIONS),
    Pair(kConv, CConvCtrlPg::IDC_MODULUS_TOLERANCE),   Pair(kConv, CConvCtrlPg::IDC_RMS_TOLERANCE),
    Pair(kConv, CConvCtrlPg::IDC_DEFLECTION_DECIMALS), {0, 0},
};
constexpr int kSeed = CSeedPage::kDialogId;
// Repeats the ids of the four arrays in CSeedPage (names, seeds, minimums, maximums); a control
// renumbered there must be renumbered here as well. The {0, 0} pair ends the table.
const zk::help::IdPair kSeedHelpTable[] = {
    Pair(kSeed, 1206), Pair(kSeed, 1207), Pair(kSeed, 1208),
    Pair(kSeed, 1209), Pair(kSeed, 1210), Pair(kSeed, 1284),
    Pair(kSeed, 1285), Pair(kSeed, 1286), Pair(kSeed, 1287),
    Pair(kSeed, 1288), Pair(kSeed, 1289), Pair(kSeed, 1290),
    Pair(kSeed, 1291), Pair(kSeed, 1292), Pair(kSeed, 1293),
    Pair(kSeed, 1294), Pair(kSeed, 1295), Pair(kSeed, 1296),
    Pair(kSeed, 1297), Pair(kSeed, 1298), {0, 0},
};
}  // namespace

// --- Convergence Control ---

const zk::help::IdPair* CConvCtrlPg::HelpTable() const { return kConvHelpTable; }

// Each MinMax stands directly after the Text call of its field, so it judges the value that was
// just exchanged.
void CConvCtrlPg::DoDataExchange(DataExchange& dx) {
    dx.Text(IDC_GRADIENT_INTERVAL, m_gradientInterval);
    dx.Text(IDC_MAX_ITERATIONS, m_maxIterations);
    dx.Text(IDC_MODULUS_TOLERANCE, m_modulusTolerance);
    dx.MinMax(m_modulusTolerance, 0.0f, 1.0f);
    dx.Text(IDC_RMS_TOLERANCE, m_rmsTolerance);
    dx.MinMax(m_rmsTolerance, 0.0f, 1.0f);
    dx.Text(IDC_DEFLECTION_DECIMALS, m_deflectionDecimals);
    dx.MinMax(m_deflectionDecimals, 0, 5);
}

void CConvCtrlPg::OnSetActive() {
    // With bit 0x20 set another page follows and the button is Next; without it this page is the
    // last and shows Finish.
    SetWizardButtons(zk::pages::kWizBack | ((m_flags & 0x20u) ? zk::pages::kWizNext : zk::pages::kWizFinish));
    PageModel::OnSetActive();
}

// --- Seed Moduli ---

const int CSeedPage::kNameIds[kRows] = {1206, 1207, 1208, 1209, 1210};
const int CSeedPage::kSeedIds[kRows] = {1284, 1285, 1286, 1287, 1288};
const int CSeedPage::kMinimumIds[kRows] = {1289, 1290, 1291, 1292, 1293};
const int CSeedPage::kMaximumIds[kRows] = {1294, 1295, 1296, 1297, 1298};

// The formats must be in place before FillGrid calls SetValue, which turns the moduli into text.
CSeedPage::CSeedPage() {
    for (int r = 0; r < kRows; ++r) {
        m_seedText[r].SetFormat(kCellFormat);
        m_minimumText[r].SetFormat(kCellFormat);
        m_maximumText[r].SetFormat(kCellFormat);
    }
}

const zk::help::IdPair* CSeedPage::HelpTable() const { return kSeedHelpTable; }

std::string CSeedPage::UnitLabel(int controlId, bool si) {
    switch (controlId) {
        case IDC_SEED_LABEL:
            return si ? "Seed\nModulus\n(kPa)" : "Seed\nModulus\n(psi)";
        case IDC_MINIMUM_LABEL:
            return si ? "Minimum\nModulus\n(kPa)" : "Minimum\nModulus\n(psi)";
        case IDC_MAXIMUM_LABEL:
            return si ? "Maxmum\nModulus\n(kPa)" : "Maxmum\nModulus\n(psi)";
        default:
            return std::string();
    }
}

// Limits the layer count to the rows that exist, so FillGrid cannot index past the arrays; a
// missing material or a negative count gives 0 and the whole grid stays blank.
int CSeedPage::UsedLayers() const {
    if (!m_pMaterial) return 0;
    const int n = m_pMaterial->m_layerCount;
    return n < 0 ? 0 : (n > kRows ? kRows : n);
}

void CSeedPage::DoDataExchange(DataExchange& dx) {
    for (int r = 0; r < kRows; ++r) {
        dx.Text(kNameIds[r], m_nameText[r]);
        dx.Text(kSeedIds[r], m_seedText[r]);
        dx.Text(kMinimumIds[r], m_minimumText[r]);
        dx.Text(kMaximumIds[r], m_maximumText[r]);
    }
}

// Rows past the used layers are blanked and not skipped, since the layer count may have dropped
// since the last visit: going from 5 layers to 3 must empty rows 3 and 4.
void CSeedPage::FillGrid() {
    const int n = UsedLayers();
    for (int r = 0; r < kRows; ++r) {
        if (r < n) {
            m_nameText[r] = m_pMaterial->m_name[r];
            m_seedText[r].SetValue(m_pMaterial->m_seedModulus[r]);
            m_minimumText[r].SetValue(m_pMaterial->m_minModulus[r]);
            m_maximumText[r].SetValue(m_pMaterial->m_maxModulus[r]);
        } else {
            m_nameText[r].clear();
            m_seedText[r].Text().clear();
            m_minimumText[r].Text().clear();
            m_maximumText[r].Text().clear();
        }
    }
}

void CSeedPage::OnInitPage() {
    PageModel::OnInitPage();
    const bool si = (m_flags & 4u) != 0;
    for (int id : {IDC_SEED_LABEL, IDC_MINIMUM_LABEL, IDC_MAXIMUM_LABEL}) Controls().SetText(id, UnitLabel(id, si));
}

void CSeedPage::OnSetActive() {
    SetWizardButtons(zk::pages::kWizBack | zk::pages::kWizFinish);
    // The layer count and the names may have changed on Material Properties.
    FillGrid();
    // Sends the freshly filled texts to the controls, so it has to come after FillGrid.
    UpdateData(false);
    PageModel::OnSetActive();
}

// Looks the control up in the three modulus columns in turn; RowOf gives a negative row when the
// id is not in a column. Name cells, other controls and a page without material are let go
// unchecked. Each column passes its own text cells, material array and message, and these must
// belong together.
bool CSeedPage::OnFieldLeft(int controlId) {
    int row = zk::bk::RowOf(kSeedIds, kRows, controlId);
    if (row >= 0 && m_pMaterial)
        return CheckCell(row, kSeedIds, m_seedText, m_pMaterial->m_seedModulus, kSeedMustBePositive);
    row = zk::bk::RowOf(kMinimumIds, kRows, controlId);
    if (row >= 0 && m_pMaterial)
        return CheckCell(row, kMinimumIds, m_minimumText, m_pMaterial->m_minModulus, kMinimumMustBePositive);
    row = zk::bk::RowOf(kMaximumIds, kRows, controlId);
    if (row >= 0 && m_pMaterial)
        return CheckCell(row, kMaximumIds, m_maximumText, m_pMaterial->m_maxModulus, kMaximumMustBePositive);
    return true;
}

// Tells CheckPositiveCell whether the row belongs to a used layer: with 3 layers, rows 0 to 2 do
// and rows 3 and 4 do not.
bool CSeedPage::CheckCell(int row, const int* ids, CNumberText* cells, float* values, const char* message) {
    if (row < 0 || row >= kRows) return true;
    return zk::bk::CheckPositiveCell(*this, Controls(), row, ids, cells, values, row < UsedLayers(), message);
}
