/*
 * Designs flexible pavement rows: it solves the design equation for the structural number needed
 * over the support below a row and turns what is still lacking into a thickness. OnCalculate
 * settles the ESAL, obtains the root finder and the inverse normal, and runs Design, which hands
 * its inputs to ComputeRequiredSN through file-level variables, so one design runs at a time. A
 * successful Design keeps a snapshot of its inputs; DropStaleResults compares against it later and
 * clears results that no longer match. AcceptDesign repeats the ESAL and staleness checks before
 * calculated thicknesses replace the specified ones.
 */
#include "app/design/pages/aashto_design.h"

#include "app/core/pages/exchange.h"
#include "platform/dynlib.h"
#include "platform/message.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Inputs of the residual: ZeroIn calls a plain function of one float, so
// the row being solved is described here.
float g_w18 = 0.0f;   // design 18-kip ESAL
float g_so = 0.0f;    // overall standard deviation
float g_dpsi = 0.0f;  // Pi - Pt
float g_zr = 0.0f;    // standard normal deviate of the reliability
float g_mr = 0.0f;    // supporting modulus, psi

// The library and its two routines, kept for the life of the process.
zk::DynamicLibrary* g_radixaLibrary = nullptr;
RadixaRoutines g_radixa;

// The structural number is sought in this range and to this accuracy.
constexpr float kSnLow = 0.0f;
constexpr float kSnHigh = 10.0f;
constexpr float kSnAbsError = 1e-5f;
constexpr float kSnRelError = 1e-6f;

void InputError(const std::string& text) {
    zk::MessageBox(text, "Input error", zk::MsgButtons::OK, zk::MsgIcon::Error);
}

float ToPsi(float modulus, bool si) { return si ? static_cast<float>(modulus / zk::units::kModulus) : modulus; }

enum class Correlation { None, Asphalt, Base, Subbase };

// Which correlation a row within the layer count takes.
Correlation CorrelationOf(int row, int n) {
    // Rows 0 to 2 are the courses of the first layer. With n = 4, row 3 is base and row 4 subbase;
    // with n = 5, row 3 has no correlation and the pair moves down to rows 4 and 5.
    switch (row) {
        case 0:
        case 1:
        case 2:
            return Correlation::Asphalt;
        case 3:
            return n <= 4 ? Correlation::Base : Correlation::None;
        case 4:
            return n <= 4 ? Correlation::Subbase : n == 5 ? Correlation::Base : Correlation::None;
        case 5:
            return Correlation::Subbase;
        case 6:
            return Correlation::Asphalt;
    }
    return Correlation::None;
}

}  // namespace

const RadixaRoutines* LoadRadixaRoutines(const std::vector<std::string>& searchDirs) {
    if (g_radixaLibrary) return &g_radixa;
    std::unique_ptr<zk::DynamicLibrary> lib = zk::DynamicLibrary::Load(zk::kRadixaLibrary, searchDirs);
    RadixaRoutines found;
    if (lib) {
        found.ZeroIn = lib->Function<ZeroInProc>("ZeroIn");
        found.PNI = lib->Function<PNIProc>("PNI");
    }
    if (!found.ZeroIn || !found.PNI) {
        // A library without the two routines is no better than none.
        zk::MessageBox(zk::kRadixaUnavailable, zk::kRunTimeError, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return nullptr;
    }
    g_radixaLibrary = lib.release();  // never unloaded
    g_radixa = found;
    return &g_radixa;
}

CAashtoDesign::CAashtoDesign() {
    for (int r = 0; r < kRows; ++r) {
        m_thicknessCell[r].SetFormat("%1.1f");
        m_calcSNCell[r].SetFormat("%5.2f");
        m_calcThicknessCell[r].SetFormat("%1.2f");
    }
    m_esalCell.SetFormat("%5.2f");
}

bool CAashtoDesign::IsBlank(const std::string& text) { return zk::pages::IsBlank(text); }

// A result below zero means that sn is too small for the traffic. With g_zr 0, g_dpsi 2.7, g_mr
// 10000 and g_w18 1e6 it gives -4.99 at sn 0 and about +4.76 at sn 10, so the root lies between.
// The g_ inputs must be set first, and g_dpsi, g_mr and g_w18 must be above 0 for their
// logarithms.
float CAashtoDesign::ComputeRequiredSN(float sn) {
    const double x = static_cast<double>(sn) + 1.0;
    const double x519 = std::pow(x, 5.19);
    const float logx = static_cast<float>(std::log10(x));
    const float lossTerm = std::log10(g_dpsi / 2.7f) / static_cast<float>(0.40 + 1094.0 / x519);
    return g_zr * g_so + 9.36f * logx - 0.20f + lossTerm + 2.32f * std::log10(g_mr) - 8.07f - std::log10(g_w18);
}

bool CAashtoDesign::OnCalculate(const std::vector<std::string>& searchDirs) {
    return OnCalculate([&searchDirs] { return LoadRadixaRoutines(searchDirs); });
}

bool CAashtoDesign::OnCalculate(const RadixaSource& radixa) {
    ReadDialog();
    if (!CheckESAL()) return false;
    const RadixaRoutines* routines = radixa ? radixa() : nullptr;
    if (!routines || !routines->ZeroIn || !routines->PNI) return false;
    const bool done = Design(*routines);
    // Written after a refusal too, so that result cells Design has cleared also disappear from the
    // controls.
    WriteDialog();
    return done;
}

bool CAashtoDesign::Design(const RadixaRoutines& radixa) {
    // The equation is in inches and psi: an SI document is designed on an
    // English copy and only the calculated thicknesses go back in mm, so the
    // inputs are not moved by a round trip through the units.
    const bool si = (m_flags & kFlagSI) != 0;
    CAASHTOData data(m_data);
    if (si) data.ConvertUnits(0);
    // The roadbed modulus lives outside the record, so ConvertUnits on the copy does not reach it.
    const float roadbed = ToPsi(m_roadbedModulus, si);
    // Caps n at 6, so that m_modulus[j + 1] for j below n and the sums up to row n stay inside the
    // arrays.
    const int n = std::min(std::max(data.m_layerCount, 0), kRows - 1);

    const float p = m_reliability / 100.0f;
    float w = 0.0f;
    int ierr = 0;
    // PNI gives the normal deviate w for probability p; the equation takes it with the opposite
    // sign. For R = 95, w is about 1.645 and g_zr about -1.645, which raises the required number.
    radixa.PNI(p, 1.0f - p, p - 0.5f, &w, &ierr);
    if (ierr != 0 || !std::isfinite(w)) {
        ClearResults();
        RefuseInput(kReliabilityField, 0, "Reliability must be greater than 0 and less than 100.");
        return false;
    }
    const float dpsi = m_pi - m_pt;
    if (!(dpsi > 0.0f)) {
        ClearResults();
        RefuseInput(kServiceabilityField, 0, "Initial serviceability must be greater than terminal serviceability.");
        return false;
    }
    g_w18 = data.m_esal;
    g_so = m_so;
    g_dpsi = dpsi;
    g_zr = -w;

    // The deepest blank row within the layers is the one designed.
    int designRow = kNoDesignRow;
    for (int r = kRows - 1; r >= 0 && designRow == kNoDesignRow; --r)
        if (r <= n && IsBlank(m_thicknessCell[r].Text())) designRow = r;
    const int oldDesignRow = m_designRow;
    m_designRow = designRow;  // RoundThickness looks at it
    auto fail = [&](InputField field, int row, const std::string& text) {
        m_designRow = oldDesignRow;
        ClearResults();
        RefuseInput(field, row, text);
        return false;
    };

    float provided = 0.0f;  // structural number provided so far
    float sn = 0.0f;
    float thickness[kRows] = {};
    float rowSN[kRows] = {};
    const int last = std::max(2, n);
    // Walks from the surface down. `provided` first holds the rows above j; at the design row it
    // also takes in the rows below, so that row makes up the whole remainder over the roadbed.
    // With 4.0 required, 2.5 above, 0.6 below, a = 0.14 and m = 1, the need is 0.9, or 6.43
    // inches, which a unit of 0.5 rounds up to 6.5.
    for (int j = 0; j <= last; ++j) {
        float support;
        if (j == designRow) {
            support = roadbed;
            for (int k = j + 1; k <= n; ++k)
                provided += data.m_thickness[k] * data.m_layerCoefficient[k] * data.m_drainage[k];
        } else {
            // The row below, or the roadbed under the last layer.
            support = j >= n ? roadbed : data.m_modulus[j + 1];
        }
        // The support is corrected in the row below, or in the roadbed's field.
        const InputField supportField = j == designRow || j >= n ? kRoadbedField : kModulusField;
        if (!(support > 0.0f) || !std::isfinite(support))
            return fail(supportField, j + 1, "Modulus must be greater than 0.");

        g_mr = support;
        // ZeroIn needs a sign change between its limits, so both ends are tried first. A NaN fails
        // both tests and ends in the refusal below.
        const float atLow = ComputeRequiredSN(kSnLow);
        const float atHigh = ComputeRequiredSN(kSnHigh);
        if (atLow >= 0.0f) {
            // The support alone carries the traffic: nothing is needed above it.
            sn = kSnLow;
        } else if (atHigh >= 0.0f) {
            sn = radixa.ZeroIn(&CAashtoDesign::ComputeRequiredSN, kSnLow, kSnHigh, kSnAbsError, kSnRelError);
        } else {
            sn = NAN;
        }
        if (!std::isfinite(sn)) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "No structural number from 0 to 10 satisfies the design equation over a "
                          "supporting modulus of %.0f %s.",
                          si ? support * zk::units::kModulus : support, si ? "kPa" : "psi");
            return fail(supportField, j + 1, text);
        }

        const float a = data.m_layerCoefficient[j];
        const float m = data.m_drainage[j];
        float d;
        if (!IsBlank(m_thicknessCell[j].Text())) {
            d = data.m_thickness[j];
        } else {
            const float need = sn - provided;
            d = RoundThickness(need / a / m, j);
            // Negative, not a number, or a zero rounded from below (-0).
            if (!(d > 0.0f)) d = 0.0f;
            // With nothing left to provide, a thickness of 0 stands even when a or m is 0.
            // Otherwise a zero product divides to infinity, and a negative one has been turned
            // into 0 above and would pass as a design.
            if (need > 0.0f && (!(a * m > 0.0f) || !std::isfinite(d)))
                return fail(kCoeffField, j,
                            "Layer and drainage coefficients must be greater than 0 in a layer "
                            "whose thickness is designed.");
        }
        thickness[j] = d;
        rowSN[j] = a * m * d;
        // Rows under the design row were summed when it was reached; adding them here would count
        // them twice.
        if (j <= designRow) provided += a * m * d;
    }

    for (int j = 0; j <= last; ++j) {
        const float shown = si ? static_cast<float>(thickness[j] * zk::units::kLength) : thickness[j];
        m_data.m_calcThickness[j] = shown;
        m_calcThicknessCell[j].SetValue(shown);
        m_calcSNCell[j].SetValue(rowSN[j]);
    }
    m_snCalculated = provided;
    m_snRequired = sn;  // over the roadbed: the last row stands on it
    m_state |= kStateCalculated | kStateReportPending;
    m_haveResults = true;
    // DesignInputs reads no calculated value, so storing the results above does not make them look
    // stale.
    m_resultsFrom = DesignInputs();
    return true;
}

// Order and length must match between two calls, as DropStaleResults compares by position: 9
// general values, then 5 for each of the 7 rows, 44 in all.
std::vector<float> CAashtoDesign::DesignInputs() const {
    std::vector<float> in = {static_cast<float>(m_data.m_layerCount),
                             m_esalCell.GetValue(),
                             m_pi,
                             m_pt,
                             m_reliability,
                             m_so,
                             m_roadbedModulus,
                             m_roundingUnit,
                             (m_flags & kFlagRound) ? 1.0f : 0.0f};
    for (int r = 0; r < kRows; ++r) {
        // Emptying a thickness cell leaves m_thickness unchanged, so blankness needs an entry of
        // its own for the change to be noticed.
        in.insert(in.end(), {m_data.m_thickness[r], m_data.m_modulus[r], m_data.m_layerCoefficient[r],
                             m_data.m_drainage[r], IsBlank(m_thicknessCell[r].Text()) ? 1.0f : 0.0f});
    }
    return in;
}

bool CAashtoDesign::DropStaleResults() {
    if (!m_haveResults) return false;
    const std::vector<float> now = DesignInputs();
    // Bit for bit: a NaN stays the NaN it was.
    if (now.size() == m_resultsFrom.size() &&
        std::memcmp(now.data(), m_resultsFrom.data(), now.size() * sizeof(float)) == 0)
        return false;
    ClearResults();
    return true;
}

void CAashtoDesign::ClearResults() {
    for (int r = 0; r < kRows; ++r) {
        m_calcSNCell[r].Text().clear();
        m_calcThicknessCell[r].Text().clear();
    }
    m_snRequired = 0.0f;
    m_snCalculated = 0.0f;
    // m_calcThickness keeps its numbers; clearing this bit is what stops AcceptDesign from taking
    // them over.
    m_state &= ~kStateCalculated;
    m_haveResults = false;
}

float CAashtoDesign::RoundThickness(float thickness, int row) const {
    if (!(m_flags & kFlagRound)) return thickness;
    float unit = m_roundingUnit;
    if (m_flags & kFlagSI) unit = static_cast<float>(unit / zk::units::kLength);
    if (!(unit > 0.0f) || !std::isfinite(unit)) return thickness;  // no unit to round to
    const float q = thickness / unit;
    const float below = std::floor(q);
    const float above = std::ceil(q);
    if (below == above) return thickness;
    // With a unit of 0.5, 3.2 inches is q = 6.4: 3.0 above the design row, 3.5 at or below it. A
    // tie such as 3.25 goes up. Rounding up at the design row keeps the total from falling short
    // of the number required.
    const float rounded = unit * (row < m_designRow && q - below < above - q ? below : above);
    return rounded == 0.0f ? 0.0f : rounded;  // -0.3 rounds to 0, not to -0
}

void CAashtoDesign::SyncModulusAndCoeff(int toModulus, int row) {
    const int n = m_data.m_layerCount;
    if (row < 0 || row >= kRows || row > n) return;
    const Correlation c = CorrelationOf(row, n);
    if (c == Correlation::None) return;
    const bool si = (m_flags & kFlagSI) != 0;
    if (toModulus == 0) {
        const double e = ToPsi(m_data.m_modulus[row], si);
        if (!(e > 0.0) || !std::isfinite(e)) return;
        double a = 0.0;
        switch (c) {
            case Correlation::Asphalt:
                a = 0.40 * std::log10(e / 435000.0) + 0.44;
                break;
            case Correlation::Base:
                // 30000 psi gives about 0.138. There is no lower limit: below about 8400 psi the
                // coefficient turns negative.
                a = 0.249 * std::log10(e) - 0.977;
                break;
            case Correlation::Subbase:
                a = 0.227 * std::log10(e) - 0.839;
                break;
            case Correlation::None:
                return;
        }
        m_data.m_layerCoefficient[row] = static_cast<float>(a);
        return;
    }
    // The cases below invert the ones above, so a pair of formulas must change together: 0.44
    // leads back to 435000 psi.
    const double a = m_data.m_layerCoefficient[row];
    double e = 0.0;
    switch (c) {
        case Correlation::Asphalt:
            e = 435000.0 * std::pow(10.0, (a - 0.44) / 0.40);
            break;
        case Correlation::Base:
            e = std::pow(10.0, (a + 0.977) / 0.249);
            break;
        case Correlation::Subbase:
            e = std::pow(10.0, (a + 0.839) / 0.227);
            break;
        case Correlation::None:
            return;
    }
    if (si) e *= zk::units::kModulus;
    const float modulus = static_cast<float>(e);
    if (!(modulus > 0.0f) || !std::isfinite(modulus)) return;
    m_data.m_modulus[row] = modulus;
}

bool CAashtoDesign::CheckESAL() {
    ReadDialog();
    const float value = m_esalCell.GetValue();
    if (value > 0.0f) {
        m_data.m_esal = value;
        m_esalCell.SetValue(value);
        WriteDialog();
        return true;
    }
    if ((m_flags & kFlagAccepted) && m_data.m_esal > 0.0f) {
        InputError("Number of 18-kip ESALs must be greater than 0.");
        m_esalCell.SetValue(m_data.m_esal);
        WriteDialog();
        return true;
    }
    // Cell and results are emptied and written out before the message, so the dialog already shows
    // them gone while it is open.
    m_esalCell.Text().clear();
    ClearResults();
    WriteDialog();
    RefuseInput(kEsalField, 0, "Number of 18-kip ESALs must be greater than 0.");
    return false;
}

void CAashtoDesign::RefuseInput(InputField field, int, const std::string& text) {
    InputError(text);
    if (field == kEsalField) FocusControl(kEsalControl);
}

bool CAashtoDesign::AcceptDesign() {
    if (!CheckESAL()) return false;
    // CheckESAL comes first because DesignInputs reads the ESAL cell, which that check may have
    // put back to its stored value.
    DropStaleResults();
    // ClearResults leaves both numbers at 0, so a dialog accepted without results asks nothing.
    const bool shortfall = !(m_snCalculated >= m_snRequired);  // a NaN is short too
    if (shortfall && zk::AskYesKeepsAsIs("Calculated SN is less than required SN.\n Click Yes to redesign.", "Warning",
                                         zk::MsgIcon::Warning) == zk::MsgResult::Yes)
        return false;
    if (m_state & kStateCalculated)
        for (int r = 0; r < kRows; ++r) m_data.m_thickness[r] = m_data.m_calcThickness[r];
    // The report is built from the cells, so the thicknesses just copied into the record do not
    // alter its specified column.
    if (m_state & kStateReportPending) WriteOutput();
    return true;
}
