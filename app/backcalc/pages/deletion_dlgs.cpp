/*
 * Edits a station data list of deleted readings in two ways: one dialog adds or replaces an entry
 * per press of Delete, the other clears bits of existing entries. The first writes straight into
 * the document's list, so OnInitPage must run first to take the copy that OnCancel restores. The
 * second works on m_work and hands it over in OnOK. Both turn list box positions into sensor
 * numbers and then into mask bits, where bit j is sensor j.
 */
#include "app/backcalc/pages/deletion_dlgs.h"

#include "app/core/pages/number_format.h"
#include "platform/message.h"

#include <algorithm>
#include <bitset>

using zk::help::IdPair;
using zk::help::MakeHelpId;
using zk::pages::DataExchange;
using zk::pages::FormatInt;

namespace {

// The label carries the sensor number, not the position, so a list holding just sensors 2 and 3
// reads "Sensor 2", "Sensor 3".
std::vector<std::string> SensorItems(const std::vector<int>& sensors) {
    std::vector<std::string> items;
    for (int j : sensors) items.push_back(FormatInt("Sensor %d", j));
    return items;
}

// What an entry adds to the count of deleted readings, as the input file
// of the backcalculation program counts it: a whole location is one item,
// else one item per deleted sensor.
int Readings(int mask, int sensors) {
    // The mask is cut to the sensors in use before counting. With 7 sensors all is 127: mask 127
    // counts 1, mask 6 counts 2. A shift by 32 would be undefined, hence the separate case.
    const unsigned all = sensors >= 32 ? ~0u : (1u << sensors) - 1u;
    const unsigned bits = static_cast<unsigned>(mask) & all;
    if (bits == all && sensors > 0) return 1;
    return static_cast<int>(std::bitset<32>(bits).count());
}

}  // namespace

// ------------------------------------------------------------ Delete Reading

const IdPair* CDeleteReadingDlg::HelpTable() const {
    static const IdPair table[] = {
        {IDC_LOCATION, MakeHelpId(kDialogId, IDC_LOCATION)},
        {IDC_SENSOR_LIST, MakeHelpId(kDialogId, IDC_SENSOR_LIST)},
        {IDC_SELECT_ALL, MakeHelpId(kDialogId, IDC_SELECT_ALL)},
        {IDC_DELETE, MakeHelpId(kDialogId, IDC_DELETE)},
        {0, 0},
    };
    return table;
}

int CDeleteReadingDlg::SensorCount() const {
    return m_stationData ? std::clamp(m_stationData->GetSensorCount(), 0, static_cast<int>(CSensorData::kMaxSensors))
                         : 0;
}

void CDeleteReadingDlg::DoDataExchange(DataExchange& dx) { dx.Text(IDC_LOCATION, m_location); }

void CDeleteReadingDlg::OnInitPage() {
    // Taken before anything can be deleted, as OnDelete changes the document's list directly.
    m_saved = m_stationData ? m_stationData->m_deletions : std::vector<DELETION>();
    PageModel::OnInitPage();
    std::vector<int> sensors;
    // Sensors are listed from 0 without gaps, so an item's position is its sensor number; OnDelete
    // relies on that.
    for (int j = 0; j < SensorCount(); ++j) sensors.push_back(j);
    if (m_lists) m_lists->SetItems(IDC_SENSOR_LIST, SensorItems(sensors));
}

void CDeleteReadingDlg::OnCommand(int controlId) {
    if (controlId == IDC_SELECT_ALL)
        OnSelectAll();
    else if (controlId == IDC_DELETE)
        OnDelete();
}

void CDeleteReadingDlg::OnSelectAll() {
    if (m_lists) m_lists->SetSelected(IDC_SENSOR_LIST, -1, true);
}

void CDeleteReadingDlg::OnCancel() {
    if (m_stationData) m_stationData->m_deletions = m_saved;
}

bool CDeleteReadingDlg::Refuse(const std::string& text) const {
    zk::MessageBox(text, kErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
    return false;
}

bool CDeleteReadingDlg::OnDelete() {
    // Brings m_location up to date from its control before it is checked.
    if (!m_stationData || !UpdateData(true)) return false;
    const int n = std::clamp(m_stationData->GetStationCount(), 0, static_cast<int>(CStationData::kMaxStations));
    const int m = SensorCount();
    if (m_location < 0 || m_location > n - 1)
        return Refuse(FormatInt("Location number must be between 0 and %d.", n - 1));

    std::vector<int> selected;
    if (m_lists)
        for (int j : m_lists->GetSelections(IDC_SENSOR_LIST))
            if (j >= 0 && j < m) selected.push_back(j);
    const int count = static_cast<int>(selected.size());
    if (count > 2 && count != m) return Refuse("Only readings at 1, 2, or all sensors may be deleted at a location.");
    // Nothing selected is not an error: no message, and the list stays as it is.
    if (count == 0) return false;

    int mask = 0;
    for (int j : selected) mask |= 1 << j;
    // With a single sensor, selecting it counts as the whole location, so sensor 0 may then be
    // deleted.
    const bool all = count == m;
    if ((mask & 1) && !all) return Refuse("The first sensor cannot be deleted unless all sensors are deleted.");

    std::vector<DELETION>& list = m_stationData->m_deletions;
    // Stops at the first entry not below m_location, which is either the one to replace or the
    // insertion point that keeps the order: with entries for 2 and 5, location 4 goes in before 5.
    auto it = list.begin();
    while (it != list.end() && it->location < m_location) ++it;
    const bool replace = it != list.end() && it->location == m_location;
    // A replaced entry's own count comes off, so marking a location again is not counted twice.
    // With 7 sensors, going from mask 6 to the whole location adds 1 and takes off 2.
    const int total = m_stationData->CountDeletedReadings() + Readings(mask, m) - (replace ? Readings(it->mask, m) : 0);
    if (total > kMaxDeletions)
        return Refuse(FormatInt("The total number of deletions has exceeded %d.", kMaxDeletions));
    // The new mask replaces the old one and is not merged with it: sensors deleted here earlier
    // but not selected now are no longer deleted.
    if (replace)
        it->mask = mask;
    else
        list.insert(it, DELETION{m_location, mask});
    if (m_lists) m_lists->SetSelected(IDC_SENSOR_LIST, -1, false);
    return true;
}

// ---------------------------------------------------------- Discard Deletion

const IdPair* CDiscardDeletionDlg::HelpTable() const {
    static const IdPair table[] = {
        {IDC_LOCATION, MakeHelpId(kListDialogId, IDC_LOCATION)},
        {IDC_SENSOR_LIST, MakeHelpId(kListDialogId, IDC_SENSOR_LIST)},
        {IDC_SELECT_ALL, MakeHelpId(kListDialogId, IDC_SELECT_ALL)},
        {IDC_UNDELETE, MakeHelpId(kDialogId, IDC_UNDELETE)},
        {0, 0},
    };
    return table;
}

int CDiscardDeletionDlg::SensorCount() const {
    return m_stationData ? std::clamp(m_stationData->GetSensorCount(), 0, static_cast<int>(CSensorData::kMaxSensors))
                         : 0;
}

void CDiscardDeletionDlg::OnInitPage() {
    // Item i of the location list is entry i of m_work, which SelectedEntry depends on to turn the
    // selection into an index.
    m_work = m_stationData ? m_stationData->m_deletions : std::vector<DELETION>();
    PageModel::OnInitPage();
    std::vector<std::string> locations;
    for (const DELETION& e : m_work) locations.push_back(FormatInt("%3d", e.location));
    if (m_lists) {
        m_lists->SetItems(IDC_LOCATION, locations);
        if (!m_work.empty()) m_lists->SetCurSel(IDC_LOCATION, 0);
    }
    FillSensorList();
}

// Gives -1 without list access or a valid selection, so callers must test it before indexing
// m_work.
int CDiscardDeletionDlg::SelectedEntry() const {
    const int sel = m_lists ? m_lists->GetCurSel(IDC_LOCATION) : -1;
    return sel >= 0 && sel < static_cast<int>(m_work.size()) ? sel : -1;
}

void CDiscardDeletionDlg::FillSensorList() {
    // m_listed maps item positions back to sensor numbers and must be rebuilt together with the
    // list box. Mask 12 gives {2, 3}, so item 0 is sensor 2. Without a selected entry both end up
    // empty.
    m_listed.clear();
    const int entry = SelectedEntry();
    if (entry >= 0)
        for (int j = 0; j < SensorCount(); ++j)
            if (m_work[static_cast<std::size_t>(entry)].mask & (1 << j)) m_listed.push_back(j);
    if (m_lists) m_lists->SetItems(IDC_SENSOR_LIST, SensorItems(m_listed));
}

void CDiscardDeletionDlg::OnCommand(int controlId) {
    if (controlId == IDC_LOCATION)
        OnLocationChanged();
    else if (controlId == IDC_SELECT_ALL)
        OnSelectAll();
    else if (controlId == IDC_UNDELETE)
        OnUndelete();
}

void CDiscardDeletionDlg::OnLocationChanged() { FillSensorList(); }

void CDiscardDeletionDlg::OnSelectAll() {
    if (m_lists) m_lists->SetSelected(IDC_SENSOR_LIST, -1, true);
}

void CDiscardDeletionDlg::OnUndelete() {
    const int entry = SelectedEntry();
    if (entry < 0 || !m_lists) return;
    const std::vector<int> items = m_lists->GetSelections(IDC_SENSOR_LIST);
    if (items.empty()) return;
    DELETION& e = m_work[static_cast<std::size_t>(entry)];
    // Items are positions, translated through m_listed: with mask 12, item 1 is sensor 3 and
    // leaves mask 4. The list is refilled after the loop, since refilling changes what the
    // positions mean.
    for (int item : items)
        if (item >= 0 && item < static_cast<int>(m_listed.size()))
            e.mask &= ~(1 << m_listed[static_cast<std::size_t>(item)]);
    FillSensorList();
}

void CDiscardDeletionDlg::OnOK() {
    if (m_stationData) m_stationData->m_deletions = m_work;
}
