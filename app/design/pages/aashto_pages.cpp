/*
 * Computes two design inputs and hands them to the document: traffic in ESALs from seven traffic
 * figures, and one effective roadbed modulus from the moduli of the year's periods. Each page
 * copies its inputs from the document, computes when it opens and again when an input field is
 * left, and writes back on store. A result of 0 means "none", and storing then leaves the
 * document's own value alone. Computation runs in double and is narrowed to float through one
 * shared range check, so an overflow becomes a refusal or a blank cell, not an infinity.
 */
#include "app/design/pages/aashto_pages.h"

#include "app/core/documents/aashto_doc_data.h"
#include "platform/message.h"

#include <cfloat>
#include <cmath>
#include <vector>

using zk::help::MakeHelpId;
using zk::pages::DataExchange;

// The load and store loops index the document's array by the page's period count, so unequal sizes
// would overrun it or drop periods.
static_assert(CSeasonPg::kPeriods == CAashtoDocData::kSeasons, "one page period per seasonal modulus");

namespace {

// Shared by RelativeDamage and ModulusOfDamage, which are inverses only while both use the same
// pair.
constexpr double kDamageFactor = 1.18e8;
constexpr double kDamageExponent = 2.32;

// A double that fits a float, as a float; false for NaN and out of range.
bool FitsFloat(double v, float& out) {
    // The range test comes before the cast because converting a double beyond float's range is
    // undefined. On false, out keeps its old value.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
    out = static_cast<float>(v);
    return true;
}

// The help ids of the two pages are formed with dialogs 171, 172 and 167
// by control number.
std::uint32_t SeasonHelpId(int control) {
    // Must come before the range test: 1220 also lies within 1219..1246 and would otherwise get
    // dialog 172. So 1219 gives 172 and 1250 gives 167.
    if (control == 1220) return MakeHelpId(171, control);
    if (control >= 1219 && control <= 1246) return MakeHelpId(172, control);
    return MakeHelpId(167, control);
}

}  // namespace

// ---------------------------------------------------------------------------
// ESAL

const int CESALPg::kInputIds[7] = {IDC_ADT,    IDC_COMMERCIAL,  IDC_LANE, IDC_DIRECTIONAL,
                                   IDC_GROWTH, IDC_ESAL_FACTOR, IDC_YEARS};

const zk::help::IdPair* CESALPg::HelpTable() const {
    // Static because the caller receives a bare pointer; the zero pair marks the end of the table.
    static const zk::help::IdPair table[] = {
        {IDC_ADT, MakeHelpId(171, IDC_ADT)},
        {IDC_COMMERCIAL, MakeHelpId(172, IDC_COMMERCIAL)},
        {IDC_LANE, MakeHelpId(172, IDC_LANE)},
        {IDC_DIRECTIONAL, MakeHelpId(172, IDC_DIRECTIONAL)},
        {IDC_GROWTH, MakeHelpId(172, IDC_GROWTH)},
        {IDC_ESAL_FACTOR, MakeHelpId(172, IDC_ESAL_FACTOR)},
        {IDC_YEARS, MakeHelpId(172, IDC_YEARS)},
        {IDC_ESAL, MakeHelpId(172, IDC_ESAL)},
        {0, 0},
    };
    return table;
}

// Grows the first year's traffic as a geometric series. With 1000 vehicles, shares 0.1, 1 and 0.5,
// and factor 1, the first year is 50 * 365 = 18250; growth 0.04 over 20 years multiplies that by
// about 29.78, giving roughly 543,450, while growth 0 gives 365,000. esal is written only when the
// outcome is Computed.
CESALPg::Outcome CESALPg::Compute(float adt, float commercial, float lane, float directional, float growth,
                                  float esalFactor, float years, float& esal) {
    // Vehicles of the first year, rounded to a float as the page keeps it.
    const double daily = static_cast<double>(esalFactor) * directional * lane * commercial * adt * 365.0;
    float product;
    if (!FitsFloat(daily, product)) return Outcome::TooLarge;
    double total;
    if (growth == 0.0f) {
        // No growth: the limit of the formula, the same traffic every year.
        total = static_cast<double>(product) * years;
    } else {
        // (1 + g)^n of a base not above 0 has no real value for every n.
        if (!(growth > -1.0f)) return Outcome::BadGrowth;
        const double g = growth;
        total = (std::pow(1.0 + g, static_cast<double>(years)) - 1.0) * product / g;
    }
    float result;
    if (!FitsFloat(total, result)) return Outcome::TooLarge;
    esal = result;
    return Outcome::Computed;
}

void CESALPg::LoadFromDocument(const CAashtoDocData& doc) {
    m_adt = doc.m_adt;
    m_commercial = doc.m_commercial;
    m_laneFactor = doc.m_laneDistribution;
    m_directionalSplit = doc.m_directionalSplit;
    m_growthFactor = doc.m_growthFactor;
    m_esalFactor = doc.m_esalFactor;
    m_years = doc.m_years;
    // The document's ESAL is not loaded; OnInitPage computes a new one from the inputs copied
    // here.
    m_esal = 0.0f;
}

void CESALPg::StoreToDocument(CAashtoDocData& doc) const {
    doc.m_adt = m_adt;
    doc.m_commercial = m_commercial;
    doc.m_laneDistribution = m_laneFactor;
    doc.m_directionalSplit = m_directionalSplit;
    doc.m_growthFactor = m_growthFactor;
    doc.m_esalFactor = m_esalFactor;
    doc.m_years = m_years;
    // Without a computed result the ESAL already in the design record stays.
    if (m_esal > 0.0f) doc.m_data.m_esal = m_esal;
}

void CESALPg::DoDataExchange(DataExchange& dx) {
    dx.Text(IDC_ADT, m_adt);
    dx.Text(IDC_COMMERCIAL, m_commercial);
    dx.Text(IDC_LANE, m_laneFactor);
    dx.Text(IDC_DIRECTIONAL, m_directionalSplit);
    dx.Text(IDC_GROWTH, m_growthFactor);
    dx.Text(IDC_ESAL_FACTOR, m_esalFactor);
    dx.Text(IDC_YEARS, m_years);
    // The result is shown, never read back: its "%.6g" text would round
    // the ESAL the sheet takes.
    if (!dx.Saving()) dx.Text(IDC_ESAL, m_esal);
}

// Reads the fields, checks the three shares, computes, then shows the result. Every failure after
// the read sets m_esal to 0 and refreshes the page before the message appears, so no outdated ESAL
// stands behind it or reaches the document.
bool CESALPg::ComputeESAL() {
    if (!UpdateData(true)) return false;
    // A share above 1 (a percentage typed where a fraction belongs) gives
    // no ESAL, and says which field is wrong.
    if (const int id = FractionOutOfRange()) {
        m_esal = 0.0f;
        UpdateData(false);
        zk::MessageBox(FractionMessage(id, *FractionMember(id)), kInputErrorTitle, zk::MsgButtons::OK,
                       zk::MsgIcon::Error);
        return false;
    }
    float esal = 0.0f;
    const Outcome o =
        Compute(m_adt, m_commercial, m_laneFactor, m_directionalSplit, m_growthFactor, m_esalFactor, m_years, esal);
    m_esal = o == Outcome::Computed ? esal : 0.0f;
    UpdateData(false);
    if (o == Outcome::Computed) return true;
    zk::MessageBox(o == Outcome::BadGrowth ? kGrowthMessage : kOverflowMessage, kInputErrorTitle, zk::MsgButtons::OK,
                   zk::MsgIcon::Error);
    return false;
}

void CESALPg::OnInitPage() {
    PageModel::OnInitPage();
    ComputeESAL();
}

void CESALPg::OnSetActive() {
    // Always the last page of the sheet.
    SetWizardButtons(zk::pages::kWizBack | zk::pages::kWizFinish);
    PageModel::OnSetActive();
}

const char* CESALPg::FractionMessage(int controlId, float value) {
    const char* message = controlId == IDC_COMMERCIAL    ? kCommercialMessage
                          : controlId == IDC_LANE        ? kLaneMessage
                          : controlId == IDC_DIRECTIONAL ? kDirectionalMessage
                                                         : nullptr;
    // Written as "not inside 0..1" so that NaN is refused too. Null means either an acceptable
    // value or a control that holds no share.
    if (!message || (value >= 0.0f && value <= 1.0f)) return nullptr;
    return message;
}

float* CESALPg::FractionMember(int controlId) {
    switch (controlId) {
        case IDC_COMMERCIAL:
            return &m_commercial;
        case IDC_LANE:
            return &m_laneFactor;
        case IDC_DIRECTIONAL:
            return &m_directionalSplit;
        default:
            return nullptr;
    }
}

int CESALPg::FractionOutOfRange() {
    // Returns the first offender in this order, or 0 for none. The dereference relies on these
    // being exactly the ids FractionMember knows.
    for (int id : {IDC_COMMERCIAL, IDC_LANE, IDC_DIRECTIONAL})
        if (FractionMessage(id, *FractionMember(id))) return id;
    return 0;
}

bool CESALPg::OnFieldLeft(int controlId) {
    bool input = false;
    for (int id : kInputIds) input = input || id == controlId;
    if (!input) return true;
    if (float* member = FractionMember(controlId)) {
        // Saved before UpdateData overwrites the member. If 50 is typed over 0.5, the message
        // appears, 0.5 returns to the field and the focus goes back to it.
        const float old = *member;
        if (!UpdateData(true)) return false;
        if (const char* message = FractionMessage(controlId, *member)) {
            // The ESAL shown is still the one of the value that comes back.
            zk::MessageBox(message, kInputErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
            *member = old;
            UpdateData(false);
            Controls().Focus(controlId);
            return false;
        }
    }
    return ComputeESAL();
}

bool CESALPg::OnKillActive() {
    if (!UpdateData(true)) return false;
    // All three shares are tested here, whereas OnFieldLeft tests only the one being left.
    if (const int id = FractionOutOfRange()) return Refuse(id, FractionMessage(id, *FractionMember(id)));
    return true;
}

// ---------------------------------------------------------------------------
// Roadbed Modulus

const int CSeasonPg::kModulusIds[kPeriods] = {1220, 1219, 1221, 1230, 1229, 1222, 1231, 1223, 1224, 1232, 1225, 1226,
                                              1233, 1227, 1228, 1235, 1237, 1240, 1236, 1238, 1239, 1234, 1241, 1242};
// Entry i of both tables belongs to period i. The modulus ids are not in numeric order, so a
// period has to be looked up in the table, not worked out from the id.
const int CSeasonPg::kDamageIds[kPeriods] = {1243, 1244, 1245, 1246, 1247, 1248, 1249, 1250, 1251, 1252, 1253, 1254,
                                             1255, 1256, 1257, 1258, 1259, 1260, 1261, 1262, 1263, 1264, 1265, 1266};

const zk::help::IdPair* CSeasonPg::HelpTable() const {
    // Built once, on the first call; being static and const, the vector never reallocates and the
    // returned pointer stays valid.
    static const std::vector<zk::help::IdPair> table = [] {
        std::vector<zk::help::IdPair> t;
        for (int i = 0; i < kPeriods; ++i) {
            t.push_back({static_cast<std::uint32_t>(kModulusIds[i]), SeasonHelpId(kModulusIds[i])});
            t.push_back({static_cast<std::uint32_t>(kDamageIds[i]), SeasonHelpId(kDamageIds[i])});
        }
        t.push_back({IDC_AVERAGE_DAMAGE, SeasonHelpId(IDC_AVERAGE_DAMAGE)});
        t.push_back({IDC_EFFECTIVE_MODULUS, SeasonHelpId(IDC_EFFECTIVE_MODULUS)});
        t.push_back({0, 0});
        return t;
    }();
    return table.data();
}

// Damage falls steeply as the modulus rises: 5000 gives about 0.309 and 10000 about 0.062.
double CSeasonPg::RelativeDamage(double modulus) { return kDamageFactor * std::pow(modulus, -kDamageExponent); }

// Solves RelativeDamage for the modulus; the damage must be above 0, since it is the divisor.
double CSeasonPg::ModulusOfDamage(double damage) { return std::pow(kDamageFactor / damage, 1.0 / kDamageExponent); }

CSeasonPg::CSeasonPg() {
    for (int i = 0; i < kPeriods; ++i) {
        m_modulus[i] = 0.0f;
        // -1 marks a period without damage, which the average skips.
        m_damage[i] = -1.0f;
        m_modulusCell[i].SetFormat("%5.0f");
        m_damageCell[i].SetFormat("%5.3f");
    }
    m_effectiveCell.SetFormat("%5.0f");
    m_averageCell.SetFormat("%5.3f");
}

void CSeasonPg::LoadFromDocument(const CAashtoDocData& doc) {
    m_flags = doc.m_flags;
    for (int i = 0; i < kPeriods; ++i) m_modulus[i] = doc.m_seasonalModulus[i];
}

void CSeasonPg::StoreToDocument(CAashtoDocData& doc) const {
    for (int i = 0; i < kPeriods; ++i) doc.m_seasonalModulus[i] = m_modulus[i];
    // With no usable period the effective modulus is 0, and the document keeps its roadbed
    // modulus.
    if (m_effectiveModulus > 0.0f) doc.SetRoadbedModulus(m_effectiveModulus);
}

void CSeasonPg::DoDataExchange(DataExchange& dx) {
    // Only the cells are exchanged, not m_modulus, so typed text takes effect only once
    // OnFieldLeft accepts it.
    for (int i = 0; i < kPeriods; ++i) {
        dx.Text(kModulusIds[i], m_modulusCell[i]);
        dx.Text(kDamageIds[i], m_damageCell[i]);
    }
    dx.Text(IDC_AVERAGE_DAMAGE, m_averageCell);
    dx.Text(IDC_EFFECTIVE_MODULUS, m_effectiveCell);
}

// Takes a period number from 1, not an index; numbers outside 1..kPeriods are ignored. It changes
// only members and cell texts, so a call to ComputeEffectiveModulus must follow to refresh the
// average and the page.
void CSeasonPg::ComputeDamage(int i) {
    if (i < 1 || i > kPeriods) return;
    const int k = i - 1;
    float damage = 0.0f;
    // A modulus not above 0 (possible only from a damaged file) has no
    // damage: the power of a negative number is not a number.
    if (m_modulus[k] > 0.0f && FitsFloat(RelativeDamage(m_modulus[k]), damage) && damage > 0.0f) {
        m_damage[k] = damage;
        m_modulusCell[k].SetValue(m_modulus[k]);
        m_damageCell[k].SetValue(damage);
    } else {
        m_damage[k] = -1.0f;
        m_modulusCell[k].Text().clear();
        m_damageCell[k].Text().clear();
    }
}

// Averages the damages, not the moduli, so weak periods weigh more. Two periods of 5000 and 10000
// average about 0.186 damage, which converts back to about 6230 instead of 7500.
void CSeasonPg::ComputeEffectiveModulus() {
    double sum = 0.0;
    int count = 0;
    // Blank periods count neither in the sum nor in the divisor: three filled periods are divided
    // by 3.
    for (float d : m_damage)
        if (d > 0.0f) {
            sum += d;
            ++count;
        }
    float average = 0.0f;
    float modulus = 0.0f;
    // The order of the tests matters: the count is checked before dividing by it, and the average
    // before ModulusOfDamage divides by it.
    if (count > 0 && FitsFloat(sum / count, average) && average > 0.0f &&
        FitsFloat(ModulusOfDamage(average), modulus) && modulus > 0.0f) {
        m_averageDamage = average;
        m_effectiveModulus = modulus;
        m_averageCell.SetValue(average);
        m_effectiveCell.SetValue(modulus);
    } else {
        m_averageDamage = 0.0f;
        m_effectiveModulus = 0.0f;
        m_averageCell.Text().clear();
        m_effectiveCell.Text().clear();
    }
    // Also shows the cells ComputeDamage has changed.
    UpdateData(false);
}

void CSeasonPg::OnInitPage() {
    PageModel::OnInitPage();
    // Every period's damage must be in place before the average is taken.
    for (int i = 1; i <= kPeriods; ++i) ComputeDamage(i);
    ComputeEffectiveModulus();
}

void CSeasonPg::OnSetActive() {
    // Flag 0x10 decides whether this page offers Next or is itself the last one, with Finish.
    SetWizardButtons(zk::pages::kWizBack | ((m_flags & 0x10u) ? zk::pages::kWizNext : zk::pages::kWizFinish));
    PageModel::OnSetActive();
}

bool CSeasonPg::OnFieldLeft(int controlId) {
    int k = -1;
    for (int i = 0; i < kPeriods; ++i)
        if (kModulusIds[i] == controlId) k = i;
    if (k < 0) return true;
    if (!UpdateData(true)) return false;
    const float v = m_modulusCell[k].GetValue();
    // The float member is the last accepted value, from which ComputeDamage rewrites the cell.
    // Typing 0 over 5000 therefore brings 5000 back.
    if (v > 0.0f && std::isfinite(v)) m_modulus[k] = v;
    // Anything else is not taken: the period's own modulus (or nothing)
    // comes back.
    ComputeDamage(k + 1);
    ComputeEffectiveModulus();
    return true;
}
