#pragma once
// The two dialogs over the deletion list of the FWD test data.
//
// CDeleteReadingDlg ("Delete Reading") marks the readings of 1, 2 or all
// sensors of one location as deleted. It edits the station data's list at
// once and puts back the list it found when cancelled.
//
// CDiscardDeletionDlg ("Discard Deletion") takes deleted readings back. It
// edits a copy of the list and hands it over on OK only.
//
// The list stays sorted by location with at most one entry per location;
// bit j of an entry's mask is sensor j. Locations and sensors count from 0.
#include "app/backcalc/pages/list_box_access.h"
#include "app/backcalc/run/bk_input_file.h"
#include "app/core/model/station_data.h"
#include "app/core/pages/page_model.h"

#include <string>
#include <vector>

class CDeleteReadingDlg : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 175,
        IDC_SELECT_ALL = 1279,
        IDC_SENSOR_LIST = 1280,
        IDC_LOCATION = 1282,
        IDC_DELETE = 1309,
    };
    // The backcalculation program takes at most this many deleted readings.
    static constexpr int kMaxDeletions = kBkMaxDeletions;
    static constexpr const char* kCaption = "Delete Reading";
    static constexpr const char* kErrorTitle = "Input error";

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "delete_reading.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void SetStationData(CStationData* stationData) { m_stationData = stationData; }
    void SetLists(zk::pages::ListBoxAccess* lists) { m_lists = lists; }

    void OnInitPage() override;
    void OnCommand(int controlId) override;
    // Cancel: the list found at opening comes back.
    void OnCancel() override;

    // "Delete": true when the selected readings were marked deleted.
    bool OnDelete();
    void OnSelectAll();

    int m_location = 0;
    CStationData* m_stationData = nullptr;

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    int SensorCount() const;
    bool Refuse(const std::string& text) const;

    zk::pages::ListBoxAccess* m_lists = nullptr;
    std::vector<DELETION> m_saved;
};

class CDiscardDeletionDlg : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 197,
        kListDialogId = CDeleteReadingDlg::kDialogId,  // the lists share the Delete Reading texts
        IDC_SELECT_ALL = 1279,
        IDC_SENSOR_LIST = 1280,
        IDC_LOCATION = 1282,
        IDC_UNDELETE = 1307,
    };
    static constexpr const char* kCaption = "Discard Deletion";

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "remove_deletion.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void SetStationData(CStationData* stationData) { m_stationData = stationData; }
    void SetLists(zk::pages::ListBoxAccess* lists) { m_lists = lists; }

    void OnInitPage() override;
    void OnCommand(int controlId) override;
    // OK: the working copy becomes the station data's list.
    void OnOK() override;

    // Another location chosen in the combo box: its deleted sensors.
    void OnLocationChanged();
    void OnSelectAll();
    void OnUndelete();

    const std::vector<DELETION>& WorkingCopy() const { return m_work; }
    // Sensor numbers of the sensor list's items, in list order.
    const std::vector<int>& ListedSensors() const { return m_listed; }

    CStationData* m_stationData = nullptr;

protected:
    void DoDataExchange(zk::pages::DataExchange&) override {}

private:
    int SensorCount() const;
    int SelectedEntry() const;
    void FillSensorList();

    zk::pages::ListBoxAccess* m_lists = nullptr;
    std::vector<DELETION> m_work;
    std::vector<int> m_listed;
};
