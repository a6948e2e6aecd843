/*
 * Runs the design dialog and its preferences dialog on top of CAashtoDesign, keeping three things
 * in step: the controls, the members and cells, and the record m_data. LoadFromDocument comes
 * first, then OnInitPage fills the rows; an edited field that loses the focus is read, checked and
 * stored in the record, and a changed input clears the results. OnCommand runs calculation, report
 * and preferences, and OnKillActive ends in AcceptDesign; m_inCommand holds off the field checks
 * meanwhile. The work is done on copies, and StoreToDocument carries them back.
 */
#include "app/design/pages/aashto_design_dlg.h"

#include "app/core/documents/aashto_doc_data.h"
#include "app/core/pages/flag_scope.h"
#include "platform/atomic_file.h"
#include "platform/message.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

using zk::help::MakeHelpId;
using zk::pages::ControlAccess;
using zk::pages::DataExchange;

namespace {

void InputError(const char* text) {
    zk::MessageBox(text, CAashtoDesignDlg::kInputErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

bool Usable(float v) { return v > 0.0f && std::isfinite(v); }

constexpr int kRows = CAashtoDesign::kRows;

// Columns of the row table.
enum Column { kName, kThickness, kModulus, kCoeff, kDrainage, kCalcSN, kCalcThickness, kColumns };

// Lets the rows be walked by column. The enum's order matters: the help table loops from
// kThickness to the end, and OnFieldLeft takes kThickness to kDrainage as the columns a user
// edits.
const int* ColumnIds(int column) {
    switch (column) {
        case kName:
            return CAashtoDesignDlg::kNameIds;
        case kThickness:
            return CAashtoDesignDlg::kThicknessIds;
        case kModulus:
            return CAashtoDesignDlg::kModulusIds;
        case kCoeff:
            return CAashtoDesignDlg::kCoeffIds;
        case kDrainage:
            return CAashtoDesignDlg::kDrainageIds;
        case kCalcSN:
            return CAashtoDesignDlg::kCalcSNIds;
        case kCalcThickness:
            return CAashtoDesignDlg::kCalcThicknessIds;
    }
    return nullptr;
}

// The row names get no help entry, as the columns start at kThickness; the closing pair of zeros
// ends the table.
std::vector<zk::help::IdPair> MakeDesignHelpTable() {
    using D = CAashtoDesignDlg;
    std::vector<zk::help::IdPair> t;
    auto add = [&t](int id) { t.push_back({static_cast<std::uint32_t>(id), MakeHelpId(D::kDialogId, id)}); };
    for (int id : {D::IDC_ESAL, D::IDC_RELIABILITY, D::IDC_SO, D::IDC_PI, D::IDC_PT, D::IDC_ROADBED_MODULUS}) add(id);
    for (int c = kThickness; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) add(ColumnIds(c)[r]);
    for (int id : {D::IDC_SN_REQUIRED, D::IDC_SN_CALCULATED, D::IDC_CALCULATE, D::IDC_OK, D::IDC_CANCEL}) add(id);
    t.push_back({0, 0});
    return t;
}

const zk::help::IdPair kPrefHelp[] = {
    {CAashtoPrefDlg::IDC_SYNC_YES, MakeHelpId(CAashtoPrefDlg::kDialogId, CAashtoPrefDlg::IDC_SYNC_YES)},
    {CAashtoPrefDlg::IDC_SYNC_NO, MakeHelpId(CAashtoPrefDlg::kDialogId, CAashtoPrefDlg::IDC_SYNC_NO)},
    {CAashtoPrefDlg::IDC_ROUND_NO, MakeHelpId(CAashtoPrefDlg::kDialogId, CAashtoPrefDlg::IDC_ROUND_NO)},
    {CAashtoPrefDlg::IDC_ROUND_YES, MakeHelpId(CAashtoPrefDlg::kDialogId, CAashtoPrefDlg::IDC_ROUND_YES)},
    {CAashtoPrefDlg::IDC_ROUNDING_UNIT, MakeHelpId(CAashtoPrefDlg::kDialogId, CAashtoPrefDlg::IDC_ROUNDING_UNIT)},
    {0, 0},
};

}  // namespace

// ---------------------------------------------------------------------------
// Preferences

const zk::help::IdPair* CAashtoPrefDlg::HelpTable() const { return kPrefHelp; }

void CAashtoPrefDlg::DoDataExchange(DataExchange& dx) { dx.Text(IDC_ROUNDING_UNIT, m_roundingUnit); }

// Called on opening and at both rounding buttons, so the unit can be edited just while rounding is
// on.
void CAashtoPrefDlg::EnableUnit() {
    const bool on = (m_flags & CAashtoDesign::kFlagRound) != 0;
    Controls().Enable(IDC_ROUNDING_UNIT, on);
    Controls().Enable(IDC_UNIT_LABEL, on);
}

void CAashtoPrefDlg::OnInitPage() {
    PageModel::OnInitPage();
    ControlAccess& c = Controls();
    // The flag is stored in the negative: clear means that modulus and coefficient are kept in
    // step.
    const bool noSync = (m_flags & CAashtoDesign::kFlagNoSync) != 0;
    c.SetCheck(IDC_SYNC_YES, !noSync);
    c.SetCheck(IDC_SYNC_NO, noSync);
    const bool round = (m_flags & CAashtoDesign::kFlagRound) != 0;
    c.SetCheck(IDC_ROUND_YES, round);
    c.SetCheck(IDC_ROUND_NO, !round);
    c.SetText(IDC_UNIT_LABEL, (m_flags & CAashtoDesign::kFlagSI) ? "(mm)" : "(inches)");
    EnableUnit();
}

void CAashtoPrefDlg::OnCommand(int controlId) {
    switch (controlId) {
        case IDC_SYNC_YES:
            m_flags &= ~std::uint32_t(CAashtoDesign::kFlagNoSync);
            break;
        case IDC_SYNC_NO:
            m_flags |= CAashtoDesign::kFlagNoSync;
            break;
        case IDC_ROUND_YES:
            m_flags |= CAashtoDesign::kFlagRound;
            EnableUnit();
            break;
        case IDC_ROUND_NO:
            m_flags &= ~std::uint32_t(CAashtoDesign::kFlagRound);
            EnableUnit();
            break;
        default:
            break;
    }
}

bool CAashtoPrefDlg::OnKillActive() {
    if (!UpdateData(true)) return false;
    // Checked with rounding off as well, so a unit that is zero, negative or not finite is not
    // taken over.
    if (!Usable(m_roundingUnit)) return Refuse(IDC_ROUNDING_UNIT, kUnitMustBePositive);
    return true;
}

// ---------------------------------------------------------------------------
// Design dialog

const int CAashtoDesignDlg::kNameIds[kRows] = {1129, 1127, 1146, 1152, 1158, 1164, 1170};
// These ids follow no fixed step from row to row (1128, 1130, 1145), so a control is looked up by
// row here and not calculated.
const int CAashtoDesignDlg::kThicknessIds[kRows] = {1128, 1130, 1145, 1151, 1157, 1163, 1169};
const int CAashtoDesignDlg::kModulusIds[kRows] = {1122, 1131, 1141, 1147, 1153, 1159, 1165};
const int CAashtoDesignDlg::kCoeffIds[kRows] = {1124, 1132, 1142, 1148, 1154, 1160, 1166};
const int CAashtoDesignDlg::kDrainageIds[kRows] = {1125, 1133, 1143, 1149, 1155, 1161, 1167};
const int CAashtoDesignDlg::kCalcSNIds[kRows] = {1126, 1134, 1144, 1150, 1156, 1162, 1168};
const int CAashtoDesignDlg::kCalcThicknessIds[kRows] = {1135, 1136, 1137, 1138, 1139, 1140, 1171};

CAashtoDesignDlg::CAashtoDesignDlg() {
    for (int r = 0; r < kRows; ++r) {
        m_modulusCell[r].SetFormat("%5.0f");
        m_coeffCell[r].SetFormat("%5.4f");
        m_drainageCell[r].SetFormat("%1.2f");
    }
}

const zk::help::IdPair* CAashtoDesignDlg::HelpTable() const {
    // Built at the first call and kept, so the returned pointer stays valid for later callers.
    static const std::vector<zk::help::IdPair> table = MakeDesignHelpTable();
    return table.data();
}

// Must run before OnInitPage, which reads the record, flags and roadbed modulus from these copies.
void CAashtoDesignDlg::LoadFromDocument(const CAashtoDocData& doc) {
    m_data = doc.m_data;
    m_flags = doc.m_flags;
    m_roundingUnit = doc.m_roundingUnit;
    m_roadbedModulus = doc.RoadbedModulus();
    m_titles.route = doc.m_route;
    m_titles.region = doc.m_region;
    m_titles.controlSection = doc.m_controlSection;
    m_titles.lane = doc.m_lane;
    m_titles.jobNo = doc.m_jobNo;
    m_titles.trialNo = doc.m_trialNo;
    m_titles.description = doc.m_description;
    m_reportPath = doc.ResultPath(".aso");
}

// Titles and report path are not written back; the dialog just reads them.
void CAashtoDesignDlg::StoreToDocument(CAashtoDocData& doc) const {
    doc.m_data = m_data;
    doc.m_flags = m_flags;
    doc.m_roundingUnit = m_roundingUnit;
    doc.SetRoadbedModulus(m_roadbedModulus);
}

std::string CAashtoDesignDlg::Heading(int controlId, bool si) {
    switch (controlId) {
        case IDC_THICKNESS_HEADING:
            return si ? "Specified\nThickness\n(mm)" : "Specified\nThickness\n(inches)";
        case IDC_MODULUS_HEADING:
            return si ? "Modulus\n(kPa)" : "Modulus\n(psi)";
        case IDC_CALC_THICKNESS_HEADING:
            return si ? "Calculated\nThickness\n(mm)" : "Calculated\nThickness\n(inches)";
        case IDC_ROADBED_UNIT:
            return si ? "(kPa)" : "(psi)";
        default:
            return std::string();
    }
}

bool CAashtoDesignDlg::RowInUse(int row) const {
    // Rows 0 to 2 are there even with fewer layers, the same rule as `last` in Design and
    // ReportRows; the three must agree.
    return row >= 0 && row < kRows && (row <= 2 || row <= m_data.m_layerCount);
}

std::string CAashtoDesignDlg::RowName(int row) const {
    static const char* const kCourses[3] = {" - Surface", " - Leveling", " - Base"};
    if (!RowInUse(row)) return std::string();
    // The first layer is split into three courses, so later names lie two places back: row 3 takes
    // m_name[1].
    if (row <= 2) return m_data.m_name[0] + kCourses[row];
    return m_data.m_name[row - 2];  // rows 3..n: layers 2..n-1
}

void CAashtoDesignDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(IDC_ESAL, m_esalCell);
    dx.Text(IDC_PI, m_pi);
    dx.Text(IDC_PT, m_pt);
    dx.Text(IDC_RELIABILITY, m_reliability);
    // ReadFields repeats this range, so the two must change together.
    dx.MinMax(m_reliability, 0.0f, 100.0f);
    dx.Text(IDC_SO, m_so);
    dx.Text(IDC_ROADBED_MODULUS, m_roadbedModulus);
    for (int r = 0; r < kRows; ++r) {
        dx.Text(kNameIds[r], m_rowName[r]);
        dx.Text(kThicknessIds[r], m_thicknessCell[r]);
        dx.Text(kModulusIds[r], m_modulusCell[r]);
        dx.Text(kCoeffIds[r], m_coeffCell[r]);
        dx.Text(kDrainageIds[r], m_drainageCell[r]);
        dx.Text(kCalcSNIds[r], m_calcSNCell[r]);
        dx.Text(kCalcThicknessIds[r], m_calcThicknessCell[r]);
    }
    // Results are shown, never read back: their "%.6g" texts would round
    // the structural numbers that acceptance compares. Without results
    // they show nothing (a "0" would read as a structural number).
    if (!dx.Saving()) {
        if (HasResults()) {
            dx.Text(IDC_SN_REQUIRED, m_snRequired);
            dx.Text(IDC_SN_CALCULATED, m_snCalculated);
        } else if (!dx.Failed()) {
            dx.Controls().SetText(IDC_SN_REQUIRED, std::string());
            dx.Controls().SetText(IDC_SN_CALCULATED, std::string());
        }
    }
}

bool CAashtoDesignDlg::ReadFields() {
    if (UpdateData(true)) return true;
    // The framework has shown why once and put the focus on the field. The
    // field gets its last value back, so the same text is not refused a
    // second time when the focus leaves it (the message box itself takes
    // the focus when a button's key ran the exchange), and the results
    // beside it stay those of the inputs shown.
    struct Input {
        int id;
        float& member;
        float last;
    };
    const int roadbedRow = m_data.m_layerCount + 1;
    // Same row as in SetRoadbedInRecord; where the record has none, the member itself serves as
    // the last value.
    const float roadbed = roadbedRow >= 0 && roadbedRow < kRows ? m_data.m_modulus[roadbedRow] : m_roadbedModulus;
    const Input inputs[] = {
        {IDC_PI, m_pi, m_data.m_pi},
        {IDC_PT, m_pt, m_data.m_pt},
        {IDC_RELIABILITY, m_reliability, m_data.m_reliability},
        {IDC_SO, m_so, m_data.m_so},
        {IDC_ROADBED_MODULUS, m_roadbedModulus, roadbed},
    };
    ControlAccess& c = Controls();
    int refused = 0;
    for (const Input& in : inputs) {
        // UpdateData tells just that something failed, so the texts are read again to find which;
        // readable ones are left alone.
        float v = 0.0f;
        const bool readable = zk::pages::ReadFloat(c.GetText(in.id), v);
        if (readable && (in.id != IDC_RELIABILITY || (v >= 0.0f && v <= 100.0f))) continue;
        in.member = in.last;
        c.SetText(in.id, zk::pages::ShowFloat(in.last));
        if (refused == 0) refused = in.id;
    }
    // The user goes on in the field refused, its value selected: what is
    // typed next replaces it.
    if (refused != 0) c.Focus(refused);
    return false;
}

// A refusal is not passed on, but ReadFields has then put the last values back. OnCommand and
// OnKillActive read the fields first and stop at a refusal, so the base class normally meets
// readable ones.
void CAashtoDesignDlg::ReadDialog() {
    if (HasControls()) ReadFields();
}

void CAashtoDesignDlg::WriteDialog() {
    if (HasControls()) UpdateData(false);
}

void CAashtoDesignDlg::FocusControl(int controlId) {
    if (HasControls()) Controls().Focus(controlId);
}

void CAashtoDesignDlg::RefuseInput(InputField field, int row, const std::string& text) {
    const bool cell = row >= 0 && row < kRows;
    int id = 0;
    switch (field) {
        case kEsalField:
            id = IDC_ESAL;
            break;
        case kReliabilityField:
            id = IDC_RELIABILITY;
            break;
        case kServiceabilityField:
            id = IDC_PI;
            break;
        case kRoadbedField:
            id = IDC_ROADBED_MODULUS;
            break;
        case kModulusField:
            // Design passes the supporting row here, so a modulus refused while solving row 1
            // leads to the cell of row 2.
            id = cell ? kModulusIds[row] : IDC_ROADBED_MODULUS;
            break;
        case kCoeffField:
            id = cell ? kCoeffIds[row] : 0;
            break;
    }
    if (!HasControls()) return CAashtoDesign::RefuseInput(field, row, text);
    Refuse(id, text);
}

// Fills a blank thickness cell too, which ends its mark as a row to design; OnInitPage therefore
// blanks cells after this.
void CAashtoDesignDlg::ShowRow(int r) {
    m_thicknessCell[r].SetValue(m_data.m_thickness[r]);
    m_modulusCell[r].SetValue(m_data.m_modulus[r]);
    m_coeffCell[r].SetValue(m_data.m_layerCoefficient[r]);
    m_drainageCell[r].SetValue(m_data.m_drainage[r]);
}

void CAashtoDesignDlg::SetRoadbedInRecord() {
    // The record keeps the roadbed as the modulus under the last row: n = 4 puts it in row 5. With
    // n = 6 there is no such row and the member alone holds it.
    const int row = m_data.m_layerCount + 1;
    if (row >= 0 && row < kRows) m_data.m_modulus[row] = m_roadbedModulus;
}

void CAashtoDesignDlg::OnInitPage() {
    ControlAccess& c = Controls();
    const bool si = (m_flags & kFlagSI) != 0;
    for (int id : {IDC_THICKNESS_HEADING, IDC_MODULUS_HEADING, IDC_CALC_THICKNESS_HEADING, IDC_ROADBED_UNIT})
        c.SetText(id, Heading(id, si));
    // Set before ShowRow, since SetValue forms its text by this format.
    for (int r = 0; r < kRows; ++r) m_thicknessCell[r].SetFormat(si ? "%1.0f" : "%1.1f");

    // Zero also clears kStateReportStarted, so the first report after opening replaces the file
    // rather than extending it.
    m_state = 0;
    ClearResults();
    m_pi = m_data.m_pi;
    m_pt = m_data.m_pt;
    m_reliability = m_data.m_reliability;
    m_so = m_data.m_so;
    const int roadbedRow = m_data.m_layerCount + 1;
    if (roadbedRow >= 0 && roadbedRow < kRows) m_roadbedModulus = m_data.m_modulus[roadbedRow];
    m_esalCell.SetValue(m_data.m_esal);
    for (int r = 0; r < kRows; ++r) {
        m_rowName[r] = RowName(r);
        m_calcSNCell[r].Text().clear();
        m_calcThicknessCell[r].Text().clear();
        if (RowInUse(r)) {
            // The coefficient follows the modulus on opening, whatever the
            // synchronisation preference.
            SyncModulusAndCoeff(0, r);
            ShowRow(r);
        } else {
            m_thicknessCell[r].Text().clear();
            m_modulusCell[r].Text().clear();
            m_coeffCell[r].Text().clear();
            m_drainageCell[r].Text().clear();
        }
    }
    // Before a first accepted design the stored ESAL is shown when kFlagEsalPage is set, and a 0
    // in row 2 becomes a blank, which offers it as a row to design. After acceptance a 0 stays a
    // real thickness of 0.
    if (!(m_flags & kFlagAccepted)) {
        if (!(m_flags & CAashtoDocData::kFlagEsalPage)) m_esalCell.Text().clear();
        if (m_data.m_thickness[2] == 0.0f) m_thicknessCell[2].Text().clear();
    }
    UpdateData(false);
}

bool CAashtoDesignDlg::OnFieldLeft(int controlId) {
    // A message of the command or the acceptance in progress takes the
    // focus from the field the user is in, and its own event loop runs the
    // check of that field at once, while the command still holds the
    // refused text: that is no leaving of the field, and the command reads
    // and answers for every field itself.
    if (m_inCommand) return true;
    for (int c = kThickness; c <= kDrainage; ++c)
        for (int r = 0; r < kRows; ++r)
            if (ColumnIds(c)[r] == controlId) return OnRowFieldLeft(c, r);
    switch (controlId) {
        case IDC_ROADBED_MODULUS:
            if (!ReadFields()) return false;
            // Stored before the comparison, because DesignInputs reads the record as well as the
            // member; ReadFields also goes back to this value after a later refusal.
            SetRoadbedInRecord();
            DropStaleResults();
            UpdateData(false);
            return true;
        case IDC_PI:
        case IDC_PT:
        case IDC_RELIABILITY:
        case IDC_SO:
            if (!ReadFields()) return false;
            // The record keeps the last readable values, which ReadFields restores when a later
            // text is refused.
            m_data.m_pi = m_pi;
            m_data.m_pt = m_pt;
            m_data.m_reliability = m_reliability;
            m_data.m_so = m_so;
            DropStaleResults();
            UpdateData(false);
            return true;
        // The ESAL field ends here unchecked; CheckESAL tests it at Calculate and on acceptance.
        default:
            return true;
    }
}

bool CAashtoDesignDlg::OnRowFieldLeft(int column, int r) {
    if (!ReadFields()) return false;
    CNumberText* cell = column == kThickness ? &m_thicknessCell[r]
                        : column == kModulus ? &m_modulusCell[r]
                        : column == kCoeff   ? &m_coeffCell[r]
                                             : &m_drainageCell[r];
    if (!RowInUse(r)) {
        cell->Text().clear();
        UpdateData(false);
        return true;
    }
    // A cell the focus only passed through keeps the record's value as it
    // was, not as rounded to the digits it shows.
    CNumberText shown(*cell);
    const float held = column == kThickness ? m_data.m_thickness[r]
                       : column == kModulus ? m_data.m_modulus[r]
                       : column == kCoeff   ? m_data.m_layerCoefficient[r]
                                            : m_data.m_drainage[r];
    // The copy brings the cell's format along, so the stored value is written with the same
    // digits. A coefficient of 0.13776 shows as 0.1378; storing that back would shift it and,
    // through the correlation, the modulus.
    shown.SetValue(held);
    if (cell->Text() == shown.Text()) {
        UpdateData(false);
        return true;
    }
    const bool sync = !(m_flags & kFlagNoSync);
    const float v = cell->GetValue();
    bool accepted = true;
    switch (column) {
        case kCoeff:
            // Zero and negative coefficients are taken, since the correlations can yield them;
            // Design refuses one when it still needs thickness from that row. NaN or infinity
            // restores the stored value without a message.
            if (std::isfinite(v)) {
                m_data.m_layerCoefficient[r] = v;
                if (sync) SyncModulusAndCoeff(1, r);
            }
            // Both cells are rewritten, because the correlation may have changed the other one.
            m_coeffCell[r].SetValue(m_data.m_layerCoefficient[r]);
            m_modulusCell[r].SetValue(m_data.m_modulus[r]);
            break;
        case kDrainage:
            if (Usable(v)) {
                m_data.m_drainage[r] = v;
            } else {
                InputError(kDrainageMessage);
                accepted = false;
            }
            // Taken or refused, the cell is rewritten from the record, so a refused text gives way
            // to the last stored value.
            m_drainageCell[r].SetValue(m_data.m_drainage[r]);
            break;
        case kModulus:
            if (Usable(v)) {
                m_data.m_modulus[r] = v;
                if (sync) SyncModulusAndCoeff(0, r);
            } else {
                InputError(kModulusMessage);
                accepted = false;
            }
            m_modulusCell[r].SetValue(m_data.m_modulus[r]);
            m_coeffCell[r].SetValue(m_data.m_layerCoefficient[r]);
            break;
        case kThickness:
            if (IsBlank(m_thicknessCell[r].Text())) {
                m_thicknessCell[r].Text().clear();  // a row to design; the record keeps its value
            } else {
                // Zero is a real thickness here, unlike a blank, which asks for a design.
                if (v >= 0.0f && std::isfinite(v))
                    m_data.m_thickness[r] = v;
                else {
                    InputError(kThicknessMessage);
                    accepted = false;
                }
                m_thicknessCell[r].SetValue(m_data.m_thickness[r]);
            }
            break;
        default:
            break;
    }
    // Cleared before the write-out, so emptied results vanish from the controls in the same step.
    DropStaleResults();
    UpdateData(false);
    return accepted;
}

void CAashtoDesignDlg::OnPreferences() {
    if (!m_runPreferences) return;
    // The preferences dialog works on copies that are taken back after OK alone. Without a runner
    // set, the command does nothing.
    CAashtoPrefDlg pref;
    pref.m_flags = m_flags;
    pref.m_roundingUnit = m_roundingUnit;
    if (!m_runPreferences(pref)) return;
    m_flags = pref.m_flags;
    m_roundingUnit = pref.m_roundingUnit;
    // A new rounding makes other thicknesses.
    if (DropStaleResults() && HasControls()) UpdateData(false);
}

void CAashtoDesignDlg::OnCommand(int controlId) {
    // Holds m_inCommand for the whole command, so OnFieldLeft stays out of the way while message
    // boxes move the focus.
    const zk::pages::FlagScope busy(m_inCommand);
    switch (controlId) {
        case IDC_CALCULATE: {
            if (!ReadFields()) return;
            if (m_radixa)
                OnCalculate(m_radixa);
            else
                OnCalculate(m_librarySearchDirs);
            return;
        }
        case ID_APPEND_OUTPUT:
            if (!ReadFields()) return;
            // Old results must go first, or the table would pair them with inputs they do not come
            // from. The ESAL, for one, may have been edited without a check since the calculation.
            if (DropStaleResults()) UpdateData(false);
            WriteOutput();
            return;
        case ID_PREFERENCES:
            OnPreferences();
            return;
        default:
            return;
    }
}

bool CAashtoDesignDlg::OnKillActive() {
    const zk::pages::FlagScope busy(m_inCommand);
    if (!ReadFields()) return false;
    // StoreToDocument hands over the record, so it must hold the fields' values before acceptance,
    // even if a field has not reported being left.
    m_data.m_pi = m_pi;
    m_data.m_pt = m_pt;
    m_data.m_reliability = m_reliability;
    m_data.m_so = m_so;
    SetRoadbedInRecord();
    return AcceptDesign();
}

// The texts come from the cells, so the report shows what the dialog shows, with a blank specified
// thickness for a designed row.
std::vector<AsoRow> CAashtoDesignDlg::ReportRows() const {
    std::vector<AsoRow> rows;
    // Matches RowInUse and stays inside the 7 rows: n = 1 still gives rows 0 to 2.
    const int last = std::min(std::max(m_data.m_layerCount, 2), kRows - 1);
    for (int r = 0; r <= last; ++r)
        rows.push_back({m_rowName[r].empty() ? RowName(r) : m_rowName[r], m_thicknessCell[r].Text(),
                        m_modulusCell[r].Text(), m_coeffCell[r].Text(), m_drainageCell[r].Text(),
                        m_calcThicknessCell[r].Text()});
    return rows;
}

void CAashtoDesignDlg::WriteOutput() {
    // The first report after opening creates the file with a header; later ones add a table to it.
    // A failure leaves m_state unchanged, so the next attempt takes the same path and a pending
    // report stays pending.
    const bool fresh = !(m_state & kStateReportStarted);
    const char* failure = fresh ? kCannotCreateReport : kCannotExtendReport;
    auto fail = [failure] { zk::MessageBox(failure, kFileErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error); };
    if (m_reportPath.empty()) return fail();
    std::string text;
    if (fresh) {
        text = AsoHeader(m_titles);
    } else {
        // Extending: what is there now, then the new table, written anew
        // as a whole. A file removed meanwhile is started again empty.
        std::error_code ec;
        // The error code keeps a failed lookup from throwing; it then counts as no file.
        if (std::filesystem::exists(m_reportPath, ec)) {
            std::ifstream in(m_reportPath, std::ios::binary);
            if (!in) return fail();
            std::ostringstream all;
            all << in.rdbuf();
            // Tests for a read error alone: an empty file puts failbit on `all`, not on `in`, and
            // gives an empty text.
            if (in.bad()) return fail();
            text = all.str();
        }
    }
    text += AsoTable(ReportRows());
    if (!zk::WriteFileAtomically(m_reportPath, text)) return fail();
    m_state |= kStateReportStarted;
    m_state &= ~kStateReportPending;
}
