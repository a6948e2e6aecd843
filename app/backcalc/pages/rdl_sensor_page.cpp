/*
 * Shows a window of seven rows onto the sensor arrays in m_sensorData, with m_top as the sensor in
 * the first row. FillGrid turns the record into cell texts and UpdateData(false) puts them on
 * screen, so scrolling, the default buttons and activation each end with that pair. Entries go the
 * other way when a cell is left, through CheckCell. SetScrollBar must run after the sensor count
 * changes, because the highest position used by OnScroll is set there.
 */
#include "app/backcalc/pages/rdl_sensor_page.h"

#include "app/backcalc/pages/page_common.h"
#include "platform/message.h"

using zk::help::MakeHelpId;
using zk::pages::DataExchange;
using Page = CRdlSensorPg;

// A row has the same index in all three arrays, and the ids are not in order: row 5 has weight
// 1240 and row 6 has 1239. Keep the order when editing.
const int Page::kNumberIds[kVisibleRows] = {1220, 1230, 1231, 1232, 1233, 1235, 1236};
const int Page::kLocationIds[kVisibleRows] = {1219, 1229, 1223, 1225, 1227, 1237, 1238};
const int Page::kWeightIds[kVisibleRows] = {1221, 1222, 1224, 1226, 1228, 1240, 1239};

namespace {
constexpr zk::help::IdPair Pair(int control) {
    return {static_cast<std::uint32_t>(control), MakeHelpId(Page::kDialogId, control)};
}
const zk::help::IdPair kHelpTable[] = {
    Pair(Page::IDC_SCROLL),
    Pair(1219),
    Pair(1229),
    Pair(1223),
    Pair(1225),
    Pair(1227),
    Pair(1237),
    Pair(1238),
    Pair(1221),
    Pair(1222),
    Pair(1224),
    Pair(1226),
    Pair(1228),
    Pair(1240),
    Pair(1239),
    Pair(Page::IDC_DEFAULT_WEIGHTS),
    Pair(Page::IDC_DEFAULT_LAYOUT1),
    Pair(Page::IDC_DEFAULT_LAYOUT2),
    {0, 0},
};
}  // namespace

CRdlSensorPg::CRdlSensorPg() {
    for (int r = 0; r < kVisibleRows; ++r) {
        m_numberText[r].SetFormat(kNumberFormat);
        m_locationText[r].SetFormat(kCellFormat);
        m_weightText[r].SetFormat(kCellFormat);
    }
}

const zk::help::IdPair* CRdlSensorPg::HelpTable() const { return kHelpTable; }

std::string CRdlSensorPg::UnitLabel(bool si) { return si ? "Sensor\nLocation\n(mm)" : "Sensor\nLocation\n(inches)"; }

// Keeps a count outside 0 to kMaxSensors from driving an index past the arrays; a negative count
// gives no rows.
int CRdlSensorPg::UsedSensors() const {
    const int m = m_sensorData.GetSensorCount();
    return m < 0 ? 0 : (m > CSensorData::kMaxSensors ? CSensorData::kMaxSensors : m);
}

void CRdlSensorPg::DoDataExchange(DataExchange& dx) {
    for (int r = 0; r < kVisibleRows; ++r) {
        dx.Text(kNumberIds[r], m_numberText[r]);
        dx.Text(kLocationIds[r], m_locationText[r]);
        dx.Text(kWeightIds[r], m_weightText[r]);
    }
}

// Row r shows sensor m_top + r, and sensors are numbered from 0. With 10 sensors and m_top 3, the
// last row shows sensor 9.
void CRdlSensorPg::FillGrid() {
    const int m = UsedSensors();
    for (int r = 0; r < kVisibleRows; ++r) {
        const int j = m_top + r;
        if (j < m) {
            m_numberText[r].Format(j);
            m_locationText[r].SetValue(m_sensorData.m_location[j]);
            m_weightText[r].SetValue(m_sensorData.m_weight[j]);
        } else {
            m_numberText[r].Text().clear();
            m_locationText[r].Text().clear();
            m_weightText[r].Text().clear();
        }
    }
}

// Ten sensors give a highest position of 3, so the last window ends on the last sensor; seven or
// fewer give 0. If the count falls from 10 to 8 while m_top is 3, m_top drops to 1. The hook is
// tested first because calling an empty std::function throws.
void CRdlSensorPg::SetScrollBar() {
    const int m = UsedSensors();
    m_scrollShown = m > kVisibleRows;
    m_scrollMax = m_scrollShown ? m - kVisibleRows : 0;
    if (m_top > m_scrollMax) m_top = m_scrollMax;
    if (HasControls()) Controls().Show(IDC_SCROLL, m_scrollShown);
    if (m_setScrollBar) m_setScrollBar(m_scrollShown, m_scrollMax, m_top);
}

// The rows are not filled here; OnSetActive does that.
void CRdlSensorPg::OnInitPage() {
    m_top = 0;
    PageModel::OnInitPage();
    Controls().SetText(IDC_LOCATION_LABEL, UnitLabel((m_flags & 4u) != 0));
}

void CRdlSensorPg::OnSetActive() {
    SetWizardButtons(zk::pages::kWizBack | zk::pages::kWizNext);
    // The FWD Config. page may have changed the sensor count.
    m_top = 0;
    SetScrollBar();
    FillGrid();
    UpdateData(false);
    PageModel::OnSetActive();
}

// The page codes jump straight to an end, since with seven rows visible only a few positions
// exist. The thumb position is taken as reported and clamped below with the others.
void CRdlSensorPg::OnScroll(ScrollCode code, int thumbPos) {
    switch (code) {
        case kLineUp:
            if (m_top > 0) --m_top;
            break;
        case kLineDown:
            if (m_top < m_scrollMax) ++m_top;
            break;
        case kPageUp:
            m_top = 0;
            break;
        case kPageDown:
            m_top = m_scrollMax;
            break;
        case kThumbTrack:
        case kThumbPosition:
            m_top = thumbPos;
            break;
        case kEndScroll:
            break;
    }
    if (m_top < 0) m_top = 0;
    if (m_top > m_scrollMax) m_top = m_scrollMax;
    if (m_setScrollBar) m_setScrollBar(m_scrollShown, m_scrollMax, m_top);
    // The texts must be rebuilt from the record, as each row now stands for a different sensor.
    FillGrid();
    UpdateData(false);
}

void CRdlSensorPg::OnCommand(int controlId) {
    const int docSI = (m_flags & 4u) ? 1 : 0;
    switch (controlId) {
        case IDC_DEFAULT_LAYOUT1:
        case IDC_DEFAULT_LAYOUT2:
            // A result other than 0 means the layout was not applied; the page then warns and
            // leaves the grid as it is.
            if (m_sensorData.SetDefaultLayout(controlId == IDC_DEFAULT_LAYOUT1 ? 1 : 2, docSI) != 0) {
                zk::MessageBox(kNotSevenSensors, zk::bk::kWarningTitle, zk::MsgButtons::OK, zk::MsgIcon::Warning);
                return;
            }
            break;
        case IDC_DEFAULT_WEIGHTS:
            m_sensorData.SetDefaultWeights();
            break;
        default:
            return;
    }
    FillGrid();
    UpdateData(false);
}

// The sensor number cells have no check, so leaving one is simply accepted.
bool CRdlSensorPg::OnFieldLeft(int controlId) {
    int row = zk::bk::RowOf(kLocationIds, kVisibleRows, controlId);
    if (row >= 0) return OnKillFocusLocation(row);
    row = zk::bk::RowOf(kWeightIds, kVisibleRows, controlId);
    if (row >= 0) return OnKillFocusWeight(row);
    return true;
}

std::string CRdlSensorPg::WeightMessage() {
    // The cast keeps the message at "100"; std::to_string of the float would give "100.000000".
    return "Sensor weight must be between 0 and " + std::to_string(static_cast<int>(kMaxWeight)) + ".";
}

// Two indexes are in play: `row` picks the control and its text, `j` the stored sensor. With m_top
// 2, leaving row 3 checks cells[3] against values[5].
bool CRdlSensorPg::CheckCell(int row, const int* ids, CNumberText* cells, float* values, bool weight) {
    if (row < 0 || row >= kVisibleRows) return true;
    const int j = m_top + row;
    const bool inUse = j < UsedSensors();
    CNumberText& cell = cells[row];
    if (!UpdateData(true)) {
        if (inUse)
            cell.SetValue(values[j]);
        else
            cell.Text().clear();
        Controls().SetText(ids[row], cell.Text());
        return false;
    }
    if (inUse) {
        // Any number is taken as a location; one too large for a float keeps
        // the old value. A weight is held to its range.
        const float v = cell.GetValue();
        // Weights of 0 and 100 pass, -1 and 101 are refused. A weight that is not finite skips the
        // message and gets its old value back below, as a location does.
        if (weight && zk::bk::FiniteCellValue(v) && !(v >= 0.0f && v <= kMaxWeight)) {
            zk::bk::InputError(WeightMessage());
            cell.SetValue(values[j]);
            UpdateData(false);
            return false;
        }
        if (zk::bk::FiniteCellValue(v)) values[j] = v;
        cell.SetValue(values[j]);
    } else {
        // A row without a sensor stores 1 and shows nothing; the bound keeps that write inside the
        // array.
        if (j < CSensorData::kMaxSensors) values[j] = 1.0f;
        cell.Text().clear();
    }
    UpdateData(false);
    return true;
}

bool CRdlSensorPg::OnKillFocusLocation(int row) {
    return CheckCell(row, kLocationIds, m_locationText, m_sensorData.m_location);
}

bool CRdlSensorPg::OnKillFocusWeight(int row) {
    return CheckCell(row, kWeightIds, m_weightText, m_sensorData.m_weight, true);
}
