/*
 * Suggests, edits and tests the element counts of a finite-element mesh: four radial zones
 * measured in contact radii, and one count for each layer. LoadFrom copies the document's counts
 * into two sets, the accepted and the working ones. The edits and the default command change the
 * working set alone; OnOK makes it the accepted set, and StoreTo writes that to the document.
 * RegenerateMesh borrows the default rules without showing the dialog, and MeshSizeProblem tests
 * the sums over a whole direction, where the dialog limits each count by itself.
 */
#include "app/analysis/pages/mesh_dialog.h"

#include "app/core/pages/number_format.h"
#include "platform/message.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

using zk::help::IdPair;
using zk::help::MakeHelpId;
using zk::pages::DataExchange;
using zk::pages::FormatDouble;
using zk::pages::FormatInt;

namespace {

// Far more elements than any run takes; keeps a count worked out from an
// absurd input inside an int.
constexpr float kCountCap = 100000.0f;

// trunc(x) for a count: truncation toward zero, with nothing below 0 (a
// negative or undefined quotient gives no elements) and nothing past the cap.
int TruncCount(float x) {
    // The negated test also sends NaN to 0. The cap is tested before the cast because converting a
    // float too large for an int is undefined.
    if (!(x > 0.0f)) return 0;
    if (x >= kCountCap) return static_cast<int>(kCountCap);
    return static_cast<int>(x);
}

// "%d" into a message; the pages' formatter keeps the C locale.
std::string Int(const char* format, long long v) { return FormatInt(format, v); }

}  // namespace

std::string CMeshDlg::RangeLabel(int zone, int lateralBoundary) {
    switch (zone) {
        case 0:
            return "1        R =  0 -  a";
        case 1:
            return "2        R =  a -  3a";
        case 2:
            return "3        R =  3a -  6a";
        case 3:
            return "4        R =  6a -  " + Int("%da", lateralBoundary);
        default:
            return std::string();
    }
}

// Outer radius of a zone in multiples of the contact radius. Zone -1 gives 0, so the difference of
// two neighbouring bounds works for the first zone too: a lateral boundary of 20 gives widths of
// 1, 2, 3 and 14.
int CMeshDlg::ZoneBound(int zone, int lateralBoundary) {
    static const int kBounds[3] = {1, 3, 6};
    if (zone < 0) return 0;
    return zone < 3 ? kBounds[zone] : lateralBoundary;
}

const IdPair* CMeshDlg::HelpTable() const {
    static const IdPair table[] = {
        {IDC_RANGE_LIST, MakeHelpId(kDialogId, IDC_RANGE_LIST)},
        {IDC_LAYER_LIST, MakeHelpId(kDialogId, IDC_LAYER_LIST)},
        {IDC_RANGE_COUNT, MakeHelpId(kDialogId, IDC_RANGE_COUNT)},
        {IDC_LAYER_COUNT, MakeHelpId(kDialogId, IDC_LAYER_COUNT)},
        {IDC_DEFAULT, MakeHelpId(kDialogId, IDC_DEFAULT)},
        {0, 0},
    };
    return table;
}

int CMeshDlg::UsedLayers() const { return std::clamp(m_layerCount, 1, static_cast<int>(kMaxLayers)); }

void CMeshDlg::LoadFrom(const CCorvexDocData& doc) {
    m_flags = doc.m_flags;
    m_layerCount = doc.m_material.m_layerCount;
    m_lateralBoundary = doc.m_lateralBoundary;
    for (int i = 0; i < kMaxLayers; ++i) {
        m_name[i] = doc.m_material.m_name[i];
        m_materialType[i] = doc.m_material.m_materialType[i];
        m_thickness[i] = doc.m_material.m_thickness[i];
        m_layerElements[i] = m_workLayer[i] = doc.m_layerElements[i];
    }
    m_contactRadius = doc.m_contactRadius;
    for (int k = 0; k < kZones; ++k) m_zoneCount[k] = m_workZone[k] = doc.m_zoneElements[k];
}

void CMeshDlg::StoreTo(CCorvexDocData& doc) const {
    for (int k = 0; k < kZones; ++k) doc.m_zoneElements[k] = m_zoneCount[k];
    for (int i = 0; i < kMaxLayers; ++i) doc.m_layerElements[i] = m_layerElements[i];
}

// Fills the working counts from the thicknesses and the contact radius. Each step needs the one
// before: the row height of layer 1 sets the zone counts, and the element width in zone 1 sets the
// rows of the lower layers.
void CMeshDlg::ComputeDefaultMesh(int si) {
    // Everything in inches and single precision, as the counts were always
    // worked out; the inputs themselves are left in document units.
    const float scale = si ? 25.4f : 1.0f;
    const int n = UsedLayers();
    float t[kMaxLayers];
    for (int i = 0; i < n; ++i) t[i] = m_thickness[i] / scale;
    const float a = m_contactRadius / scale;

    // Layer 1: 5 rows up to 2 in, 10 from 8 in, in between by thickness.
    const float t1 = t[0];
    // A 4 in layer gives (4 - 2) * 5 / 6 + 0.49 = 2.16, cut to 2, so 7 rows of 0.571 in. The
    // formula meets the fixed counts at both ends: 5 at 2 in and 10 at 8 in.
    int n1;
    if (t1 < 2.0f)
        n1 = 5;
    else if (t1 > 8.0f)
        n1 = 10;
    else
        n1 = TruncCount((t1 - 2.0f) * 5.0f / 6.0f + 0.49f) + 5;
    m_workLayer[0] = n1;
    const float h = t1 / static_cast<float>(n1);

    // Zones: the target element width grows from h in zone 1 to 4h in zone 4.
    for (int k = 0; k < kZones; ++k) {
        const float width = static_cast<float>(ZoneBound(k, m_lateralBoundary) - ZoneBound(k - 1, m_lateralBoundary));
        const float target = static_cast<float>(k + 1) * h;
        // Adding 1 after truncation takes a fraction up to the next whole element and leaves one
        // element even when layer 1 has no thickness. With a = 6 in, h = 0.571 in and a boundary
        // of 20, zone 1 works out at 10.5, so 11 elements, and zone 4 at 14 * 6 / 2.286 = 36.75,
        // so 37.
        m_workZone[k] = (target > 0.0f ? TruncCount(width * a / target) : 0) + 1;
    }

    // The actual element width of zone 1; the rows of the layers below grow
    // towards four times it at the last layer.
    const float w = 1.0f * a / static_cast<float>(m_workZone[0]);
    for (int i = 1; i < n; ++i) {
        // The factor rises evenly to 4 at the last layer; with three layers it is 2.5, then 4.
        // With a single layer the loop does not run, so n - 1 is never 0 here.
        const float f = static_cast<float>(i) * 3.0f / static_cast<float>(n - 1) + 1.0f;
        const int e = (w > 0.0f ? TruncCount(t[i] / (f * w)) : 0) + 1;
        const bool last = i == n - 1;
        // The last layer gets a row for every two inches and at least 10, the others a row for
        // every inch and at least 5. With w = 6 / 11 = 0.545 in and three layers, an 8 in middle
        // layer needs 6 rows by width but gets 8 from this floor; a 100 in last layer needs 46 and
        // gets 50.
        const int floor = last ? std::max(TruncCount(t[i] / 2.0f), 10) : std::max(TruncCount(t[i]), 5);
        m_workLayer[i] = std::max(e, floor);
    }
}

// Tests each zone against each used layer and describes only the first pair that fails. Document
// units will do, since a ratio does not depend on them.
std::string CMeshDlg::AspectRatioProblem() const {
    const int n = UsedLayers();
    const float a = m_contactRadius;
    for (int k = 0; k < kZones; ++k) {
        const float span =
            static_cast<float>(ZoneBound(k, m_lateralBoundary) - ZoneBound(k - 1, m_lateralBoundary)) * a;
        for (int i = 0; i < n; ++i) {
            const float t = m_thickness[i];
            // A pair without a width or a height has no usable ratio: it
            // fails, and nothing is divided by a count of 0.
            const bool zoneOk = m_workZone[k] >= 1;
            const bool layerOk = m_workLayer[i] >= 1;
            const float w = zoneOk ? span / static_cast<float>(m_workZone[k]) : 0.0f;
            const float hgt = layerOk ? t / static_cast<float>(m_workLayer[i]) : 0.0f;
            bool failed = !(w > 0.0f) || !(hgt > 0.0f);
            if (!failed) {
                const float ratio = hgt / w;
                failed = ratio > kMaxAspectRatio || ratio < 1.0f / kMaxAspectRatio;
            }
            if (!failed) continue;
            std::string text =
                "Invalid aspect ratio in layer " + Int("%d", i + 1) + ", region " + Int("%d", k + 1) + ".\n";
            // A missing count is the one suggested; otherwise the taller
            // side gets more elements.
            if (zoneOk && (!layerOk || hgt > w)) {
                // Truncation plus 1 gives a count whose rows stay below the allowed height. If
                // kMaxAspectRatio * w were 3 and the layer 10 thick, 3.33 would be cut to 3 and 4
                // rows of 2.5 suggested.
                const int suggested = (w > 0.0f ? TruncCount(t / (kMaxAspectRatio * w)) : 0) + 1;
                text +=
                    "Suggested number of elements in layer " + Int("%d", i + 1) + " is " + Int("%d", suggested) + ".";
            } else {
                const int suggested = (hgt > 0.0f ? TruncCount(span / (kMaxAspectRatio * hgt)) : 0) + 1;
                text +=
                    "Suggested number of elements in region " + Int("%d", k + 1) + " is " + Int("%d", suggested) + ".";
            }
            text += "\nMaximum aspect ratio allowed is 1:" + FormatDouble("%1.1f", kMaxAspectRatio) + " or " +
                    FormatDouble("%1.1f", kMaxAspectRatio) + ":1";
            return text;
        }
    }
    return std::string();
}

void CMeshDlg::DoDataExchange(DataExchange& dx) {
    // The selections index the working counts: held to the rows that exist.
    m_selRange = std::clamp(m_selRange, 0, kZones - 1);
    m_selLayer = std::clamp(m_selLayer, 0, UsedLayers() - 1);
    dx.Text(IDC_RANGE_COUNT, m_workZone[m_selRange]);
    dx.MinMax(m_workZone[m_selRange], 1, kMaxRadialElements);
    dx.Text(IDC_LAYER_COUNT, m_workLayer[m_selLayer]);
    dx.MinMax(m_workLayer[m_selLayer], 1, kMaxVerticalElements);
}

bool CMeshDlg::ReadBack() {
    int zones[kZones], layers[kMaxLayers];
    std::copy(std::begin(m_workZone), std::end(m_workZone), zones);
    std::copy(std::begin(m_workLayer), std::end(m_workLayer), layers);
    if (UpdateData(true)) return true;
    // A count refused by its range was taken over before the test said no.
    std::copy(zones, zones + kZones, m_workZone);
    std::copy(layers, layers + kMaxLayers, m_workLayer);
    UpdateData(false);
    return false;
}

// The count sits in column 1 of the range rows and column 2 of the layer rows. OnFieldLeft and
// OnCommand rewrite single cells by these numbers, so a change of columns has to be made in all
// three places.
void CMeshDlg::FillLists() {
    if (!m_lists) return;
    std::vector<std::vector<std::string>> ranges, layers;
    for (int k = 0; k < kZones; ++k) ranges.push_back({RangeLabel(k, m_lateralBoundary), Int("%5d", m_workZone[k])});
    for (int i = 0; i < UsedLayers(); ++i)
        layers.push_back(
            {Int("%-10d", i + 1) + m_name[i], FormatDouble("%5.2f", m_thickness[i]), Int("%5d", m_workLayer[i])});
    m_lists->SetRows(IDC_RANGE_LIST, ranges);
    m_lists->SetRows(IDC_LAYER_LIST, layers);
    m_lists->SelectRow(IDC_RANGE_LIST, m_selRange);
    m_lists->SelectRow(IDC_LAYER_LIST, m_selLayer);
}

void CMeshDlg::OnInitPage() {
    // Each showing starts from the accepted counts, so working changes not taken over by OnOK are
    // dropped. Counts and selections are set before FillLists and the base class put them on the
    // screen.
    for (int k = 0; k < kZones; ++k) m_workZone[k] = m_zoneCount[k];
    for (int i = 0; i < kMaxLayers; ++i) m_workLayer[i] = m_layerElements[i];
    m_selRange = 0;
    m_selLayer = 0;
    FillLists();
    PageModel::OnInitPage();
}

bool CMeshDlg::OnListSelection(int listId) {
    if (!m_lists || !HasControls()) return true;
    const bool ranges = listId == IDC_RANGE_LIST;
    if (!ranges && listId != IDC_LAYER_LIST) return true;
    const int shown = ranges ? m_selRange : m_selLayer;
    // The list may already have moved to a new row while the edit still belongs to the old one.
    // That edit is tested first; if it is refused, the old row is selected again, so edit and row
    // keep matching.
    if (!CheckField(ranges ? IDC_RANGE_COUNT : IDC_LAYER_COUNT,
                    Int("%d", ranges ? m_workZone[shown] : m_workLayer[shown]))) {
        m_lists->SelectRow(listId, shown);
        return false;
    }
    const int row = m_lists->SelectedRow(listId);
    if (listId == IDC_RANGE_LIST && row >= 0 && row < kZones) {
        m_selRange = row;
        Controls().SetText(IDC_RANGE_COUNT, Int("%d", m_workZone[row]));
        Controls().Focus(IDC_RANGE_COUNT);
    } else if (listId == IDC_LAYER_LIST && row >= 0 && row < UsedLayers()) {
        m_selLayer = row;
        Controls().SetText(IDC_LAYER_COUNT, Int("%d", m_workLayer[row]));
        Controls().Focus(IDC_LAYER_COUNT);
    }
    return true;
}

bool CMeshDlg::OnFieldLeft(int controlId) {
    if (controlId != IDC_RANGE_COUNT && controlId != IDC_LAYER_COUNT) return true;
    if (!ReadBack()) return false;
    if (m_lists) {
        if (controlId == IDC_RANGE_COUNT)
            m_lists->SetCell(IDC_RANGE_LIST, m_selRange, 1, Int("%5d", m_workZone[m_selRange]));
        else
            m_lists->SetCell(IDC_LAYER_LIST, m_selLayer, 2, Int("%5d", m_workLayer[m_selLayer]));
    }
    return true;
}

void CMeshDlg::OnCommand(int controlId) {
    if (controlId != IDC_DEFAULT) return;  // "Help" has no action of its own
    ComputeDefaultMesh(IsSI() ? 1 : 0);
    if (m_lists) {
        for (int k = 0; k < kZones; ++k) m_lists->SetCell(IDC_RANGE_LIST, k, 1, Int("%5d", m_workZone[k]));
        for (int i = 0; i < UsedLayers(); ++i) m_lists->SetCell(IDC_LAYER_LIST, i, 2, Int("%5d", m_workLayer[i]));
    }
    // The edits still show the old counts; unless they are rewritten, the next read would put
    // those back over the new ones.
    UpdateData(false);
}

bool CMeshDlg::OnKillActive() {
    if (!ReadBack()) return false;
    const std::string problem = AspectRatioProblem();
    if (problem.empty()) return true;
    // Only Retry keeps the user on the page. Cancel goes on with the mesh as it is, so a poor
    // aspect ratio is a warning and not a bar.
    return zk::MessageBox(problem, kWarningTitle, zk::MsgButtons::RetryCancel, zk::MsgIcon::Warning) !=
           zk::MsgResult::Retry;
}

void CMeshDlg::OnOK() {
    for (int k = 0; k < kZones; ++k) m_zoneCount[k] = m_workZone[k];
    for (int i = 0; i < kMaxLayers; ++i) m_layerElements[i] = m_workLayer[i];
}

// --- document rules ------------------------------------------------------------

void RegenerateMesh(CCorvexDocData& doc, int fromLayer) {
    CMeshDlg dlg;  // never shown: only its rules
    dlg.LoadFrom(doc);
    dlg.ComputeDefaultMesh(doc.IsSI() ? 1 : 0);
    const int n = dlg.UsedLayers();
    if (doc.m_flags & kFlagAccepted) {
        // In an accepted document the zones and the layers above fromLayer keep their counts. With
        // four layers and fromLayer 2, only entries 2 and 3 are replaced; a value past the last
        // layer replaces none.
        for (int i = std::clamp(fromLayer, 0, n); i < n; ++i) doc.m_layerElements[i] = dlg.m_workLayer[i];
    } else {
        for (int k = 0; k < CMeshDlg::kZones; ++k) doc.m_zoneElements[k] = dlg.m_workZone[k];
        for (int i = 0; i < n; ++i) doc.m_layerElements[i] = dlg.m_workLayer[i];
    }
    doc.UpdateDerived(doc.IsSI() ? 1 : 0);
}

std::string MeshSizeProblem(CCorvexDocData& doc) {
    doc.UpdateDerived(doc.IsSI() ? 1 : 0);
    // Summed wide, each count at least 1: a negative count must not bring
    // a sum under its limit, nor a huge one wrap it round.
    const int n = std::clamp(doc.m_material.m_layerCount, 1, static_cast<int>(CCorvexDocData::kMaxLayers));
    long long radial = 0, vertical = 0;
    bool zonesOk = true, layersOk = true;
    for (int k = 0; k < CCorvexDocData::kZones; ++k) {
        zonesOk = zonesOk && doc.m_zoneElements[k] >= 1;
        radial += doc.m_zoneElements[k];
    }
    for (int i = 0; i < n; ++i) {
        layersOk = layersOk && doc.m_layerElements[i] >= 1;
        vertical += doc.m_layerElements[i];
    }
    // The minimum in each direction is tested before its sum, and only the first problem found is
    // returned, so a second one shows up on the next call.
    if (!zonesOk) return "No. of elements in each range of the horizontal direction must be at least 1.";
    if (radial > CMeshDlg::kMaxRadialElements)
        return Int("No. of elements in the horizontal direction must be less than %d.\n",
                   CMeshDlg::kMaxRadialElements) +
               "Reduce distance to lateral boundary or specify coaser elements.";
    if (!layersOk) return "No. of elements in each layer must be at least 1.";
    if (vertical > CMeshDlg::kMaxVerticalElements)
        return Int("No. of elements in the vertical direction must be less than %d.\n",
                   CMeshDlg::kMaxVerticalElements) +
               "Reduce depth of roadbed soil or specify coaser elements.";
    return std::string();
}

bool CheckMeshSize(CCorvexDocData& doc) {
    const std::string problem = MeshSizeProblem(doc);
    if (problem.empty()) return true;
    zk::MessageBox(problem, zk::kRunTimeError, zk::MsgButtons::OK, zk::MsgIcon::Error);
    return false;
}
