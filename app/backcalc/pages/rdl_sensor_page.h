#pragma once
// The Sensor Info. page of the backcalculation sheet: location and weight of
// each sensor, seven rows at a time with a scroll bar for the rest. The
// sensor count and the plate radius of the same working copy are edited on
// the FWD Config. page.
#include "app/core/model/sensor_data.h"
#include "app/core/pages/number_text.h"
#include "app/core/pages/page_model.h"

#include <cstdint>
#include <functional>
#include <string>

class CRdlSensorPg : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 154,
        IDC_SCROLL = 1258,
        IDC_LOCATION_LABEL = 1085,
        IDC_DEFAULT_WEIGHTS = 1216,
        IDC_DEFAULT_LAYOUT1 = 1217,
        IDC_DEFAULT_LAYOUT2 = 1218,
    };
    static constexpr int kVisibleRows = 7;
    static const int kNumberIds[kVisibleRows];
    static const int kLocationIds[kVisibleRows];
    static const int kWeightIds[kVisibleRows];

    static constexpr const char* kCaption = "Sensor Info.";
    static constexpr const char* kNumberFormat = "%d";
    static constexpr const char* kCellFormat = "%5.1f";
    static constexpr const char* kNotSevenSensors = "Number of sensors is not 7.";
    // A sensor's weight in the backcalculation's fit: 0 leaves the sensor
    // out; a negative weight has no meaning, and one far above the others'
    // overflows the fit's sums.
    static constexpr float kMaxWeight = 100.0f;
    // "Sensor weight must be between 0 and 100."
    static std::string WeightMessage();

    // What the scroll bar reports.
    enum ScrollCode { kLineUp, kLineDown, kPageUp, kPageDown, kThumbTrack, kThumbPosition, kEndScroll };

    static std::string UnitLabel(bool si);

    CRdlSensorPg();

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "location.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void OnInitPage() override;
    void OnSetActive() override;
    bool OnFieldLeft(int controlId) override;
    void OnCommand(int controlId) override;
    // The scroll bar moved; thumbPos is its thumb's position for the thumb
    // codes.
    void OnScroll(ScrollCode code, int thumbPos = 0);

    bool OnKillFocusLocation(int row);
    bool OnKillFocusWeight(int row);

    // The scroll bar as the page wants it: hidden with fewer than eight
    // sensors, else range 0..m-7. The window follows it through this hook
    // (shown, highest position, position).
    std::function<void(bool, int, int)> m_setScrollBar;
    bool ScrollShown() const { return m_scrollShown; }
    int ScrollMax() const { return m_scrollMax; }
    int ScrollPos() const { return m_top; }
    int TopRow() const { return m_top; }

    CSensorData m_sensorData;   // the working copy
    std::uint32_t m_flags = 0;  // bit 4: SI
    CNumberText m_numberText[kVisibleRows];
    CNumberText m_locationText[kVisibleRows];
    CNumberText m_weightText[kVisibleRows];

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    // Sensors in use, kept inside the ten entries.
    int UsedSensors() const;
    void FillGrid();
    void SetScrollBar();
    bool CheckCell(int row, const int* ids, CNumberText* cells, float* values, bool weight = false);

    int m_top = 0;
    bool m_scrollShown = false;
    int m_scrollMax = 0;
};
