#include "app/backcalc/run/stiff_layer_pages.h"

#include "app/core/documents/rendal_doc_data.h"
#include "app/core/pages/value_limits.h"
#include "platform/message.h"

#include <cmath>
#include <cstdio>
#include <string>

using zk::help::MakeHelpId;
using zk::pages::DataExchange;

namespace {

constexpr std::uint32_t DepthId(int control) { return MakeHelpId(CStiffDepthPage::kDialogId, control); }
constexpr std::uint32_t PropId(int control) { return MakeHelpId(CStiffPropertyPage::kDialogId, control); }

const zk::help::IdPair kDepthHelp[] = {
    {CStiffDepthPage::IDC_FLEXIBLE, DepthId(CStiffDepthPage::IDC_FLEXIBLE)},
    {CStiffDepthPage::IDC_COMPOSITE, DepthId(CStiffDepthPage::IDC_COMPOSITE)},
    {CStiffDepthPage::IDC_INCORPORATE_YES, DepthId(CStiffDepthPage::IDC_INCORPORATE_YES)},
    {CStiffDepthPage::IDC_INCORPORATE_NO, DepthId(CStiffDepthPage::IDC_INCORPORATE_NO)},
    {0, 0},
};

const zk::help::IdPair kPropHelp[] = {
    {CStiffPropertyPage::IDC_VARY_YES, PropId(CStiffPropertyPage::IDC_VARY_YES)},
    {CStiffPropertyPage::IDC_VARY_NO, PropId(CStiffPropertyPage::IDC_VARY_NO)},
    {CStiffPropertyPage::IDC_MODULUS, PropId(CStiffPropertyPage::IDC_MODULUS)},
    {CStiffPropertyPage::IDC_POISSON, PropId(CStiffPropertyPage::IDC_POISSON)},
    {CStiffPropertyPage::IDC_ESTIMATED_DEPTH, PropId(CStiffPropertyPage::IDC_ESTIMATED_DEPTH)},
    {CStiffPropertyPage::IDC_DEPTH, PropId(CStiffPropertyPage::IDC_DEPTH)},
    {0, 0},
};

// The regression works in single precision, logarithms base 10.
float Lg(float v) { return std::log10(v); }
float Pw(float b, float e) { return std::pow(b, e); }

}  // namespace

// ---- depth page

const zk::help::IdPair* CStiffDepthPage::HelpTable() const { return kDepthHelp; }

void CStiffDepthPage::DoDataExchange(DataExchange& dx) {
    dx.Radio({IDC_FLEXIBLE, IDC_COMPOSITE}, m_pavementType);
    dx.Radio({IDC_INCORPORATE_YES, IDC_INCORPORATE_NO}, m_incorporate);
}

void CStiffDepthPage::ApplyIncorporate() {
    Controls().Enable(IDC_FLEXIBLE, PavementTypeEnabled());
    Controls().Enable(IDC_COMPOSITE, PavementTypeEnabled());
    SetWizardButtons(PavementTypeEnabled() ? zk::pages::kWizNext : zk::pages::kWizFinish);
}

void CStiffDepthPage::OnSetActive() {
    UpdateData(false);
    ApplyIncorporate();
}

void CStiffDepthPage::OnCommand(int controlId) {
    if (controlId != IDC_INCORPORATE_YES && controlId != IDC_INCORPORATE_NO) return;
    UpdateData(true);
    ApplyIncorporate();
}

// ---- properties page

const zk::help::IdPair* CStiffPropertyPage::HelpTable() const { return kPropHelp; }

void CStiffPropertyPage::DoDataExchange(DataExchange& dx) {
    dx.Radio({IDC_VARY_YES, IDC_VARY_NO}, m_vary);
    dx.Text(IDC_MODULUS, m_modulus);
    dx.Text(IDC_POISSON, m_poisson);
    // The estimate is only shown, and not at all when none could be made;
    // a depth not set is a blank field, and a blank field sets none.
    if (!dx.Saving()) {
        std::string estimated = m_estimateError == 0 ? zk::pages::ShowFloat(m_estimatedDepth) : std::string();
        dx.Text(IDC_ESTIMATED_DEPTH, estimated);
    }
    if (dx.Saving() ? zk::pages::IsBlank(dx.Controls().GetText(IDC_DEPTH)) : m_depth < 0.0f) {
        std::string blank;
        dx.Text(IDC_DEPTH, blank);
        if (dx.Storing()) m_depth = -1.0f;
    } else {
        dx.Text(IDC_DEPTH, m_depth);
    }
}

std::string CStiffPropertyPage::DepthNotBelowText(float pavementDepth, int layer, bool si) {
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "Stiff layer depth must be greater than %g %s, the bottom of layer %d:\nthe stiff layer lies "
                  "below the pavement layers.\n",
                  static_cast<double>(pavementDepth), si ? "mm" : "inches", layer);
    return buf;
}

std::string CStiffPropertyPage::NoEstimateText(int code, int sensors) {
    std::string why;
    switch (code) {
        case 0:
            return std::string();
        case kTooFewSensors:
            why = "The estimate needs the deflections of seven sensors; the basin has " + std::to_string(sensors) + ".";
            break;
        case kMissingReading:
            why = "A deflection of the first seven sensors is missing from the basin.";
            break;
        case 1001:
            why = "The deflection under the load is 0.";
            break;
        case 2001:
            why = "A deflection of the first six sensors is 0.";
            break;
        default:
            why = "The regression's equations cannot be worked out for this basin (code " + std::to_string(code) + ").";
            break;
    }
    return "No estimate could be made.\n" + why + "\nType the depth to the stiff layer.";
}

float CStiffPropertyPage::PavementDepth() const {
    if (m_pMaterial == nullptr) return 0.0f;
    float depth = 0.0f;
    for (int i = 0; i + 1 < m_pMaterial->m_layerCount && i < CGenericMaterialData::kMaxLayers; ++i)
        depth += m_pMaterial->m_thickness[i];
    return depth;
}

void CStiffPropertyPage::OnInitPage() {
    const bool si = (m_flags & kFlagSI) != 0;
    Controls().SetText(IDC_ESTIMATED_UNIT, LengthUnit(si));
    Controls().SetText(IDC_DEPTH_UNIT, LengthUnit(si));
    Controls().SetText(IDC_MODULUS_UNIT, ModulusUnit(si));
    m_vary = (m_flags & kFlagVaryStiffDepth) ? 0 : 1;
    PageModel::OnInitPage();
}

void CStiffPropertyPage::OnSetActive() {
    SetWizardButtons(zk::pages::kWizBack | zk::pages::kWizFinish);
    // A failed estimate is said, with why, and proposes no depth.
    m_estimateError = EstimateStiffLayerDepth();
    if (m_depth < 0.0f && m_estimateError == 0) m_depth = m_estimatedDepth;
    UpdateData(false);
    Controls().SetText(IDC_ESTIMATE_NOTE,
                       NoEstimateText(m_estimateError, m_pStationData ? m_pStationData->GetSensorCount() : 0));
}

bool CStiffPropertyPage::RefuseAll(const std::vector<std::pair<int, std::string>>& problems) {
    if (problems.empty()) return true;
    std::string text;
    for (const auto& p : problems) text += p.second;
    // The focus first, so it is in the field when the box closes.
    Controls().Focus(problems.front().first);
    zk::MessageBox(text, "Input error", zk::MsgButtons::OK, zk::MsgIcon::Error);
    return false;
}

bool CStiffPropertyPage::OnKillActive() {
    if (!UpdateData(true)) return false;
    std::vector<std::pair<int, std::string>> problems;
    if (!(m_modulus > 0)) problems.emplace_back(IDC_MODULUS, kBadModulus);
    if (!(m_poisson > -1 && zk::pages::PoissonBelowLimit(m_poisson))) problems.emplace_back(IDC_POISSON, kBadPoisson);
    return RefuseAll(problems);
}

bool CStiffPropertyPage::OnWizardFinish() {
    if (!OnKillActive()) return false;
    const float pavement = PavementDepth();
    if (!(m_depth > pavement)) {
        const int above = m_pMaterial ? m_pMaterial->m_layerCount - 1 : 0;
        return RefuseAll({{IDC_DEPTH, DepthNotBelowText(pavement, above, (m_flags & kFlagSI) != 0)}});
    }
    if (m_vary == 0)
        m_flags |= kFlagVaryStiffDepth;
    else
        m_flags &= ~static_cast<std::uint32_t>(kFlagVaryStiffDepth);
    return true;
}

int CStiffPropertyPage::EstimateStiffLayerDepth() {
    if (m_pMaterial == nullptr || m_pStationData == nullptr || m_pDepthPage == nullptr) return 0;
    const int type = m_pDepthPage->m_pavementType;
    if (type != 0 && type != 1) return 0;
    // The regression reads the first seven basin values (offsets 0 to 60
    // inches); a basin of fewer sensors has no such values.
    if (m_pStationData->GetSensorCount() < 7) return kTooFewSensors;

    // The regression was fitted to deflections in mils and thicknesses and
    // depths in inches: the basin is taken as it is in an English document
    // (mils) and an SI document's microns and millimetres are converted
    // there and back.
    const bool si = (m_flags & kFlagSI) != 0;
    const float toInches = si ? 1.0f / 25.4f : 1.0f;  // mm -> in, and microns -> mils
    float D[7];
    for (int i = 0; i < 7; ++i) D[i] = m_pStationData->m_lastBasin[i] * toInches;
    for (float d : D)
        if (CStationData::IsMissing(d)) return kMissingReading;
    const CRendalMaterialData& mat = *m_pMaterial;
    const int layers = mat.m_layerCount;
    const float T1 = mat.m_thickness[0] * toInches;
    const float T2 = (layers == 3 || layers == 4) ? mat.m_thickness[1] * toInches : 0.0f;
    const float T3 = (layers == 4) ? mat.m_thickness[2] * toInches : 0.0f;
    const float H = T1 + T2 + T3;
    float Hp = 0.0f;
    for (int i = 0; i + 1 < layers && i < CGenericMaterialData::kMaxLayers; ++i) Hp += mat.m_thickness[i] * toInches;

    float S = 0.0f;
    for (float d : D) S += d;
    const float A1 = 4.0f * (std::fabs(D[0]) + std::fabs(D[1]));
    const float A2 = 2.0f * (std::fabs(D[1]) + std::fabs(D[2]));
    const float A3 = 3.0f * (std::fabs(D[2]) + std::fabs(D[3]));
    const float A4 = 3.0f * (std::fabs(D[3]) + std::fabs(D[4]));
    const float A5 = 6.0f * (std::fabs(D[4]) + std::fabs(D[5]));
    const float A6 = 12.0f * (std::fabs(D[5]) + std::fabs(D[6]));

    if (type == 0) {
        if (D[0] == 0.0f) return 1001;
        float R[7];
        for (int i = 0; i < 7; ++i) R[i] = D[i] / D[0];
        if (R[1] == 0.0f) return 1901;
        if (A4 == 0.0f) return 1902;
        if (R[3] == 0.0f) return 1903;
        if (R[4] == 1.0f) return 1904;
        if (A2 == 0.0f) return 1905;
        const float B1 = (D[1] - D[2]) / 4.0f;
        if (B1 == 0.0f) return 1906;
        const float slope = (D[0] - D[6]) / 60.0f;
        if (slope == 0.0f) return 1907;
        const float Rsum = R[1] + R[2] + R[3] + R[5] + R[6];
        if (Rsum == 0.0f) return 1908;
        if (A1 == 0.0f) return 1909;
        const float B4 = (D[4] - D[5]) / 12.0f;

        const float F =
            std::fabs(Pw(D[6] * D[5] / (R[1] * R[1]), 0.2f) * Pw(2.0f - Pw((D[0] - D[1]) / 8.0f, 0.25f), 2.0f) *
                      (S + 150.0f - 0.35f * A6) * D[5] * D[5]) /
            (std::fabs(A3 / A4) + Pw(T3 + 1.0f, 0.1f) * std::fabs(A2 - A3) * std::sqrt(std::fabs(A6 * R[1] + 1.0f)));
        const float G = H - Lg(std::fabs(0.1f * R[3])) + F;
        if (G == 0.0f) return 1910;
        const float K = std::sqrt(A2) + std::sqrt(A3) + std::sqrt(A4) + Pw(A1, 0.25f) + A6 * A6 + A5;
        if (!(K > 0.0f)) return 1911;
        const float x = 0.3634f * D[4] * Lg(std::fabs(A4 / A2)) + 3.032f * Lg(std::fabs(1.0f - R[4])) +
                        1.528f * Lg(std::fabs(G)) + 7.731f * R[6] + 6.685f * R[4] + 1.008f -
                        0.3223f * (std::fabs(D[5]) + 0.1f) + 0.04833f * std::fabs(D[2]) * Lg(std::fabs(slope)) +
                        0.02446f * B4 * B4 * D[0] / (B1 * B1) + 0.3082f * Lg(K) + 3.608f * B4 + 0.3642f * D[6] -
                        0.0193f * Pw(T1, 0.1f) * D[1] - 0.2472f * Lg(std::fabs(D[6]) + 0.1f) - 0.02139f * T1 -
                        0.01931f * T3 - 0.004362f * F + 0.02389f * std::sqrt(T2) * Lg(std::fabs(0.1f * R[3])) +
                        1.185f * Lg(std::fabs(Rsum)) + 0.05019f * (D[0] - D[1]) / H - 17.98f * S * S / (A1 * A1);
        float depth = Pw(10.0f, x);
        // A basin the equation cannot take (a root of a negative value)
        // gives no number; the earlier estimate stays.
        if (!std::isfinite(depth)) return kFlexibleNotFinite;
        if (depth > 720.0f) depth = 700.0f;
        if (depth < Hp) depth = Hp + 3.0f;
        m_estimatedDepth = si ? depth * 25.4f : depth;
        return 0;
    }

    for (int i = 0; i < 6; ++i)
        if (D[i] == 0.0f) return 2001;
    float Q[7] = {0.0f};
    for (int i = 1; i < 7; ++i) Q[i] = D[i] / D[i - 1];
    const float C1 = (D[1] - D[2]) / 4.0f, C2 = (D[2] - D[3]) / 6.0f, C3 = (D[3] - D[4]) / 6.0f;
    const float C4 = (D[4] - D[5]) / 12.0f, C5 = (D[5] - D[6]) / 24.0f;
    if (D[1] == -Pw(T3, 0.25f)) return 2901;
    if (H == 0.0f) return 2902;
    const float W = D[4] + D[5] + D[6];
    if (!(W + 1.0f > 0.0f)) return 2903;

    const float E1 = (std::fabs(D[5]) + std::fabs(D[6])) * (Q[2] + Q[1]) / (1.0f / Q[1] + T3 + T1);
    const float E2 = 0.5f * Pw(T1, 0.25f) *
                     (D[5] * D[5] / (4.0f * D[0]) + D[6] * D[6] / (4.0f * D[0]) + D[2] / D[0] + D[4] * D[4]) /
                     (std::sqrt(T3) + 6.0f * std::sqrt(D[0]) * C5 + 2.0f);
    const float E3 = D[4] * D[3] / (Pw(T3, 0.25f) + D[1]);
    const float l5 = Lg(std::fabs(0.6f * D[5]));
    const float s = l5 / std::fabs(l5);
    const float E4 = 1.5f * s * (T2 / (T2 + 1.0f)) * (D[3] + D[2]);
    const float M = Pw(T2, 1.1f) * Pw(10.0f, 0.5f - C5);
    const float Z = M * (E3 + E2 + E1) + H - E4;
    if (!(Z > 0.0f)) return 2904;
    const float V = D[3] + D[4] + D[5] + D[6];
    if (V == 0.0f) return 2905;
    const float E5 = M * (D[4] * D[4] / D[0] + E2 + E1);
    const float E6 = (1.0f - 1.0f / Pw(Pw(5.91f / H, 1.5f) + 1.0f, 7.0f)) * D[6] * D[6] / Pw(T3 + T2 + 1.0f, 1.5f);
    const float Csum = C5 + C4 + C3 + C2 + C1;
    const float Qsum = Q[6] + Q[5] + Q[4] + Q[3] + Q[2] + Q[1];
    const float y = 0.5931f * Lg(Z) - 1.229f - 1.881e-5f * Pw(T3 + T2, 3.0f) - 35.53f * C5 +
                    0.5843f * (A6 + A5 + A4) / V - 25.26f * C3 + 0.5384f * Lg(H) - 3.56f * Q[4] +
                    2.539f * Lg(std::fabs(W + 1.0f)) -
                    0.2461f * (std::sqrt(std::fabs(D[1])) + std::sqrt(std::fabs(D[2])) + std::sqrt(std::fabs(D[4])) +
                               std::sqrt(std::fabs(D[6]))) +
                    0.23f * A3 - 0.5769f * V * V / A3 - 0.0002483f * Pw(10.0f, Csum * Csum) + 0.001409f * E5 +
                    0.1178f * E6 - 1.657f * Q[5] + 2.072e-7f * Pw(10.0f, Qsum) - 0.0381f * Q[6] + 13.33f * C4 -
                    0.000378f * Pw(std::fabs(H / Q[1]), 1.5f);
    const float depth = Pw(10.0f, y);
    if (!std::isfinite(depth)) return kCompositeNotFinite;
    m_estimatedDepth = si ? depth * 25.4f : depth;
    return 0;
}
