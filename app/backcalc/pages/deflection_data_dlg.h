#pragma once
// The "Deflection Data" dialog's model: the readings of every test location
// (deflection of each sensor, load, asphalt temperature, test time) in a
// grid of 7 sensors by 4 locations that scrolls both ways, the station
// texts and the normalising load. Without an FWD data file the readings are
// typed here, up to 10 data sets; with one they are only shown.
//
//   CDeflectionDataDlg dlg;
//   dlg.SetViewOnly(doc.m_stationData.m_fwdFilePath.empty() ? 0 : 1);
//   dlg.SetPrecision(doc.m_deflectionDecimals);
//   dlg.m_pDocFlags = &doc.m_flags;
//   dlg.m_stationData = &doc.m_stationData;
#include "app/backcalc/pages/list_box_access.h"
#include "app/core/model/station_data.h"
#include "app/core/pages/number_text.h"
#include "app/core/pages/page_model.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CDeflectionDataDlg : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 172,
        kCellDialogId = 171,  // the first cell's help text is that of dialog 171
        IDC_STATION = 1260,
        IDC_START_MILE_POST = 1261,
        IDC_DATA_SET_COUNT = 1262,
        IDC_END_MILE_POST = 1263,
        IDC_TARGET_LOAD = 1264,
        IDC_VSCROLL = 1256,
        IDC_HSCROLL = 1299,
        IDC_LOAD_LABEL = 1275,
        IDC_TEMP_LABEL = 1089,
        IDC_FIRST_ROW_LABEL = 1247,  // 1247..1253
    };
    static constexpr int kRows = 7;
    static constexpr int kColumns = 4;
    // Typing covers this many data sets of up to ten sensors.
    static constexpr int kMaxDataSets = 10;
    static constexpr int kMaxSensors = CSensorData::kMaxSensors;
    static constexpr int kMaxStations = CStationData::kMaxStations;
    // Unset values of the edit buffers.
    static constexpr float kNoDeflection = -1.0f;
    static constexpr float kNoLoad = -1.0f;
    static constexpr float kNoTemperature = -501.0f;
    static constexpr const char* kCaption = "Deflection Data";
    static constexpr const char* kErrorTitle = "Input error";
    // The unit labels of the load and temperature rows, by unit system.
    static constexpr const char* kLoadLabelEnglish = "Load (lbs)";
    static constexpr const char* kLoadLabelSI = "Load (Newton)";
    static constexpr const char* kTempLabelEnglish = "AC Temp. (F)";
    static constexpr const char* kTempLabelSI = "AC Temp. (C)";
    // What a typed reading can be, in the document's units: a deflection
    // from 0 to half an inch (500 mils, 12700 microns: far beyond any
    // deflectometer's sensor), a load above 0 up to 100000 lbs (450000 N),
    // an asphalt temperature from -40 to 180 F (-40 to 82 C). A reading
    // outside is refused with its range; a deflection of 9999000 would be
    // "missing" in the run, and one of 10000000 wreck the average basin.
    enum class Reading { Deflection, Load, Temperature };
    struct ReadingRange {
        float lower;
        bool lowerIncluded;
        float upper;
        const char* unit;
    };
    static ReadingRange RangeOf(Reading kind, bool si);
    // Why a typed reading cannot be taken (location and sensor as the
    // dialog numbers them); empty when it can.
    static std::string ReadingProblem(Reading kind, float value, bool si, int location, int sensor = 0);
    // At most this many deletions are named in the question before OK
    // drops them; the rest are counted.
    static constexpr int kNamedDeletions = 12;

    // Control ids of the grid: deflection cell (row, column), and the load,
    // temperature, time cells and heading of a column.
    static int CellId(int row, int column);
    static int LoadId(int column) { return 1267 + column; }
    static int TemperatureId(int column) { return 1271 + column; }
    static int TimeId(int column) { return 1276 + column; }
    static int HeadingId(int column);
    static int RowLabelId(int row) { return IDC_FIRST_ROW_LABEL + row; }

    CDeflectionDataDlg();

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "deflection.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    // Set before the dialog runs. Bit 1 of viewOnly: readings shown only.
    void SetViewOnly(int viewOnly) { m_viewOnly = viewOnly; }
    bool IsViewOnly() const { return (m_viewOnly & 1) != 0; }
    // 0..5 decimals of the deflection cells; any other number leaves them
    // without a format, so they show nothing.
    void SetPrecision(int decimals);
    const std::string& DeflectionFormat() const { return m_deflection[0][0].GetFormat(); }

    void SetLists(zk::pages::ScrollBarAccess* bars) { m_bars = bars; }

    void OnInitPage() override;
    bool OnFieldLeft(int controlId) override;
    // OK: the readings typed are checked and stored; false keeps the
    // dialog open.
    bool OnKillActive() override;
    void OnCancel() override;

    void OnVScroll(zk::pages::ScrollCode code, int position);
    void OnHScroll(zk::pages::ScrollCode code, int position);

    // The edit buffers (editing only; empty otherwise).
    int BufferSets() const { return static_cast<int>(m_bufLoad.size()); }
    float BufferDeflection(int set, int sensor) const;
    float BufferLoad(int set) const;
    float BufferTemperature(int set) const;
    std::string BufferTime(int set) const;
    int VScrollMax() const { return m_vMax; }
    int HScrollMax() const { return m_hMax; }

    // The document's deletions once the readings typed replace its own. A
    // deletion stays with a reading the edit left as it was and goes with
    // one that was changed or whose location was removed; a whole
    // location's deletion goes whole when any of its readings changed, so
    // what stays is still a deletion the Delete Reading dialog could make.
    // `dropped` holds, entry by entry, what goes.
    struct DeletionSplit {
        std::vector<DELETION> kept;
        std::vector<DELETION> dropped;
    };
    DeletionSplit SplitDeletions() const;
    // The question OK asks before it drops deletions, naming each.
    static std::string DropDeletionsText(const std::vector<DELETION>& dropped, int sensors);

    // ---- fields
    int m_dataSetCount = 0;
    std::string m_station, m_startMilePost, m_endMilePost;
    float m_targetLoad = 0.0f;
    std::uint32_t* m_pDocFlags = nullptr;  // bit 4 SI, bit 8 readings present
    CStationData* m_stationData = nullptr;
    int m_viewOnly = 0;
    int m_firstSensor = 0;
    int m_firstDataSet = 0;

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    std::uint32_t DocFlags() const { return m_pDocFlags ? *m_pDocFlags : 0u; }
    // Sensor and location counts of the station data, kept inside the
    // fixed limits before they index anything.
    int SensorCount() const;
    int StationCount() const;
    void SetHorizontalBar();
    void FillGrid();
    void FillColumns();
    void WriteCell(int id, const CNumberText& cell);
    // The cell still shows what it was given: nothing was typed in it.
    bool Untouched(int id, const CNumberText& cell) const;
    void ShowDeflection(CNumberText& cell, float value) const;
    void ClearBufferSet(int set);
    // Which cell a control is: row and column, or -1.
    static bool FindCell(int id, int& row, int& column);
    bool LeaveDeflectionCell(int row, int column);
    bool LeaveColumnCell(int id);
    bool LeaveDataSetCount();
    // A typed reading outside its range: refused with its message, the
    // cell back to what it showed. True when the reading can be taken.
    bool RefuseReading(Reading kind, float value, int id, CNumberText& cell, int location, int sensor = 0);
    void FreeBuffers();

    zk::pages::ScrollBarAccess* m_bars = nullptr;
    CNumberText m_deflection[kRows][kColumns];
    CNumberText m_load[kColumns];
    CNumberText m_temperature[kColumns];
    std::string m_time[kColumns];
    int m_vMax = 0, m_hMax = 0;
    // Edit buffers: deflections by data set and sensor, loads,
    // temperatures, times.
    std::vector<float> m_bufDeflection;
    // The text each number cell was last given, by control id: a cell the
    // focus only passes through still shows it, and its value keeps its
    // full precision rather than the rounding shown.
    std::map<int, std::string> m_shown;
    std::vector<float> m_bufLoad;
    std::vector<float> m_bufTemperature;
    std::vector<std::string> m_bufTime;
};
