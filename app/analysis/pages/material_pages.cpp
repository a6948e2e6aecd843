/*
 * Moves the properties of one pavement layer between a material record and the fields of its tab,
 * and keeps the tab open while a value is unusable. GetData fills the page's members,
 * DoDataExchange carries them to and from the controls, and PutData writes them back to the
 * record. The base class reads the controls when a field or the page is left and, on leaving the
 * page, tests the members through Problems(). The first-layer asphalt page also works out a
 * thickness-weighted Combined row from its sublayers, which is what it tests and stores as layer
 * 1.
 */
#include "app/analysis/pages/material_pages.h"

#include "app/core/pages/number_format.h"
#include "app/core/pages/value_limits.h"
#include "platform/message.h"

#include <algorithm>
#include <cmath>

using zk::help::IdPair;
using zk::help::MakeHelpId;
using zk::pages::DataExchange;

namespace {

// Layer indices are 0-based here, while m_layerNumber counts from 1. The pages that take an index
// return when it is outside the arrays, so the page or the record keeps what it had.
bool ValidLayer(int layer) { return layer >= 0 && layer < CCorvexMaterialData::kMaxCorvexLayers; }

const char* ThicknessUnit(bool si) { return si ? "Thickness (mm)" : "Thickness (inches)"; }
const char* DensityUnit(bool si) { return si ? "Density (kg/cu.m)" : "Density (lb/cu.ft)"; }

}  // namespace

// --- shared ------------------------------------------------------------------

void CMaterialPage::OnInitPage() {
    PageModel::OnInitPage();
    // m_flags has to be set before the page is shown, because IsSI() picks the unit texts from it.
    for (const auto& label : UnitLabels(IsSI())) Controls().SetText(label.first, label.second);
}

// Reads all controls of the page into the members through DoDataExchange. False means an entry was
// refused and the controls were rewritten from the members, so callers stop there and work nothing
// out from the page.
bool CMaterialPage::ReadBack() {
    if (UpdateData(true)) return true;
    // The framework has said why; the fields still hold the values before
    // the refused entry.
    UpdateData(false);
    return false;
}

bool CMaterialPage::OnFieldLeft(int) { return ReadBack(); }

bool CMaterialPage::OnKillActive() {
    // Problems() looks at the members and not at the controls, so the read has to come first;
    // otherwise the text typed last would go untested.
    if (!ReadBack()) return false;
    if (!Refuse(Problems())) return false;
    return PageModel::OnKillActive();
}

std::string CMaterialPage::FieldName(int controlId) const {
    const std::string name = PageModel::FieldName(controlId);
    if (m_layerNumber <= 0 || name.empty()) return name;
    return zk::pages::FormatInt("Layer %d, ", m_layerNumber) + name;
}

void CMaterialPage::ThicknessProblem(zk::pages::FieldProblems& out, int id, float thickness) {
    // The test is a negated acceptance: a NaN fails every such comparison, so it is refused along
    // with 0, negative numbers and infinity. A plain thickness <= 0 would let NaN through.
    if (!(thickness > 0 && std::isfinite(thickness))) out.push_back({id, kBadThickness});
}

void CMaterialPage::LinearProblems(zk::pages::FieldProblems& out, int modulusId, float modulus, int poissonId,
                                   float poisson) {
    if (!(modulus > 0 && std::isfinite(modulus))) out.push_back({modulusId, kBadModulus});
    // The layered-elastic library takes 0 <= nu < 0.5.
    if (!(poisson >= 0 && zk::pages::PoissonBelowLimit(poisson))) out.push_back({poissonId, kBadLinearPoisson});
}

// A ratio of -0.2 passes here but is refused by LinearProblems, whose lower limit is 0. The
// comparison is strict, so -1 itself is refused.
void CMaterialPage::SoilPoissonProblem(zk::pages::FieldProblems& out, int id, float poisson) {
    // The finite-element solver alone runs these layers: -1 < nu < 0.5.
    if (!(poisson > -1 && zk::pages::PoissonBelowLimit(poisson))) out.push_back({id, kBadSoilPoisson});
}

// --- Asphalt (any linear layer but the first) --------------------------------

const IdPair* CAsphaltPage::HelpTable() const {
    // Only a pointer is returned, with no length, so the {0, 0} pair marks the end of the table
    // and has to stay last. The table is static, so the pointer stays valid after the call.
    static const IdPair table[] = {
        {IDC_NAME, MakeHelpId(kDialogId, IDC_NAME)},
        {IDC_THICKNESS, MakeHelpId(kDialogId, IDC_THICKNESS)},
        {IDC_MODULUS, MakeHelpId(kDialogId, IDC_MODULUS)},
        {IDC_POISSON, MakeHelpId(kDialogId, IDC_POISSON)},
        {IDC_DENSITY, MakeHelpId(kDialogId, IDC_DENSITY)},
        {IDC_KO, MakeHelpId(kDialogId, IDC_KO)},
        {0, 0},
    };
    return table;
}

// One routine serves both directions: dx decides whether the members are read from the controls or
// shown in them. A property added to the page has to appear here as well as in GetData and
// PutData, or an edit to it is lost.
void CAsphaltPage::DoDataExchange(DataExchange& dx) {
    dx.Text(IDC_NAME, m_name);
    dx.Text(IDC_THICKNESS, m_thickness);
    dx.Text(IDC_MODULUS, m_modulus);
    dx.Text(IDC_POISSON, m_poisson);
    dx.Text(IDC_DENSITY, m_density);
    dx.Text(IDC_KO, m_ko);
}

void CAsphaltPage::GetData(const CCorvexMaterialData& m, int layer) {
    if (!ValidLayer(layer)) return;
    m_name = m.m_name[layer];
    m_thickness = m.m_thickness[layer];
    m_modulus = m.m_modulus[layer];
    m_poisson = m.m_poisson[layer];
    m_density = m.m_density[layer];
    m_ko = m.m_ko[layer];
}

// Only the six properties on this page are written. The cohesion, friction angle and K values the
// record holds for the layer stay as they were.
void CAsphaltPage::PutData(CCorvexMaterialData& m, int layer) const {
    if (!ValidLayer(layer)) return;
    m.m_name[layer] = m_name;
    m.m_thickness[layer] = m_thickness;
    m.m_modulus[layer] = m_modulus;
    m.m_poisson[layer] = m_poisson;
    m.m_density[layer] = m_density;
    m.m_ko[layer] = m_ko;
}

std::vector<std::pair<int, std::string>> CAsphaltPage::UnitLabels(bool si) const {
    return {{IDC_THICKNESS_UNIT, ThicknessUnit(si)},
            {IDC_MODULUS_UNIT, si ? "Modulus (kPa)" : "Modulus (psi)"},
            {IDC_DENSITY_UNIT, DensityUnit(si)}};
}

// --- Asphalt with sublayers (linear first layer) ------------------------------

const int CAsphalt1Page::kIds[kRows][kColumns] = {
    {1122, 1123, 1129, 1127, 1128},  // Surface
    {1053, 1055, 1135, 1138, 1141},  // Leveling
    {1054, 1056, 1136, 1139, 1142},  // Base
    {1045, 1296, 1048, 1297, 1049},  // Combined (read-only)
};

// Some ids mean other fields on other pages: 1053 and 1055 are sublayer fields here but
// IDC_FRICTION and IDC_K1 elsewhere. Each is therefore combined with this page's dialog id.
const IdPair* CAsphalt1Page::HelpTable() const {
    static const IdPair table[] = {
        {IDC_NAME, MakeHelpId(kDialogId, IDC_NAME)}, {1122, MakeHelpId(kDialogId, 1122)},
        {1123, MakeHelpId(kDialogId, 1123)},         {1129, MakeHelpId(kDialogId, 1129)},
        {1127, MakeHelpId(kDialogId, 1127)},         {1128, MakeHelpId(kDialogId, 1128)},
        {1053, MakeHelpId(kDialogId, 1053)},         {1055, MakeHelpId(kDialogId, 1055)},
        {1135, MakeHelpId(kDialogId, 1135)},         {1138, MakeHelpId(kDialogId, 1138)},
        {1141, MakeHelpId(kDialogId, 1141)},         {1054, MakeHelpId(kDialogId, 1054)},
        {1056, MakeHelpId(kDialogId, 1056)},         {1136, MakeHelpId(kDialogId, 1136)},
        {1139, MakeHelpId(kDialogId, 1139)},         {1142, MakeHelpId(kDialogId, 1142)},
        {1045, MakeHelpId(kDialogId, 1045)},         {1296, MakeHelpId(kDialogId, 1296)},
        {1048, MakeHelpId(kDialogId, 1048)},         {1297, MakeHelpId(kDialogId, 1297)},
        {1049, MakeHelpId(kDialogId, 1049)},         {0, 0},
    };
    return table;
}

void CAsphalt1Page::DoDataExchange(DataExchange& dx) {
    dx.Text(IDC_NAME, m_name);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // The Combined row is read-only: it is shown, never read back.
            if (r == kCombined && dx.Saving()) continue;
            dx.Text(kIds[r][c], m_value[r][c]);
        }
}

// Works out one cell of the Combined row, weighting the sublayer values by thickness. Thicknesses
// 2, 3 and 5 with moduli 400000, 300000 and 200000 give a total of 10 and a sum of 800000 + 900000
// + 1000000 = 2700000, so the combined modulus is 270000.
void CAsphalt1Page::Combine(int column) {
    float(&v)[kRows][kColumns] = m_value;
    const float total = v[kSurface][kThick] + v[kLeveling][kThick] + v[kBase][kThick];
    v[kCombined][kThick] = total;
    // The thickness column is finished once the total is stored, since it is a plain sum. The
    // negated test also catches a NaN total, so the division below runs only with a total above 0.
    if (column == kThick || !(total > 0.0f)) return;
    const float sum = v[kSurface][column] * v[kSurface][kThick] + v[kLeveling][column] * v[kLeveling][kThick] +
                      v[kBase][column] * v[kBase][kThick];
    v[kCombined][column] = sum / total;
}

void CAsphalt1Page::CombineAll() {
    for (int c = 0; c < kColumns; ++c) Combine(c);
}

void CAsphalt1Page::GetData(const CCorvexMaterialData& m, int) {
    m_name = m.m_name[0];
    // The pointers follow the Column order, density before Poisson's ratio, so that sub[c][r] and
    // m_value[r][c] mean the same value. PutData has to keep the same order, or two properties
    // would change places in the record.
    const float* sub[kColumns] = {m.m_subThickness, m.m_subModulus, m.m_subDensity, m.m_subPoisson, m.m_subKo};
    for (int r = 0; r < CCorvexMaterialData::kSublayers; ++r)
        for (int c = 0; c < kColumns; ++c) m_value[r][c] = sub[c][r];
    m_value[kCombined][kThick] = m.m_thickness[0];
    m_value[kCombined][kMod] = m.m_modulus[0];
    m_value[kCombined][kDens] = m.m_density[0];
    m_value[kCombined][kPois] = m.m_poisson[0];
    m_value[kCombined][kKo] = m.m_ko[0];
    // The Combined row is worked out when the page is shown: a tab never
    // opened gives back the layer as it came.
}

void CAsphalt1Page::PutData(CCorvexMaterialData& m, int) const {
    m.m_name[0] = m_name;
    // Layer 1 receives the Combined row as it stands; nothing is worked out here. Edits to the
    // sublayers reach it because OnFieldLeft and OnKillActive bring the row up to date first.
    m.m_thickness[0] = m_value[kCombined][kThick];
    m.m_modulus[0] = m_value[kCombined][kMod];
    m.m_poisson[0] = m_value[kCombined][kPois];
    m.m_density[0] = m_value[kCombined][kDens];
    m.m_ko[0] = m_value[kCombined][kKo];
    float* sub[kColumns] = {m.m_subThickness, m.m_subModulus, m.m_subDensity, m.m_subPoisson, m.m_subKo};
    for (int r = 0; r < CCorvexMaterialData::kSublayers; ++r)
        for (int c = 0; c < kColumns; ++c) sub[c][r] = m_value[r][c];
}

std::vector<std::pair<int, std::string>> CAsphalt1Page::UnitLabels(bool si) const {
    return {{IDC_THICK_HEAD, si ? "Thickness\n(mm)" : "Thickness\n(inches)"},
            {IDC_MOD_HEAD, si ? "Modulus\n(kPa)" : "Modulus\n(psi)"},
            {IDC_DENS_HEAD, si ? "Density\n(kg/cu.m)" : "Density\n(lb/cu.ft)"}};
}

void CAsphalt1Page::OnInitPage() {
    // The row has to be worked out before the base class shows the fields, or the page would open
    // with the record's layer 1 values in it, which need not agree with the sublayers.
    CombineAll();
    CMaterialPage::OnInitPage();
}

bool CAsphalt1Page::OnKillActive() {
    // Sublayer entries are read first, then combined, then shown, and only then does the base
    // class run Problems(), which tests the Combined row. The base class reads the page again, but
    // that cannot disturb the row, because DoDataExchange skips it when saving.
    if (!ReadBack()) return false;
    CombineAll();
    UpdateData(false);
    return CMaterialPage::OnKillActive();
}

zk::pages::FieldProblems CAsphalt1Page::Problems() const {
    // The Combined row is worked out from the sublayers: a value of it is
    // corrected in the surface's.
    const float* c = m_value[kCombined];
    // For example, a combined modulus of 0 is reported under id 1123, the surface modulus, because
    // the read-only field itself could not be corrected.
    const int* surface = kIds[kSurface];
    zk::pages::FieldProblems out;
    ThicknessProblem(out, surface[kThick], c[kThick]);
    LinearProblems(out, surface[kMod], c[kMod], surface[kPois], c[kPois]);
    return out;
}

zk::pages::FieldProblems CAsphaltPage::Problems() const {
    zk::pages::FieldProblems out;
    ThicknessProblem(out, IDC_THICKNESS, m_thickness);
    LinearProblems(out, IDC_MODULUS, m_modulus, IDC_POISSON, m_poisson);
    return out;
}

zk::pages::FieldProblems CGranularPage::Problems() const {
    zk::pages::FieldProblems out;
    ThicknessProblem(out, IDC_THICKNESS, m_thickness);
    SoilPoissonProblem(out, IDC_POISSON, m_poisson);
    if (!(m_k1 > 0)) out.push_back({IDC_K1, kBadK1});
    return out;
}

zk::pages::FieldProblems CCohesivePage::Problems() const {
    zk::pages::FieldProblems out;
    ThicknessProblem(out, IDC_THICKNESS, m_thickness);
    SoilPoissonProblem(out, IDC_POISSON, m_poisson);
    return out;
}

bool CAsphalt1Page::OnFieldLeft(int controlId) {
    int column = -1;
    // Finds the column of the field that was left. Id 1136, the base sublayer's density, gives
    // column 2; the name field is in no row, so the column stays -1 and nothing is combined.
    for (int r = 0; r < CCorvexMaterialData::kSublayers; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (kIds[r][c] == controlId) column = c;
    if (!ReadBack()) return false;
    if (column < 0) return true;
    // A thickness changes every weighted value; any other value its own.
    if (column == kThick)
        CombineAll();
    else
        Combine(column);
    UpdateData(false);
    return true;
}

// --- Granular ----------------------------------------------------------------

const IdPair* CGranularPage::HelpTable() const {
    static const IdPair table[] = {
        {IDC_NAME, MakeHelpId(kDialogId, IDC_NAME)},
        {IDC_THICKNESS, MakeHelpId(kDialogId, IDC_THICKNESS)},
        {IDC_POISSON, MakeHelpId(kDialogId, IDC_POISSON)},
        {IDC_COHESION, MakeHelpId(kDialogId, IDC_COHESION)},
        {IDC_DENSITY, MakeHelpId(kDialogId, IDC_DENSITY)},
        {IDC_KO, MakeHelpId(kDialogId, IDC_KO)},
        {IDC_K1, MakeHelpId(kDialogId, IDC_K1)},
        {IDC_K2, MakeHelpId(kDialogId, IDC_K2)},
        {IDC_FRICTION, MakeHelpId(kDialogId, IDC_FRICTION)},
        {IDC_MODEL_THETA, MakeHelpId(kDialogId, IDC_MODEL_THETA)},
        {IDC_MODEL_SIGMA3, MakeHelpId(kDialogId, IDC_MODEL_SIGMA3)},
        {0, 0},
    };
    return table;
}

void CGranularPage::DoDataExchange(DataExchange& dx) {
    dx.Text(IDC_NAME, m_name);
    dx.Text(IDC_THICKNESS, m_thickness);
    dx.Text(IDC_POISSON, m_poisson);
    dx.Text(IDC_COHESION, m_cohesion);
    dx.Text(IDC_DENSITY, m_density);
    dx.Text(IDC_KO, m_ko);
    dx.Text(IDC_K1, m_k1);
    dx.Text(IDC_K2, m_k2);
    dx.Text(IDC_FRICTION, m_friction);
    // The position in this list is the value stored: 0 for IDC_MODEL_THETA, 1 for
    // IDC_MODEL_SIGMA3. Changing the order would swap the models of existing records.
    dx.Radio({IDC_MODEL_THETA, IDC_MODEL_SIGMA3}, m_model);
}

void CGranularPage::GetData(const CCorvexMaterialData& m, int layer) {
    if (!ValidLayer(layer)) return;
    m_name = m.m_name[layer];
    m_thickness = m.m_thickness[layer];
    m_poisson = m.m_poisson[layer];
    m_cohesion = m.m_cohesion[layer];
    m_density = m.m_density[layer];
    m_ko = m.m_ko[layer];
    m_k1 = m.m_k1[layer];
    m_k2 = m.m_k2[layer];
    m_friction = m.m_frictionAngle[layer];
    m_model = m.m_granularModel[layer];
}

void CGranularPage::PutData(CCorvexMaterialData& m, int layer) const {
    if (!ValidLayer(layer)) return;
    m.m_name[layer] = m_name;
    m.m_thickness[layer] = m_thickness;
    m.m_poisson[layer] = m_poisson;
    m.m_cohesion[layer] = m_cohesion;
    m.m_density[layer] = m_density;
    m.m_ko[layer] = m_ko;
    m.m_k1[layer] = m_k1;
    m.m_k2[layer] = m_k2;
    m.m_frictionAngle[layer] = m_friction;
    // With neither radio checked the model the layer had stays.
    if (m_model == 0 || m_model == 1) m.m_granularModel[layer] = m_model;
}

std::vector<std::pair<int, std::string>> CGranularPage::UnitLabels(bool si) const {
    return {{IDC_THICKNESS_UNIT, ThicknessUnit(si)},
            {IDC_COHESION_UNIT, si ? "Cohesion (kPa)" : "Cohesion (lb/sq.ft)"},
            {IDC_DENSITY_UNIT, DensityUnit(si)},
            {IDC_K1_UNIT, si ? "K1 (kPa)" : "K1 (psi)"}};
}

// --- Cohesive ----------------------------------------------------------------

const IdPair* CCohesivePage::HelpTable() const {
    static const IdPair table[] = {
        {IDC_NAME, MakeHelpId(kDialogId, IDC_NAME)},
        {IDC_THICKNESS, MakeHelpId(kDialogId, IDC_THICKNESS)},
        {IDC_POISSON, MakeHelpId(kDialogId, IDC_POISSON)},
        {IDC_COHESION, MakeHelpId(kDialogId, IDC_COHESION)},
        {IDC_FRICTION, MakeHelpId(kDialogId, IDC_FRICTION)},
        {IDC_DENSITY, MakeHelpId(kDialogId, IDC_DENSITY)},
        {IDC_KO, MakeHelpId(kDialogId, IDC_KO)},
        {IDC_K1, MakeHelpId(kDialogId, IDC_K1)},
        {IDC_K2, MakeHelpId(kDialogId, IDC_K2)},
        {IDC_K3, MakeHelpId(kDialogId, IDC_K3)},
        {IDC_K4, MakeHelpId(kDialogId, IDC_K4)},
        {0, 0},
    };
    return table;
}

void CCohesivePage::DoDataExchange(DataExchange& dx) {
    dx.Text(IDC_NAME, m_name);
    dx.Text(IDC_THICKNESS, m_thickness);
    dx.Text(IDC_POISSON, m_poisson);
    dx.Text(IDC_COHESION, m_cohesion);
    dx.Text(IDC_FRICTION, m_friction);
    dx.Text(IDC_DENSITY, m_density);
    dx.Text(IDC_KO, m_ko);
    dx.Text(IDC_K1, m_k1);
    dx.Text(IDC_K2, m_k2);
    dx.Text(IDC_K3, m_k3);
    dx.Text(IDC_K4, m_k4);
}

void CCohesivePage::GetData(const CCorvexMaterialData& m, int layer) {
    if (!ValidLayer(layer)) return;
    m_name = m.m_name[layer];
    m_thickness = m.m_thickness[layer];
    m_poisson = m.m_poisson[layer];
    m_cohesion = m.m_cohesion[layer];
    m_friction = m.m_frictionAngle[layer];
    m_density = m.m_density[layer];
    m_ko = m.m_ko[layer];
    m_k1 = m.m_k1[layer];
    m_k2 = m.m_k2[layer];
    m_k3 = m.m_k3[layer];
    m_k4 = m.m_k4[layer];
}

// The modulus and the granular model stored for the layer survive, since this page has no field
// for either.
void CCohesivePage::PutData(CCorvexMaterialData& m, int layer) const {
    if (!ValidLayer(layer)) return;
    m.m_name[layer] = m_name;
    m.m_thickness[layer] = m_thickness;
    m.m_poisson[layer] = m_poisson;
    m.m_cohesion[layer] = m_cohesion;
    m.m_frictionAngle[layer] = m_friction;
    m.m_density[layer] = m_density;
    m.m_ko[layer] = m_ko;
    m.m_k1[layer] = m_k1;
    m.m_k2[layer] = m_k2;
    m.m_k3[layer] = m_k3;
    m.m_k4[layer] = m_k4;
}

// K2 has a unit here and so gets its own label, unlike on the granular page.
std::vector<std::pair<int, std::string>> CCohesivePage::UnitLabels(bool si) const {
    return {{IDC_THICKNESS_UNIT, ThicknessUnit(si)},
            {IDC_COHESION_UNIT, si ? "Cohesion (kPa)" : "Cohesion (lb/sq.ft)"},
            {IDC_DENSITY_UNIT, DensityUnit(si)},
            {IDC_K1_UNIT, si ? "K1 (kPa)" : "K1 (psi)"},
            {IDC_K2_UNIT, si ? "K2 (kPa)" : "K2 (psi)"}};
}
