// Writes the sample documents of examples/ with the program's own writers:
// one document of each kind and an FWD survey of 20 locations in the Torv
// plug-in's format, whose basins are computed with the backcalculation's
// forward model for a plausible three-layer pavement. Run it with the
// folder to write into; the files it writes are the ones in examples/.
#include "app/analysis/pages/mesh_dialog.h"
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/design/pages/aashto_pages.h"
#include "engines/backcalc/chevronx.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"
#include "tests/libs/fwdimport/torv_fixture.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Fills in the heading fields shared by the four documents, so they read as one project; only the
// description differs.
void Titles(CZelkDocData& d, const std::string& description) {
    d.m_controlSection = "CS 4471-02";
    d.m_region = "North District";
    d.m_jobNo = "J-2026-118";
    d.m_lane = "Northbound 1";
    d.m_route = "Route 9";
    d.m_trialNo = "1";
    d.m_description = description;
}

// Serialises into memory first, so the file writer is called once with the complete bytes. A
// failed write is reported on stderr with its path and returned as false, which main folds into
// its exit code.
bool Write(CZelkDocData& d, const std::string& path) {
    d.SetPathName(path);
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    std::string error;
    if (!zk::WriteFileAtomically(path, ar.Buffer().data(), ar.Buffer().size(), &error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Twenty locations 100 ft apart on an asphalt pavement whose surface
// stiffness and subgrade vary along the route; four drops near 9000 lb.
std::string Survey() {
    torv_test::TorvFixture f;
    f.dropSequence = "2";
    // Kept equal to the four passes of the drop loop below; change both together.
    f.noOfDrops = "4";
    f.recordDrop = "Y";
    // Seven offsets, matching the count passed to Chevronx and the loop that collects the
    // deflections.
    const double offsets[] = {0, 8, 12, 18, 24, 36, 60};
    for (int loc = 0; loc < 20; ++loc) {
        zk::rendal::LayeredSystem sys;
        sys.n = 3;
        sys.poisson[0] = 0.35;
        sys.poisson[1] = 0.40;
        sys.poisson[2] = 0.45;
        // Three layers but two thicknesses: the subgrade at the bottom has no lower boundary.
        sys.thickness[0] = 5.0;
        sys.thickness[1] = 12.0;
        // Swings between 330000 and 570000 along the route.
        const double acModulus = 450000 + 120000 * std::sin(loc * 0.55);
        // A wave on a slow downward trend. It cannot go below 11000 - 2500 - 80 * 19 = 6980, so
        // the modulus stays positive at every location.
        const double subgrade = 11000 + 2500 * std::cos(loc * 0.35 + 0.4) - 80.0 * loc;
        const double E[3] = {acModulus, 32000, subgrade};
        for (int drop = 1; drop <= 4; ++drop) {
            torv_test::DropRow r;
            r.station = loc * 100.0;
            r.drop = drop;
            // Runs from 8990 (drop 1, loc % 4 = 0) to 9155 (drop 4, loc % 4 = 3).
            r.load = 8950 + 40 * drop + 15 * (loc % 4);
            sys.load = r.load;
            // Load over the area of a circle of radius 5.91: 9000 lb on about 109.7 square inches
            // gives about 82 psi.
            sys.pressure = r.load / (M_PI * 5.91 * 5.91);
            double z[1] = {0};
            double result[1][zk::rendal::kChevronxRowSlots] = {};
            int negative = 0;
            // The single depth is z = 0, so result has one row, the surface. One failure gives up
            // the whole survey, and the empty string tells main so.
            if (zk::rendal::Chevronx(sys, 7, 1, offsets, z, result, E, negative) != zk::rendal::kChevronxOk) {
                std::fprintf(stderr, "forward model failed at location %d\n", loc);
                return std::string();
            }
            // Scales the model's deflections by 1000, so 0.012 is written as 12.
            for (int s = 0; s < 7; ++s) r.deflections.push_back(result[0][s] * 1000.0);
            r.temperature = 68.0 + 0.3 * loc;
            r.airTemperature = 61.0 + 0.2 * loc;
            char time[16];
            // Starts at 09:40:00 with 75 s per location and 9 s per drop. Four drops take 36 s,
            // less than 75, so times keep rising: the first is 09:40:09, the last 10:04:21.
            const int seconds = 9 * 3600 + 40 * 60 + loc * 75 + drop * 9;
            std::snprintf(time, sizeof time, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
            r.time = time;
            f.data.push_back(f.Row(r));
        }
    }
    std::string text = f.Text(true);
    // Replaces the first match only; when the fixture's wording is not found, the text stays as it
    // was.
    auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
    };
    replace("H Operator: Fixture builder", "H Operator: Survey crew 2");
    replace("H Site: Test road, lane 1", "H Site: Route 9 northbound, lane 1");
    return text;
}

}  // namespace

// Returns 0 when everything succeeded, 1 after any failure and 2 for wrong usage. Each later step
// puts its own call before "&& ok", so an earlier failure never keeps the remaining documents from
// being written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;

    const std::string survey = Survey();
    // An empty survey stops the chain here, before the writer is called.
    ok = !survey.empty() &&
         zk::WriteFileAtomically(dir + "/route9_survey.fwd", survey.data(), survey.size(), nullptr) && ok;

    CRendalDocData backcalc;
    backcalc.InitNew("route9_backcalc");
    backcalc.SetDefaults();
    Titles(backcalc,
           "FWD survey of the northbound lane, stations 0 to 1900 ft.\r\n"
           "Import route9_survey.fwd with Analysis > Import Deflection Data.");
    backcalc.m_flags |= kFlagAccepted;
    ok = Write(backcalc, dir + "/route9_backcalc.bkd") && ok;

    CCorvexDocData analysis;
    analysis.InitNew("route9_analysis");
    analysis.SetDefaults();
    Titles(analysis, "Response of the existing pavement under a 9000 lb wheel.");
    // Needs the defaults in place first, and comes before UpdateDerived and the write.
    RegenerateMesh(analysis, 0);
    analysis.m_flags |= kFlagAccepted;
    // The Chevron flag needs at most five layers, all of material type 0; one other type makes
    // linear false for good.
    bool linear = analysis.m_material.m_layerCount <= 5;
    for (int i = 0; i < analysis.m_material.m_layerCount; ++i)
        linear = linear && analysis.m_material.m_materialType[i] == 0;
    if (linear) analysis.m_flags |= kCorvexFlagChevronAllowed;
    analysis.UpdateDerived(0);
    ok = Write(analysis, dir + "/route9_analysis.med") && ok;

    CAashtoDocData aashto;
    aashto.InitNew("route9_aashto");
    aashto.SetDefaults();
    Titles(aashto, "Thickness design of the widened lane for 20 years of traffic.");
    // The traffic of the ESAL page (its defaults) gives the design ESAL.
    aashto.m_flags |= kFlagAccepted | CAashtoDocData::kFlagEsalPage;
    // Puts the computed ESAL into the document, so it must come after SetDefaults and before
    // Write. Any other outcome makes the exit code 1.
    ok = CESALPg::Compute(aashto.m_adt, aashto.m_commercial, aashto.m_laneDistribution, aashto.m_directionalSplit,
                          aashto.m_growthFactor, aashto.m_esalFactor, aashto.m_years,
                          aashto.m_data.m_esal) == CESALPg::Outcome::Computed &&
         ok;
    ok = Write(aashto, dir + "/route9_aashto.asd") && ok;

    CDorivizDocData design;
    design.InitNew("route9_overlay");
    design.SetDefaults();
    Titles(design, "Asphalt overlay of the existing pavement.");
    // An overlay on 4 in of old asphalt for 2.5 million ESALs.
    design.m_flags |= kFlagAccepted | kDorivizFlagOverlay;
    design.m_material.m_thickness[1] = 4.0f;
    design.m_material.m_designEsal = 2.5e6f;
    ok = Write(design, dir + "/route9_overlay.mdd") && ok;

    return ok ? 0 : 1;
}
