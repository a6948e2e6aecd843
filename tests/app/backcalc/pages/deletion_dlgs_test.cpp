// The Delete Reading and Discard Deletion dialogs without windows: the
// masks they build, the list kept sorted with one entry per location, the
// refusals with their messages, the limit of deleted readings counted by
// hand, and what OK and Cancel leave in the station data.
#include "app/backcalc/pages/deletion_dlgs.h"
#include "app/core/pages/exchange.h"
#include "tests/app/backcalc/pages/fake_lists.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Has to stand at global scope with DELETION, because std::vector's own comparison finds it by
// argument-dependent lookup; inside the unnamed namespace below, EXPECT_EQ on whole lists would
// not compile.
bool operator==(const DELETION& a, const DELETION& b) { return a.location == b.location && a.mask == b.mask; }
// Failure texts show the mask in decimal: {5, 0b0111010} prints as {5, 58}.
std::ostream& operator<<(std::ostream& os, const DELETION& d) {
    return os << '{' << d.location << ", " << d.mask << '}';
}

namespace {

using R = CDeleteReadingDlg;
using U = CDiscardDeletionDlg;
using zk::pages::test::FakeControls;
using zk::pages::test::FakeLists;
using zk::pages::test::FakeSite;

// Station data with n locations of m sensors.
CStationData Stations(int n, int m) {
    CStationData s;
    s.SetSensorCount(m);
    s.ClearStations();
    // Every location gets the same values and no readings; the tests depend only on how many there
    // are. Numbering starts at 0, so Stations(10, 7) accepts locations 0 to 9.
    for (int i = 0; i < n; ++i) s.AppendLocation(CTimeString("00:00:00"), 70.0f, 0.0f, 9000.0f, {});
    return s;
}

// The dialog is handed the addresses of stations, lists, controls and site. They are declared
// before it and so destroyed after it.
class DeleteReadingTest : public ::testing::Test {
protected:
    // Everything is wired up before Activate, which fills the sensor list and the location field
    // from it. Tests that preset m_deletions or the sensor count do so before calling this.
    void Open() {
        dlg.SetStationData(&stations);
        dlg.SetLists(&lists);
        site.wizard = false;
        dlg.Attach(&controls, &site);
        dlg.Activate();
    }
    // Types the location as text, so that the dialog does its own conversion and range check. The
    // list holds all sensors in order, so here a list position equals a sensor number. Returns
    // true when the deletion was accepted.
    bool Delete(int location, const std::vector<int>& sensors) {
        controls.Type(R::IDC_LOCATION, std::to_string(location));
        lists.Select(R::IDC_SENSOR_LIST, sensors);
        return dlg.OnDelete();
    }

    CStationData stations = Stations(10, 7);
    FakeControls controls;
    FakeSite site;
    FakeLists lists;
    R dlg;
    zk::test::MessageRecorder messages;
};

TEST_F(DeleteReadingTest, OpensWithOneItemPerSensor) {
    Open();
    EXPECT_EQ(lists.items[R::IDC_SENSOR_LIST], (std::vector<std::string>{"Sensor 0", "Sensor 1", "Sensor 2", "Sensor 3",
                                                                         "Sensor 4", "Sensor 5", "Sensor 6"}));
    EXPECT_EQ(controls.GetText(R::IDC_LOCATION), "0");
    // Goes through OnCommand with the button's id, as a click would, so the routing to the handler
    // is tested too.
    dlg.OnCommand(R::IDC_SELECT_ALL);
    EXPECT_EQ(lists.GetSelections(R::IDC_SENSOR_LIST), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(DeleteReadingTest, SelectionsGiveTheirMaskOrTheirRefusal) {
    const std::string kOnly = "Only readings at 1, 2, or all sensors may be deleted at a location.";
    const std::string kFirst = "The first sensor cannot be deleted unless all sensors are deleted.";
    // Sensor i sets bit i of the mask: {1, 2} gives 2 + 4 = 6, all seven give 127. {0, 1} has an
    // allowed count and fails only for containing sensor 0, while {0, 1, 2, 3, 4, 5} breaks both
    // rules and gets the count message, so the count is checked first. An empty selection is
    // refused without any message.
    const struct {
        int location;
        std::vector<int> sensors;
        int mask;             // the entry afterwards, 0 when none
        std::string message;  // the refusal, empty when accepted
    } cases[] = {
        {4, {1, 2}, 0b110, ""},
        {4, {0, 1, 2, 3, 4, 5, 6}, 0b1111111, ""},
        {4, {6}, 0b1000000, ""},
        {4, {0, 1}, 0, kFirst},
        {4, {0}, 0, kFirst},
        {4, {1, 2, 3}, 0, kOnly},
        {4, {0, 1, 2, 3, 4, 5}, 0, kOnly},
        {4, {}, 0, ""},
        {10, {1}, 0, "Location number must be between 0 and 9."},
        {-1, {1}, 0, "Location number must be between 0 and 9."},
    };
    for (const auto& k : cases) {
        // Each case starts from an empty list, so an entry accepted earlier can neither be
        // replaced nor counted.
        stations.m_deletions.clear();
        Open();
        if (!k.message.empty()) messages.Expect(k.message, "Input error");
        EXPECT_EQ(Delete(k.location, k.sensors), k.mask != 0) << k.location << " / " << k.sensors.size();
        messages.Verify();
        if (k.mask)
            EXPECT_EQ(stations.m_deletions, (std::vector<DELETION>{{k.location, k.mask}}));
        else
            EXPECT_TRUE(stations.m_deletions.empty());
    }
    // Checked once after the loop, on the last refusal, that of location -1.
    EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
}

TEST_F(DeleteReadingTest, SensorCountBeyondTheLimitListsTenSensors) {
    // Written straight to the field, not through SetSensorCount, to get a count beyond what the
    // dialog lists.
    stations.m_sensorCount = 40;  // a damaged record
    Open();
    ASSERT_EQ(lists.items[R::IDC_SENSOR_LIST].size(), 10u);
    EXPECT_TRUE(Delete(1, {9}));
    // Position 9 is the last of the ten items, so the highest bit reachable is 1 << 9 = 512.
    EXPECT_EQ(stations.m_deletions[0].mask, 1 << 9);
}

// With the selection gone, a second press of Delete has nothing to act on, and the sensors chosen
// for one location do not carry over to the next.
TEST_F(DeleteReadingTest, AcceptedDeletionClearsTheSelection) {
    Open();
    ASSERT_TRUE(Delete(2, {3, 5}));
    EXPECT_TRUE(lists.GetSelections(R::IDC_SENSOR_LIST).empty());
}

TEST_F(DeleteReadingTest, ListStaysSortedWithOneEntryPerLocationAndCancelRestoresIt) {
    stations.m_deletions = {{3, 0b10}};
    Open();
    // The locations arrive as 7, 2, 5, 3, so the sorted result cannot come from plain appending.
    ASSERT_TRUE(Delete(7, {1}));
    ASSERT_TRUE(Delete(2, {2, 3}));
    ASSERT_TRUE(Delete(5, {0, 1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(Delete(3, {4}));  // replaces the entry of location 3
    EXPECT_EQ(stations.m_deletions, (std::vector<DELETION>{{2, 0b1100}, {3, 0b10000}, {5, 0b1111111}, {7, 0b10}}));
    // Accepted deletions go straight into the station data, so Cancel must put back the list as it
    // stood at opening: the entry {3, 0b10}, not an empty list.
    dlg.OnCancel();
    EXPECT_EQ(stations.m_deletions, (std::vector<DELETION>{{3, 0b10}}));
}

TEST_F(DeleteReadingTest, NotANumberIsTheFrameworksRefusal) {
    Open();
    controls.Type(R::IDC_LOCATION, "x");
    // A valid selection, so that only the text in the location field can cause the refusal.
    lists.Select(R::IDC_SENSOR_LIST, {1});
    messages.Expect(zk::pages::kEnterInteger, zk::pages::kInputErrorTitle);
    EXPECT_FALSE(dlg.OnDelete());
    EXPECT_TRUE(stations.m_deletions.empty());
}

// The limit of 50 deleted readings, with the count worked by hand: a whole
// location counts 1, any other entry one per deleted sensor (7 sensors).
class DeletionLimitTest : public DeleteReadingTest {
protected:
    // Assigns to the fixture's stations before any Open, so the dialog starts with these entries.
    // 40 locations keep location 30, used below, in range, and the entries are pushed in ascending
    // order, as the dialog keeps them.
    void SetUp() override {
        stations = Stations(40, 7);
        // Locations 0..23 with two sensors each (24 x 2 = 48) and location
        // 24 with one: 49 readings.
        for (int i = 0; i < 24; ++i) stations.m_deletions.push_back({i, 0b110});
        stations.m_deletions.push_back({24, 0b1000});
    }
};

TEST_F(DeletionLimitTest, FortyNineReadingsTakeOneMoreButNotTwo) {
    ASSERT_EQ(stations.CountDeletedReadings(), 49);  // 24 x 2 + 1
    Open();
    messages.Expect("The total number of deletions has exceeded 50.", "Input error");
    EXPECT_FALSE(Delete(30, {2, 3}));  // 49 + 2 = 51
    // A refused deletion leaves the list untouched; the limit is tested on the total that would
    // result, not on the present one.
    EXPECT_EQ(stations.CountDeletedReadings(), 49);
    // Two readings of location 0 replaced by two others: 49 - 2 + 2 = 49.
    EXPECT_TRUE(Delete(0, {4, 5}));
    // Sensors 4 and 5 give 16 + 32 = 48, which replaces the old mask 6 in place.
    EXPECT_EQ(stations.m_deletions[0], (DELETION{0, 0b110000}));
    EXPECT_EQ(stations.CountDeletedReadings(), 49);
    // A whole location is one item of the count: 49 + 1 = 50.
    EXPECT_TRUE(Delete(30, {0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(stations.CountDeletedReadings(), 50);
    // That whole location replaced by two readings would be 50 - 1 + 2 = 51.
    messages.Expect("The total number of deletions has exceeded 50.", "Input error");
    EXPECT_FALSE(Delete(30, {1, 2}));
    // Location 30 sorts after 0 to 24, so its entry is the last one; it still holds the mask
    // accepted before.
    EXPECT_EQ(stations.m_deletions.back(), (DELETION{30, 0b1111111}));
    EXPECT_EQ(stations.CountDeletedReadings(), 50);
    // One reading of location 24 for another: 50 - 1 + 1 = 50.
    EXPECT_TRUE(Delete(24, {6}));
    EXPECT_EQ(stations.CountDeletedReadings(), 50);
}

// Has no counterpart to Delete, since the list here shows only deleted sensors and a position need
// not equal a sensor number.
class DiscardDeletionTest : public ::testing::Test {
protected:
    void Open() {
        dlg.SetStationData(&stations);
        dlg.SetLists(&lists);
        site.wizard = false;
        dlg.Attach(&controls, &site);
        dlg.Activate();
    }
    // A reference into the fake, so each call sees the items as last refilled.
    std::vector<std::string>& Sensors() { return lists.items[U::IDC_SENSOR_LIST]; }

    CStationData stations = Stations(10, 7);
    FakeControls controls;
    FakeSite site;
    FakeLists lists;
    U dlg;
    zk::test::MessageRecorder messages;
};

TEST_F(DiscardDeletionTest, ListsTheEntriesAndTheirSensors) {
    // Location 17 lies beyond the ten locations of the station data and is listed all the same.
    // The labels are right-aligned to three characters.
    stations.m_deletions = {{2, 0b110}, {5, 0b1111111}, {17, 0b1000000}};
    Open();
    EXPECT_EQ(lists.items[U::IDC_LOCATION], (std::vector<std::string>{"  2", "  5", " 17"}));
    EXPECT_EQ(lists.GetCurSel(U::IDC_LOCATION), 0);
    EXPECT_EQ(Sensors(), (std::vector<std::string>{"Sensor 1", "Sensor 2"}));
    lists.SetCurSel(U::IDC_LOCATION, 2);
    // SetCurSel on the fake only stores the position; the dialog refills the sensors when it is
    // told, by command or by a direct call to OnLocationChanged.
    dlg.OnCommand(U::IDC_LOCATION);
    EXPECT_EQ(Sensors(), (std::vector<std::string>{"Sensor 6"}));
    lists.SetCurSel(U::IDC_LOCATION, 1);
    dlg.OnLocationChanged();
    EXPECT_EQ(Sensors().size(), 7u);
    dlg.OnCommand(U::IDC_SELECT_ALL);
    EXPECT_EQ(lists.GetSelections(U::IDC_SENSOR_LIST).size(), 7u);
}

TEST_F(DiscardDeletionTest, BitsBeyondTheSensorsAreNotListed) {
    stations.SetSensorCount(5);
    // Bits 0, 5 and 6 are set, but five sensors cover only bits 0 to 4, which leaves sensor 0.
    stations.m_deletions = {{4, 0b1100001}};
    Open();
    EXPECT_EQ(Sensors(), (std::vector<std::string>{"Sensor 0"}));
}

TEST_F(DiscardDeletionTest, UndeleteWorksOnACopyThatOkHandsOver) {
    stations.m_deletions = {{2, 0b110}, {5, 0b1111111}};
    Open();
    lists.SetCurSel(U::IDC_LOCATION, 1);
    dlg.OnLocationChanged();
    lists.Select(U::IDC_SENSOR_LIST, {0, 6});
    dlg.OnCommand(U::IDC_UNDELETE);
    // All seven sensors are listed, so positions 0 and 6 are sensors 0 and 6: 127 - 1 - 64 = 62.
    EXPECT_EQ(dlg.WorkingCopy()[1], (DELETION{5, 0b0111110}));
    EXPECT_EQ(Sensors(), (std::vector<std::string>{"Sensor 1", "Sensor 2", "Sensor 3", "Sensor 4", "Sensor 5"}));
    // Items are list positions: the second item is now sensor 2.
    lists.Select(U::IDC_SENSOR_LIST, {1});
    dlg.OnUndelete();
    // The list now begins with sensor 1, so position 1 clears bit 2: 62 - 4 = 58.
    EXPECT_EQ(dlg.WorkingCopy()[1], (DELETION{5, 0b0111010}));
    // Every sensor of location 2 back: the entry stays, with mask 0.
    lists.SetCurSel(U::IDC_LOCATION, 0);
    dlg.OnLocationChanged();
    dlg.OnSelectAll();
    dlg.OnUndelete();
    EXPECT_TRUE(Sensors().empty());
    EXPECT_EQ(stations.m_deletions, (std::vector<DELETION>{{2, 0b110}, {5, 0b1111111}}));  // not yet
    dlg.OnOK();
    EXPECT_EQ(stations.m_deletions, (std::vector<DELETION>{{2, 0}, {5, 0b0111010}}));
    // The entry of location 2 with mask 0 adds nothing to the count.
    EXPECT_EQ(stations.CountDeletedReadings(), 4);  // sensors 1, 3, 4 and 5 of location 5
}

TEST_F(DiscardDeletionTest, CancelLeavesTheListAlone) {
    stations.m_deletions = {{2, 0b110}};
    Open();
    dlg.OnSelectAll();
    dlg.OnUndelete();
    // Only the working copy was changed, so there is nothing to restore here, unlike in the Delete
    // Reading dialog.
    dlg.OnCancel();
    EXPECT_EQ(stations.m_deletions, (std::vector<DELETION>{{2, 0b110}}));
}

TEST_F(DiscardDeletionTest, NothingToUndeleteWithoutAnEntryOrASelection) {
    Open();
    EXPECT_TRUE(lists.items[U::IDC_LOCATION].empty());
    EXPECT_TRUE(Sensors().empty());
    dlg.OnUndelete();
    EXPECT_TRUE(dlg.WorkingCopy().empty());
    stations.m_deletions = {{2, 0b110}};
    // A second dialog with lists of its own, opened after the entry was added; the first one was
    // activated while there was none.
    U other;
    FakeLists otherLists;
    other.SetStationData(&stations);
    other.SetLists(&otherLists);
    other.Attach(&controls, &site);
    other.Activate();
    other.OnUndelete();  // no item selected
    EXPECT_EQ(other.WorkingCopy()[0], (DELETION{2, 0b110}));
}

}  // namespace
