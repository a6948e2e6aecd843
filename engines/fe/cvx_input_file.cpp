/*
 * Turns a Corvex document into the line-by-line text that the finite-element solver reads.
 * BuildCorvexInput checks the texts, takes a copy of the document, converts it and derives its
 * geometry, then sends each value through a Writer that gathers the lines in memory. The caller's
 * string is set only after the last value has been written and all reals have proved finite. The
 * lines carry no labels, so a reader can tell values apart only by position: the order of the
 * calls, and the counts and flags that announce optional lines, are the format itself.
 */
#include "engines/fe/cvx_input_file.h"

#include "app/core/logic/doc_record_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace zk::fe {

std::string ReportFileName(const std::string& base) { return base + ".cxo"; }
// Gives both the name written into the input file and the one LoadSummary opens after the run, so
// a changed extension stays the same on both sides.
std::string SummaryFileName(const std::string& base) { return base + ".cxs"; }
std::vector<std::string> ResultFileNames(const std::string& base) {
    return {ReportFileName(base), SummaryFileName(base), base + ".rplt", base + ".vplt"};
}

// Rounds to six significant digits, so 1234567 becomes "1.23457e+06". An infinity or NaN is
// formatted without an error, as "inf" or "nan"; the caller has to look for those itself, as
// Writer::RealD does.
std::string FormatReal(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

std::string DescriptionLine(const std::string& description) { return DescriptionRecordLine(description); }

namespace {

class Writer {
public:
    void Text(const std::string& s) {
        out_ += s;
        out_ += '\n';
    }
    void Int(int v) { Text(std::to_string(v)); }
    // Widening a float exposes its binary error (0.45f is about 0.449999988), which the six digits
    // of FormatReal round away again to "0.45".
    void Real(float v) { RealD(static_cast<double>(v)); }
    void RealD(double v) {
        // The flag is never cleared, so one check through Ok after the last line covers the whole
        // file and the record code needs no test after each value.
        if (!std::isfinite(v)) notANumber_ = true;
        Text(FormatReal(v));
    }

    bool Ok(std::string* error) const {
        if (notANumber_) {
            if (error) *error = kNotANumberText;
            return false;
        }
        return true;
    }
    // Returned by reference so that the finished text can be moved out; the writer is of no use
    // after that.
    std::string& Out() { return out_; }

private:
    std::string out_;
    bool notANumber_ = false;
};

}  // namespace

bool BuildCorvexInput(const CCorvexDocData& doc, const std::string& medPath, std::string* text, std::string* error) {
    // A string that would end its record is refused, named, before anything is written.
    if (std::string why = CorvexInputTextProblem(doc, medPath); !why.empty()) {
        if (error) *error = why;
        return false;
    }
    // Written from a copy in English units: the document keeps its own
    // values exactly, whatever the conversions round.
    CCorvexDocData e(doc);
    // Taken from the original before the conversion, because the units line further down must
    // still tell which system the document was held in: 2 for SI, 1 otherwise.
    const bool si = doc.IsSI();
    if (si) e.ConvertUnits(0);
    e.UpdateDerived(0);
    const CCorvexMaterialData& m = e.m_material;
    // Keeps the loops inside the per-layer arrays; a negative count gives no passes.
    const int layers = std::clamp(m.m_layerCount, 0, static_cast<int>(CCorvexDocData::kMaxLayers));
    // The clamped section counts are also the ones written, so they agree with the number of
    // depths and radii that follow: a count of -1 goes out as 0 with no values after it.
    const int nH = std::clamp(e.m_nHorizontal, 0, CCorvexDocData::kMaxSections);
    const int nV = std::clamp(e.m_nVertical, 0, CCorvexDocData::kMaxSections);

    Writer w;
    w.Real(e.m_wheelLoad);
    w.Real(e.m_tirePressure);
    w.Text(medPath);
    w.Text(e.m_baseName);
    w.Text(ReportFileName(e.m_baseName));
    w.Text(SummaryFileName(e.m_baseName));
    w.Int(si ? 2 : 1);
    w.Text(e.m_route);
    w.Text(e.m_region);
    w.Text(e.m_controlSection);
    w.Text(e.m_lane);
    w.Text(e.m_jobNo);
    w.Text(e.m_trialNo);
    w.Text(DescriptionLine(e.m_description));
    w.Int(e.m_performanceFlag);
    // Only flag 0 brings these four lines; after any other flag the layer count comes next.
    if (e.m_performanceFlag == 0) {
        w.Real(e.m_fatigueDamage / 100.0f);  // a fraction
        w.Real(e.m_rutDepth);
        w.Real(e.m_airTemperature);
        w.Real(e.m_viscosity);
    }
    w.Int(m.m_layerCount);
    for (int i = 0; i < layers; ++i) {
        const int type = m.m_materialType[i];
        w.Int(type);
        // The type line goes first because it decides how many lines follow it: 6 for a linear
        // layer, 10 for a granular one and 11 for a cohesive one.
        switch (type) {
            case CCorvexMaterialData::kLinear:
                w.Text(m.m_name[i]);
                w.Real(m.m_thickness[i]);
                w.Real(m.m_modulus[i]);
                w.Real(m.m_poisson[i]);
                w.Real(m.m_density[i]);
                w.Real(m.m_ko[i]);
                break;
            case CCorvexMaterialData::kGranular:
                w.Text(m.m_name[i]);
                w.Real(m.m_thickness[i]);
                w.Real(m.m_cohesion[i]);
                w.Real(m.m_poisson[i]);
                w.Real(m.m_frictionAngle[i]);
                w.Real(m.m_density[i]);
                w.Real(m.m_ko[i]);
                w.Real(m.m_k1[i]);
                w.Real(m.m_k2[i]);
                w.Int(m.m_granularModel[i]);
                break;
            case CCorvexMaterialData::kCohesive:
                w.Text(m.m_name[i]);
                w.Real(m.m_thickness[i]);
                w.Real(m.m_cohesion[i]);
                w.Real(m.m_poisson[i]);
                w.Real(m.m_frictionAngle[i]);
                w.Real(m.m_density[i]);
                w.Real(m.m_ko[i]);
                w.Real(m.m_k1[i]);
                w.Real(m.m_k2[i]);
                w.Real(m.m_k3[i]);
                w.Real(m.m_k4[i]);
                break;
            default:  // an unknown model carries no values
                break;
        }
    }
    w.Int(nH);
    w.Int(nV);
    for (int i = 0; i < nH; ++i) w.Real(e.m_sectionDepth[i]);
    for (int i = 0; i < nV; ++i) w.Real(e.m_sectionRadius[i]);
    w.Int(e.m_lateralBoundary);
    w.Int(e.m_bottomType);
    // A rigid bottom adds two lines; for any other type the zone element counts follow at once.
    if (e.m_bottomType == CCorvexDocData::kBottomRigid) {
        w.Real(e.m_rigidModulus);
        w.Real(e.m_rigidPoisson);
    }
    for (int k = 0; k < CCorvexDocData::kZones; ++k) w.Int(e.m_zoneElements[k]);
    for (int i = 0; i < layers; ++i) w.Int(e.m_layerElements[i]);
    w.Real(e.m_contactRadius);
    w.Real(e.m_totalThickness);
    w.Real(e.m_lateralExtent);
    w.Int(e.m_radialElements);
    w.Int(e.m_verticalRows);

    // On failure the caller's `text` keeps its old content, so a partly valid file is never handed
    // on.
    if (!w.Ok(error)) return false;
    if (text) *text = std::move(w.Out());
    return true;
}

}  // namespace zk::fe
