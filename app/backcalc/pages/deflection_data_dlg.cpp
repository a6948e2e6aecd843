/*
 * Shows the readings of a station in a grid of seven sensor rows by four location columns that
 * scrolls over a larger set, and lets them be typed. In edit mode OnInitPage copies the readings
 * into flat buffers, leaving a field checks one cell and writes it to the buffers, and the scroll
 * handlers refill the cells from them. The station data changes only in OnKillActive, after every
 * check and question has passed; OnCancel just drops the buffers. In view-only mode the cells read
 * the station data directly. m_shown remembers the text last written to each number cell.
 */
#include "app/backcalc/pages/deflection_data_dlg.h"

#include "app/core/documents/rendal_doc_data.h"
#include "app/core/pages/field_messages.h"
#include "app/core/pages/number_format.h"
#include "platform/message.h"

#include <algorithm>

using zk::help::IdPair;
using zk::help::MakeHelpId;
using zk::pages::DataExchange;
using zk::pages::FormatInt;
using zk::pages::ScrollCode;

namespace {

// Indexed by column first and then row, the reverse of m_deflection. The ids are not in numeric
// order, so they have to be looked up: row 2 of column 1 is kCellIds[1][2], which is 1232.
constexpr int kCellIds[CDeflectionDataDlg::kColumns][CDeflectionDataDlg::kRows] = {
    {1220, 1219, 1221, 1230, 1229, 1222, 1231},
    {1223, 1224, 1232, 1225, 1226, 1233, 1227},
    {1228, 1235, 1237, 1240, 1236, 1238, 1239},
    {1234, 1241, 1242, 1243, 1244, 1245, 1246},
};
// Also out of numeric order: columns 1 to 3 are 1303, 1302 and 1301.
constexpr int kHeadingIds[CDeflectionDataDlg::kColumns] = {1300, 1303, 1302, 1301};
constexpr std::uint32_t kSIFlag = kFlagSI;
constexpr std::uint32_t kReadingsFlag = kFlagDeflectionData;

// True for an empty string too, as all_of holds for an empty range.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char ch) { return ch == ' ' || ch == '\t'; });
}

// A typed cell's number; an empty cell is no reading at all, not a zero.
float CellValue(const CNumberText& cell, float unset) { return IsBlank(cell.Text()) ? unset : cell.GetValue(); }

}  // namespace

// The SI and English limits describe about the same span: 500 mils are 12700 microns, 100000 lbs
// are about 444800 N, rounded up to 450000, and 180 F is about 82 C. Only the load excludes its
// lower limit, so a load of 0 is refused while a deflection of 0 is accepted.
CDeflectionDataDlg::ReadingRange CDeflectionDataDlg::RangeOf(Reading kind, bool si) {
    switch (kind) {
        case Reading::Deflection:
            return si ? ReadingRange{0.0f, true, 12700.0f, "microns"} : ReadingRange{0.0f, true, 500.0f, "mils"};
        case Reading::Load:
            return si ? ReadingRange{0.0f, false, 450000.0f, "N"} : ReadingRange{0.0f, false, 100000.0f, "lbs"};
        case Reading::Temperature:
            break;
    }
    return si ? ReadingRange{-40.0f, true, 82.0f, "C"} : ReadingRange{-40.0f, true, 180.0f, "F"};
}

// Returns an empty string for a reading inside its range, otherwise the full message.
// LeaveDeflectionCell and LeaveColumnCell use it through RefuseReading, and OnKillActive uses it
// directly, so typed and stored readings meet the same limits. A NaN fails both comparisons and is
// reported as out of range.
std::string CDeflectionDataDlg::ReadingProblem(Reading kind, float value, bool si, int location, int sensor) {
    const ReadingRange r = RangeOf(kind, si);
    const bool above = r.lowerIncluded ? value >= r.lower : value > r.lower;
    if (above && value <= r.upper) return std::string();
    // The limits in RangeOf are whole numbers, so the cast loses nothing; a fractional limit would
    // be shown cut off here.
    const std::string lower = FormatInt("%d", static_cast<int>(r.lower));
    const std::string upper = FormatInt("%d", static_cast<int>(r.upper));
    const std::string unit = r.unit;
    switch (kind) {
        case Reading::Deflection:
            return FormatInt("Location %d, ", location) + FormatInt("sensor %d: ", sensor) +
                   "the deflection must be between " + lower + " and " + upper + " " + unit + ".";
        case Reading::Load:
            return FormatInt("Location %d: ", location) + "the load must be greater than " + lower +
                   " and not greater than " + upper + " " + unit + ".";
        case Reading::Temperature:
            break;
    }
    return FormatInt("Location %d: ", location) + "the AC temperature must be between " + lower + " and " + upper +
           " " + unit + ".";
}

int CDeflectionDataDlg::CellId(int row, int column) {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return 0;
    return kCellIds[column][row];
}

int CDeflectionDataDlg::HeadingId(int column) { return column >= 0 && column < kColumns ? kHeadingIds[column] : 0; }

// Inverse of CellId. When the id is no deflection cell, row and column keep the values they came
// with.
bool CDeflectionDataDlg::FindCell(int id, int& row, int& column) {
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (kCellIds[c][r] == id) {
                row = r;
                column = c;
                return true;
            }
    return false;
}

// Gives every number cell its format and lower bound before any value is set. SetPrecision(2) is
// only the starting choice for the deflections.
CDeflectionDataDlg::CDeflectionDataDlg() {
    SetPrecision(2);
    for (int c = 0; c < kColumns; ++c) {
        m_load[c].SetFormat("%5.2f");
        m_load[c].SetFlags(CNumberText::kLowerBound);
        m_load[c].SetRange(0.0f, 0.0f);
        m_temperature[c].SetFormat("%5.2f");
        m_temperature[c].SetFlags(CNumberText::kLowerBound);
        m_temperature[c].SetRange(-500.0f, 0.0f);
    }
}

const IdPair* CDeflectionDataDlg::HelpTable() const {
    // Built once on first use and kept for the life of the program, so the pointer returned stays
    // valid.
    static const std::vector<IdPair> table = [] {
        std::vector<IdPair> t;
        for (int id : {IDC_STATION, IDC_DATA_SET_COUNT, IDC_TARGET_LOAD, IDC_START_MILE_POST, IDC_END_MILE_POST})
            t.push_back({static_cast<std::uint32_t>(id), MakeHelpId(kDialogId, id)});
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) {
                const int id = kCellIds[c][r];
                // Cell 1220 takes its help id from kCellDialogId, the other cells from this
                // dialog's own id.
                t.push_back({static_cast<std::uint32_t>(id), MakeHelpId(id == 1220 ? kCellDialogId : kDialogId, id)});
            }
        for (int c = 0; c < kColumns; ++c)
            for (int id : {LoadId(c), TemperatureId(c), TimeId(c)})
                t.push_back({static_cast<std::uint32_t>(id), MakeHelpId(kDialogId, id)});
        // Ends the table for readers that get only a pointer and no length, so it must stay last.
        t.push_back({0, 0});
        return t;
    }();
    return table.data();
}

// Takes 0 to 5 decimals; any other number gives an empty format, with which ShowDeflection leaves
// the cells blank. It does not redraw, so cells already filled keep their old text until the next
// FillGrid.
void CDeflectionDataDlg::SetPrecision(int decimals) {
    static const char* const kFormats[] = {"%0.0f", "%0.1f", "%0.2f", "%0.3f", "%0.4f", "%0.5f"};
    const std::string format = decimals >= 0 && decimals <= 5 ? kFormats[decimals] : "";
    for (auto& row : m_deflection)
        for (CNumberText& cell : row) {
            cell.SetFormat(format);
            cell.SetFlags(CNumberText::kLowerBound);
            cell.SetRange(0.0f, 0.0f);
        }
}

// Limited to kMaxSensors because that is the row length of m_bufDeflection; a larger count would
// run into the next data set's readings. Without station data it is 0.
int CDeflectionDataDlg::SensorCount() const {
    return m_stationData ? std::clamp(m_stationData->GetSensorCount(), 0, static_cast<int>(kMaxSensors)) : 0;
}

int CDeflectionDataDlg::StationCount() const {
    return m_stationData ? std::clamp(m_stationData->GetStationCount(), 0, static_cast<int>(kMaxStations)) : 0;
}

// The buffer is one flat array with kMaxSensors places per data set, used or not: sensor 3 of set
// 2 lies at 2 * kMaxSensors + 3. An index outside the buffer reads as not entered, so callers need
// not check first.
float CDeflectionDataDlg::BufferDeflection(int set, int sensor) const {
    if (set < 0 || set >= BufferSets() || sensor < 0 || sensor >= kMaxSensors) return kNoDeflection;
    return m_bufDeflection[static_cast<std::size_t>(set * kMaxSensors + sensor)];
}
float CDeflectionDataDlg::BufferLoad(int set) const {
    return set >= 0 && set < BufferSets() ? m_bufLoad[static_cast<std::size_t>(set)] : kNoLoad;
}
float CDeflectionDataDlg::BufferTemperature(int set) const {
    return set >= 0 && set < BufferSets() ? m_bufTemperature[static_cast<std::size_t>(set)] : kNoTemperature;
}
std::string CDeflectionDataDlg::BufferTime(int set) const {
    return set >= 0 && set < BufferSets() ? m_bufTime[static_cast<std::size_t>(set)] : std::string();
}

// Resets a set to the same unset values that OnInitPage starts with, so a set removed and later
// added again comes back empty.
void CDeflectionDataDlg::ClearBufferSet(int set) {
    if (set < 0 || set >= BufferSets()) return;
    for (int j = 0; j < kMaxSensors; ++j)
        m_bufDeflection[static_cast<std::size_t>(set * kMaxSensors + j)] = kNoDeflection;
    m_bufLoad[static_cast<std::size_t>(set)] = kNoLoad;
    m_bufTemperature[static_cast<std::size_t>(set)] = kNoTemperature;
    m_bufTime[static_cast<std::size_t>(set)].clear();
}

void CDeflectionDataDlg::FreeBuffers() {
    m_bufDeflection.clear();
    m_bufLoad.clear();
    m_bufTemperature.clear();
    m_bufTime.clear();
}

// Moves the visible cells only; the buffers are filled by the field-left handlers. The id table
// takes [c][r] and the cells take [r][c], so the indices must stay swapped.
void CDeflectionDataDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(IDC_DATA_SET_COUNT, m_dataSetCount);
    dx.Text(IDC_STATION, m_station);
    dx.Text(IDC_START_MILE_POST, m_startMilePost);
    dx.Text(IDC_END_MILE_POST, m_endMilePost);
    dx.Text(IDC_TARGET_LOAD, m_targetLoad);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) dx.Text(kCellIds[c][r], m_deflection[r][c]);
    for (int c = 0; c < kColumns; ++c) {
        dx.Text(LoadId(c), m_load[c]);
        dx.Text(TemperatureId(c), m_temperature[c]);
        dx.Text(TimeId(c), m_time[c]);
    }
}

// Starts from the first sensor and data set, builds the edit buffers, then sets up the controls
// and fills the cells. The buffers have to be ready before FillGrid and FillColumns read them.
void CDeflectionDataDlg::OnInitPage() {
    m_firstSensor = 0;
    m_firstDataSet = 0;
    const int m = SensorCount();
    const int n = StationCount();
    FreeBuffers();
    if (!IsViewOnly()) {
        // Ten data sets are typed here; a document that already holds more
        // readings keeps them all, so nothing is cut by OK.
        const int sets = std::max(static_cast<int>(kMaxDataSets), n);
        m_bufDeflection.assign(static_cast<std::size_t>(sets * kMaxSensors), kNoDeflection);
        m_bufLoad.assign(static_cast<std::size_t>(sets), kNoLoad);
        m_bufTemperature.assign(static_cast<std::size_t>(sets), kNoTemperature);
        m_bufTime.assign(static_cast<std::size_t>(sets), std::string());
        // Without the readings flag the buffers stay unset even if the station data counts
        // stations.
        if ((DocFlags() & kReadingsFlag) && n > 0) {
            const CStationData& s = *m_stationData;
            for (int d = 0; d < n; ++d) {
                for (int j = 0; j < m; ++j)
                    m_bufDeflection[static_cast<std::size_t>(d * kMaxSensors + j)] = s.GetDeflection(d, j);
                const auto i = static_cast<std::size_t>(d);
                // Loads, temperatures and times are separate vectors that may be shorter than the
                // station count; a place without a value stays unset.
                if (i < s.m_loads.size()) m_bufLoad[i] = s.m_loads[i];
                if (i < s.m_temperatures.size()) m_bufTemperature[i] = s.m_temperatures[i];
                if (i < s.m_testTimes.size()) m_bufTime[i] = s.m_testTimes[i].GetText();
            }
        }
    }
    m_dataSetCount = n;
    if (m_stationData) {
        m_station = m_stationData->m_station;
        m_startMilePost = m_stationData->m_startMilePost;
        m_endMilePost = m_stationData->m_endMilePost;
        m_targetLoad = m_stationData->m_normalLoad;
    }
    PageModel::OnInitPage();

    const bool edit = !IsViewOnly();
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) Controls().Enable(kCellIds[c][r], edit);
        Controls().Enable(LoadId(c), edit);
        Controls().Enable(TemperatureId(c), edit);
        Controls().Enable(TimeId(c), edit);
    }
    Controls().Enable(IDC_DATA_SET_COUNT, edit);

    // The highest first sensor that still fills all seven rows: 9 sensors give 2, so the last view
    // shows sensors 2 to 8. Up to 7 sensors fit without the bar.
    m_vMax = m >= 8 ? m - kRows : 0;
    Controls().Show(IDC_VSCROLL, m >= 8);
    if (m_bars) m_bars->SetScrollBar(IDC_VSCROLL, 0, 0, m_vMax);
    SetHorizontalBar();

    FillGrid();
    FillColumns();
    const bool si = (DocFlags() & kSIFlag) != 0;
    Controls().SetText(IDC_LOAD_LABEL, si ? kLoadLabelSI : kLoadLabelEnglish);
    Controls().SetText(IDC_TEMP_LABEL, si ? kTempLabelSI : kTempLabelEnglish);
}

// Returns to the first data set, since the old position may lie past the new end. Ten data sets
// give a highest position of 6, showing 6 to 9 in the four columns; up to 4 sets need no bar.
void CDeflectionDataDlg::SetHorizontalBar() {
    m_firstDataSet = 0;
    m_hMax = m_dataSetCount >= 5 ? m_dataSetCount - kColumns : 0;
    Controls().Show(IDC_HSCROLL, m_dataSetCount >= 5);
    if (m_bars) m_bars->SetScrollBar(IDC_HSCROLL, 0, 0, m_hMax);
}

// Records the text along with showing it. Untouched and RefuseReading rely on m_shown, so a number
// cell written past this function would be taken for edited or be restored to an old text.
void CDeflectionDataDlg::WriteCell(int id, const CNumberText& cell) {
    m_shown[id] = cell.Text();
    Controls().SetText(id, cell.Text());
}

// Tells a field merely passed through from one that was edited. The text is rounded: 12.3456 shown
// with two decimals is 12.35, and reading it back would replace the exact value and make
// SplitDeletions see a changed reading.
bool CDeflectionDataDlg::Untouched(int id, const CNumberText& cell) const {
    const auto shown = m_shown.find(id);
    return shown != m_shown.end() && shown->second == cell.Text();
}

void CDeflectionDataDlg::ShowDeflection(CNumberText& cell, float value) const {
    // Without a format the cells show nothing.
    if (cell.GetFormat().empty())
        cell.Text().clear();
    else
        cell.SetValue(value);
}

// Redraws the row labels and all 28 deflection cells for the current scroll position. Cells past
// the last sensor or data set are blanked, because they may still hold text from the previous
// position.
void CDeflectionDataDlg::FillGrid() {
    const int m = SensorCount();
    for (int r = 0; r < kRows; ++r) {
        const int j = m_firstSensor + r;
        Controls().SetText(RowLabelId(r), j < m ? FormatInt("%d", j) : std::string());
    }
    for (int c = 0; c < kColumns; ++c) {
        const int d = m_firstDataSet + c;
        for (int r = 0; r < kRows; ++r) {
            const int j = m_firstSensor + r;
            CNumberText& cell = m_deflection[r][c];
            if (d < m_dataSetCount && j < m) {
                // Typed readings are shown from the buffer, as the station data does not have them
                // until OnKillActive.
                const float v =
                    IsViewOnly() ? (m_stationData ? m_stationData->GetDeflection(d, j) : 0.0f) : BufferDeflection(d, j);
                ShowDeflection(cell, v);
            } else {
                cell.Text().clear();
            }
            WriteCell(kCellIds[c][r], cell);
        }
    }
}

// Fills headings, loads, temperatures and times, which depend on the data set only; that is why
// OnHScroll calls it and OnVScroll does not.
void CDeflectionDataDlg::FillColumns() {
    for (int c = 0; c < kColumns; ++c) {
        const int d = m_firstDataSet + c;
        Controls().SetText(kHeadingIds[c], FormatInt("Location %d", d));
        // Emptied first, so a column past the count, or one whose vector is too short, shows
        // blanks.
        m_load[c].Text().clear();
        m_temperature[c].Text().clear();
        m_time[c].clear();
        if (d < m_dataSetCount) {
            if (IsViewOnly()) {
                const auto i = static_cast<std::size_t>(d);
                if (m_stationData && i < m_stationData->m_loads.size()) m_load[c].SetValue(m_stationData->m_loads[i]);
                if (m_stationData && i < m_stationData->m_temperatures.size())
                    m_temperature[c].SetValue(m_stationData->m_temperatures[i]);
                if (m_stationData && i < m_stationData->m_testTimes.size())
                    m_time[c] = m_stationData->m_testTimes[i].GetText();
            } else {
                m_load[c].SetValue(BufferLoad(d));
                m_temperature[c].SetValue(BufferTemperature(d));
                m_time[c] = BufferTime(d);
            }
        }
        WriteCell(LoadId(c), m_load[c]);
        WriteCell(TemperatureId(c), m_temperature[c]);
        Controls().SetText(TimeId(c), m_time[c]);
    }
}

// A page step goes straight to the top or the end. Codes not listed return before the position or
// the grid is touched.
void CDeflectionDataDlg::OnVScroll(ScrollCode code, int position) {
    int pos = m_firstSensor;
    switch (code) {
        case ScrollCode::LineUp:
            pos = std::max(0, pos - 1);
            break;
        case ScrollCode::LineDown:
            pos = std::min(m_vMax, pos + 1);
            break;
        case ScrollCode::PageUp:
            pos = 0;
            break;
        case ScrollCode::PageDown:
            pos = m_vMax;
            break;
        case ScrollCode::ThumbPosition:
        case ScrollCode::ThumbTrack:
            pos = std::clamp(position, 0, m_vMax);
            break;
        default:
            return;
    }
    m_firstSensor = pos;
    if (m_bars) m_bars->SetScrollBar(IDC_VSCROLL, pos, 0, m_vMax);
    FillGrid();
}

// Moves by up to one view of four columns per page step and stops at the ends.
void CDeflectionDataDlg::OnHScroll(ScrollCode code, int position) {
    int pos = m_firstDataSet;
    switch (code) {
        case ScrollCode::LineUp:
            pos = std::max(0, pos - 1);
            break;
        case ScrollCode::LineDown:
            pos = std::min(m_hMax, pos + 1);
            break;
        case ScrollCode::PageUp:
            // From position 6 a page up gives 2, and from 2 it gives 0; position 4 gives 0 by
            // either branch.
            pos = pos < 5 ? 0 : pos - kColumns;
            break;
        case ScrollCode::PageDown:
            // With ten data sets m_hMax is 6: from 0 the step goes to 4, and from 4, where only 2
            // are left, to 6.
            pos = m_hMax - pos < kColumns ? m_hMax : pos + kColumns;
            break;
        case ScrollCode::ThumbPosition:
        case ScrollCode::ThumbTrack:
            pos = std::clamp(position, 0, m_hMax);
            break;
        default:
            return;
    }
    m_firstDataSet = pos;
    if (m_bars) m_bars->SetScrollBar(IDC_HSCROLL, pos, 0, m_hMax);
    FillGrid();
    FillColumns();
}

// Returns false when the entry is refused. The count field, the deflection cells and the column
// cells each have their own handler; in view-only mode nothing is checked or stored.
bool CDeflectionDataDlg::OnFieldLeft(int controlId) {
    if (!HasControls()) return true;
    if (controlId == IDC_DATA_SET_COUNT) return LeaveDataSetCount();
    if (IsViewOnly()) return true;
    int row = 0, column = 0;
    if (FindCell(controlId, row, column)) return LeaveDeflectionCell(row, column);
    return LeaveColumnCell(controlId);
}

// Carries one typed deflection into the buffer. A blank cell is stored as not entered, which
// OnKillActive later refuses; a number out of range is refused here, before the buffer changes.
bool CDeflectionDataDlg::LeaveDeflectionCell(int row, int column) {
    if (!UpdateData(true)) return false;
    const int j = m_firstSensor + row, d = m_firstDataSet + column;
    CNumberText& cell = m_deflection[row][column];
    // False for a cell that shows no sensor or data set; what is typed there is wiped again below.
    const bool inside = j >= 0 && j < SensorCount() && d >= 0 && d < m_dataSetCount && d < BufferSets();
    // Leaves before the text is converted, so the buffer keeps its unrounded value.
    if (inside && Untouched(kCellIds[column][row], cell)) return true;
    float value = kNoDeflection;
    if (inside) {
        value = CellValue(cell, kNoDeflection);
        if (!IsBlank(cell.Text()) && !RefuseReading(Reading::Deflection, value, kCellIds[column][row], cell, d, j))
            return false;
        ShowDeflection(cell, value);
    } else {
        cell.Text().clear();
    }
    // Wider than the test above: a place past the sensors or the count but still within the buffer
    // is set to not entered.
    if (d >= 0 && d < BufferSets() && j >= 0 && j < kMaxSensors)
        m_bufDeflection[static_cast<std::size_t>(d * kMaxSensors + j)] = value;
    WriteCell(kCellIds[column][row], cell);
    return true;
}

// Same path as for a deflection, for the three cells under each column: kind 0 is the load, 1 the
// temperature and 2 the time. An id that is none of these is let go.
bool CDeflectionDataDlg::LeaveColumnCell(int id) {
    int column = -1, kind = -1;
    for (int c = 0; c < kColumns; ++c) {
        if (id == LoadId(c))
            kind = 0;
        else if (id == TemperatureId(c))
            kind = 1;
        else if (id == TimeId(c))
            kind = 2;
        else
            continue;
        column = c;
        break;
    }
    if (column < 0) return true;
    if (!UpdateData(true)) return false;
    const int d = m_firstDataSet + column;
    const bool inside = d >= 0 && d < m_dataSetCount && d < BufferSets();
    const auto i = static_cast<std::size_t>(d);
    // The time is kept as typed, without a range check, and a time typed past the last data set is
    // cleared.
    if (kind == 2) {
        if (inside)
            m_bufTime[i] = m_time[column];
        else
            m_time[column].clear();
        Controls().SetText(id, m_time[column]);
        return true;
    }
    CNumberText& cell = kind == 0 ? m_load[column] : m_temperature[column];
    if (inside && Untouched(id, cell)) return true;
    const float unset = kind == 0 ? kNoLoad : kNoTemperature;
    float value = unset;
    if (inside) {
        value = CellValue(cell, unset);
        if (!IsBlank(cell.Text()) &&
            !RefuseReading(kind == 0 ? Reading::Load : Reading::Temperature, value, id, cell, d))
            return false;
        cell.SetValue(value);
    } else {
        cell.Text().clear();
    }
    // The range is tested again because a column past the last data set also comes here, with the
    // unset value.
    if (d >= 0 && d < BufferSets()) (kind == 0 ? m_bufLoad : m_bufTemperature)[i] = value;
    WriteCell(id, cell);
    return true;
}

// Returns true when the reading is accepted and false when it was refused, so callers negate it.
// On refusal the cell gets back its last shown text and the buffer is left alone.
bool CDeflectionDataDlg::RefuseReading(Reading kind, float value, int id, CNumberText& cell, int location,
                                       int sensor) {
    const std::string problem = ReadingProblem(kind, value, (DocFlags() & kSIFlag) != 0, location, sensor);
    if (problem.empty()) return true;
    // The cell shows what it held before; the message names the reading
    // itself, so it is shown as worded.
    cell.Text() = m_shown[id];
    Controls().SetText(id, cell.Text());
    // A named local, so it stays in effect until the message box below has closed.
    const zk::pages::FieldMessageScope::ShowAsWorded asWorded;
    zk::MessageBox(problem, kErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
    return false;
}

bool CDeflectionDataDlg::LeaveDataSetCount() {
    // The field is greyed while the readings are only shown.
    if (IsViewOnly()) return true;
    // Taken before UpdateData overwrites m_dataSetCount with the typed number; it is what a
    // refused entry goes back to.
    const int previous = m_dataSetCount;
    if (!UpdateData(true)) return false;
    if (m_dataSetCount < 0 || m_dataSetCount > kMaxDataSets) {
        zk::MessageBox(FormatInt("Max. number of data sets is %d.", kMaxDataSets), kErrorTitle, zk::MsgButtons::OK,
                       zk::MsgIcon::Error);
        m_dataSetCount = previous;
        Controls().SetText(IDC_DATA_SET_COUNT, FormatInt("%d", previous));
        return false;
    }
    // Empties the stored locations that were cut off: with 8 stations and a new count of 5, sets 5
    // to 7 are cleared, so raising the count again does not bring their readings back.
    for (int d = m_dataSetCount; d < StationCount(); ++d) ClearBufferSet(d);
    // The bar comes first, as it resets m_firstDataSet, from which both fill functions work out
    // their data sets.
    SetHorizontalBar();
    FillGrid();
    FillColumns();
    return true;
}

// Compares the buffers with the station data and divides each deletion into the part that still
// applies and the part whose readings were edited or removed. It must run before OnKillActive
// clears the stations, because the old readings are needed for the comparison.
CDeflectionDataDlg::DeletionSplit CDeflectionDataDlg::SplitDeletions() const {
    DeletionSplit split;
    if (!m_stationData) return split;
    const CStationData& s = *m_stationData;
    const int m = SensorCount();
    const int n = s.GetStationCount();
    // One bit per sensor, with sensor j as bit j: 3 sensors give binary 111.
    const int all = static_cast<int>((1u << m) - 1u);
    for (const DELETION& entry : s.m_deletions) {
        const int d = entry.location;
        const bool stays = d >= 0 && d < n && d < m_dataSetCount;
        int changed = 0;  // bits of the readings the edit replaced
        if (!stays) {
            // The location itself is gone, so its whole deletion goes with it.
            changed = entry.mask;
        } else {
            for (int j = 0; j < m; ++j)
                if (BufferDeflection(d, j) != s.GetDeflection(d, j)) changed |= 1 << j;
            // A location deleted as a whole is treated as one: a single changed reading drops the
            // entire deletion. With 3 sensors, mask 111 and sensor 1 changed, all of 111 is
            // dropped; with mask 011, only 010 is dropped and 001 is kept.
            if ((entry.mask & all) == all && changed != 0) changed = entry.mask;
        }
        const int gone = entry.mask & changed;
        if (gone != 0) split.dropped.push_back({d, gone});
        // An entry left without bits is not kept, except one that had an empty mask from the start
        // and whose location remains.
        if ((entry.mask & ~gone) != 0 || (entry.mask == 0 && stays)) split.kept.push_back({d, entry.mask & ~gone});
    }
    return split;
}

// Builds the question from the dropped part of SplitDeletions. A mask covering all sensors is
// named as such, others are listed: binary 101 with 3 sensors becomes "sensors 0, 2". At most
// kNamedDeletions locations are named, to keep the message short.
std::string CDeflectionDataDlg::DropDeletionsText(const std::vector<DELETION>& dropped, int sensors) {
    const int all = static_cast<int>((1u << std::clamp(sensors, 0, static_cast<int>(kMaxSensors))) - 1u);
    std::string text = "The readings you changed or removed include deleted ones. These deletions will be discarded:\n";
    int named = 0;
    for (const DELETION& entry : dropped) {
        if (named == kNamedDeletions) break;
        ++named;
        text += FormatInt("Location %d: ", entry.location);
        if ((entry.mask & all) == all) {
            text += "all sensors\n";
            continue;
        }
        std::string list;
        int count = 0;
        for (int j = 0; j < kMaxSensors; ++j)
            if (entry.mask & (1 << j)) {
                list += (count++ ? ", " : "") + FormatInt("%d", j);
            }
        text += (count == 1 ? "sensor " : "sensors ") + list + "\n";
    }
    // With two entries more than are named, the text ends in "... and 2 more locations."
    const int more = static_cast<int>(dropped.size()) - named;
    if (more > 0) text += FormatInt("... and %d more locations.\n", more);
    return text + "\nKeep your changes and discard these deletions?";
}

// Checks everything first and stores afterwards, so each return of false leaves both the station
// data and the buffers as they were. Completeness comes first, then the ranges, then the question
// about deletions, which therefore only comes up for readings that can be stored.
bool CDeflectionDataDlg::OnKillActive() {
    if (!UpdateData(true)) return false;
    const bool edit = !IsViewOnly();
    DeletionSplit deletions;
    if (edit) {
        const int m = SensorCount();
        bool complete = m_dataSetCount <= BufferSets();
        for (int d = 0; complete && d < m_dataSetCount; ++d) {
            for (int j = 0; j < m; ++j)
                if (BufferDeflection(d, j) < 0.0f) complete = false;
            // A load below 0 or a temperature below -500 counts as not entered; these are the
            // lower bounds the constructor sets on the cells.
            if (BufferLoad(d) < 0.0f || BufferTemperature(d) < -500.0f) complete = false;
        }
        // Refused before anything is stored: the document keeps its values.
        if (!complete) {
            zk::MessageBox("Please input all data.", kErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
            return false;
        }
        // Readings typed before their ranges were checked, or kept from a
        // file whose import is gone, are held to them too.
        const bool si = (DocFlags() & kSIFlag) != 0;
        // Stops at the first problem, going through the deflections, the load and the temperature
        // of one location before the next, so one message is shown at a time.
        for (int d = 0; d < m_dataSetCount; ++d) {
            std::string problem;
            for (int j = 0; j < m && problem.empty(); ++j)
                problem = ReadingProblem(Reading::Deflection, BufferDeflection(d, j), si, d, j);
            if (problem.empty()) problem = ReadingProblem(Reading::Load, BufferLoad(d), si, d);
            if (problem.empty()) problem = ReadingProblem(Reading::Temperature, BufferTemperature(d), si, d);
            if (!problem.empty()) {
                zk::MessageBox(problem, kErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
                return false;
            }
        }
        // A deletion the edit takes away changes what the run leaves out:
        // the engineer decides, and No keeps the dialog open as it is.
        deletions = SplitDeletions();
        if (!deletions.dropped.empty() &&
            zk::MessageBox(DropDeletionsText(deletions.dropped, m), kCaption, zk::MsgButtons::YesNo,
                           zk::MsgIcon::Warning) != zk::MsgResult::Yes)
            return false;
    }
    if (!m_stationData) return true;
    CStationData& s = *m_stationData;
    // These four fields are stored in view-only mode as well; the readings and deletions only
    // after editing.
    s.m_station = m_station;
    s.m_startMilePost = m_startMilePost;
    s.m_endMilePost = m_endMilePost;
    s.m_normalLoad = m_targetLoad;
    if (edit) {
        const int m = SensorCount();
        // The readings are rebuilt from nothing: all stations are removed and appended again in
        // buffer order, so a location's index is its data set number, which the kept deletions
        // refer to.
        s.ClearStations();
        for (int d = 0; d < m_dataSetCount; ++d) {
            std::vector<float> row(static_cast<std::size_t>(m));
            for (int j = 0; j < m; ++j) row[static_cast<std::size_t>(j)] = BufferDeflection(d, j);
            // The temperature comes before the load in this call; both are floats, so the compiler
            // would not notice a swap.
            s.AppendLocation(CTimeString(BufferTime(d)), BufferTemperature(d), 0.0f, BufferLoad(d), row);
        }
        // Kept deletions replace the old list only now, after the readings they refer to have been
        // appended.
        s.m_deletions = std::move(deletions.kept);
        FreeBuffers();
    }
    return true;
}

// Nothing has to be undone in the station data, since edits have reached only the buffers.
void CDeflectionDataDlg::OnCancel() { FreeBuffers(); }
