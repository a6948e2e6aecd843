// The finite-element program and the layered-elastic library on one linear
// pavement: the vertical stress under the load centre as the two plots of
// the analysis view show it (finite-element kind 2, Chevron kind 27, the
// vertical section at r = 0) must lie on nearly the same curve. The
// finite-element values are interpolated linearly to the depths Chevron
// lists. Unit weights are 0 so that neither curve carries an overburden.
#include "app/analysis/pages/mesh_dialog.h"
#include "app/analysis/plots/section_plot.h"
#include "app/analysis/run/chevron_run.h"
#include "app/core/plot/draw.h"
#include "app/core/plot/plot_sequence.h"
#include "engines/doriviz/doriviz_solver.h"
#include "engines/fe/cvx_sim_doc.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"
#include "tests/app/analysis/analysis_test_docs.h"
#include "tests/app/core/plot/plot_test_util.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/scratch_dir.h"

#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/wfstream.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace zk::analysis;

using zk::test::ScopedCwd;

// Both curves in one graph (finite element green, Chevron red) drawn by
// the plot device and rasterised into a PNG, to be looked at.
void SaveOverlay(const zk::plot::Model& fe, const zk::plot::Model& ch, const std::string& png) {
    plot_test::UseBuiltDrivers();
    if (!zk::plot::Win3DeviceAvailable()) return;
    const zk::plot::SizeI size{900, 700};
    plot_test::FakeWindow window(size);
    zk::plot::RecordingCanvas canvas(size);
    zk::plot::DrawPlot(&window, &canvas, zk::plot::PlotOutput::View, nullptr, [&] {
        zk::plot::Model both = fe;
        both.title = "Vertical stress under the load: finite element (green), Chevron (red)";
        zk::plot::Polyline chevron = ch.series.at(0);
        chevron.pen.colour = 12;
        chevron.symbol = 4;
        both.series.push_back(chevron);
        zk::plot::Draw(both);
    });
    wxImage image(size.width, size.height);
    image.SetRGB(wxRect(0, 0, size.width, size.height), 255, 255, 255);
    for (const auto& item : canvas.Items()) {
        for (std::size_t i = 1; i < item.points.size(); ++i) {
            const auto a = item.points[i - 1], b = item.points[i];
            const int steps = 1 + static_cast<int>(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
            for (int k = 0; k <= steps; ++k) {
                const int px = static_cast<int>(std::lround(a.x + (b.x - a.x) * k / steps));
                const int py = static_cast<int>(std::lround(a.y + (b.y - a.y) * k / steps));
                if (px >= 0 && py >= 0 && px < size.width && py < size.height)
                    image.SetRGB(px, py, item.colour.r, item.colour.g, item.colour.b);
            }
        }
    }
    // A handler of its own: one added to wxImage's list is never freed in
    // a test that does not start wxWidgets.
    wxPNGHandler handler;
    wxFileOutputStream out(png);
    if (out.IsOk()) handler.SaveFile(&image, out, false);
}

// Value of the polyline (depths ascending) at depth z.
double At(const std::vector<double>& depth, const std::vector<double>& value, double z) {
    for (std::size_t i = 1; i < depth.size(); ++i)
        if (z <= depth[i] + 1e-9) {
            const double span = depth[i] - depth[i - 1];
            if (span <= 1e-12) return value[i];
            return value[i - 1] + (value[i] - value[i - 1]) * (z - depth[i - 1]) / span;
        }
    return value.back();
}

// Three linear layers (the asphalt one sublayer), one horizontal section
// at the surface and one vertical section on the axis, the default mesh
// for the stack; saved, then run through the finite-element program and
// the layered-elastic library in `dir`. Weightless layers carry no
// overburden.
void RunBothEngines(const zk::test::ScratchDir& dir, CCorvexDocData& doc, const float (&t)[3], const float (&e)[3],
                    const float (&nu)[3], bool weightless) {
    CCorvexMaterialData& m = doc.m_material;
    for (int i = 0; i < 3; ++i) {
        m.m_thickness[i] = t[i];
        m.m_modulus[i] = e[i];
        m.m_poisson[i] = nu[i];
        if (weightless) m.m_density[i] = 0;
    }
    for (int s = 0; s < 3; ++s) {
        m.m_subThickness[s] = s == 0 ? t[0] : 0;
        m.m_subModulus[s] = e[0];
        m.m_subPoisson[s] = nu[0];
        if (weightless) m.m_subDensity[s] = 0;
    }
    doc.m_nHorizontal = 1;
    doc.m_sectionDepth[0] = 0;
    doc.m_nVertical = 1;
    doc.m_sectionRadius[0] = 0;
    doc.m_flags = 0;  // the default mesh for the whole stack
    doc.UpdateDerived(0);
    RegenerateMesh(doc, 0);
    doc.m_flags = kFlagAccepted | kCorvexFlagChevronAllowed;
    ASSERT_EQ(MeshSizeProblem(doc), "");
    {
        zk::Archive ar = zk::Archive::ForStoring();
        doc.Serialize(ar);
        ASSERT_TRUE(zk::WriteFileAtomically(doc.PathName(), ar.Buffer().data(), ar.Buffer().size(), nullptr));
    }

    zk::test::MessageRecorder messages;
    messages.AllowUnexpected();
    {
        ScopedCwd cwd(dir.Path());
        CCvxSimDoc fe;
        ASSERT_TRUE(fe.OnOpenDocument(doc.PathName()));
        fe.SetSolver(zk::fe::DefaultSolver());
        ASSERT_EQ(fe.RunSimulation(), 0);
    }
    ASSERT_GE(RunChevron(doc, ChevronLibrary::Process(), {ZELKOR_BIN_DIR}), 0);
}

// The pavement both engines are compared on: 6 in of asphalt on 10 in of
// base on the roadbed, weightless, without the performance summary.
void RunTheLinearPavement(const zk::test::ScratchDir& dir, CCorvexDocData& doc) {
    doc.m_performanceFlag = 1;
    const float t[3] = {6, 10, 84};
    const float e[3] = {500000, 30000, 8000};
    const float nu[3] = {0.35f, 0.35f, 0.45f};
    RunBothEngines(dir, doc, t, e, nu, true);
}

// The vertical displacement as both engines' plots show it: one sign, that
// of the finite-element files (z up, negative below the surface, so the
// settlement under the wheel is negative), on the vertical section under
// the load (kinds 6 and 32) and along the surface (kinds 11 and 23).
TEST(EnginesAgree, VerticalDisplacementsInOneSign) {
    zk::test::ScratchDir dir;
    CCorvexDocData doc = analysis_test::ThreeLayerDoc(dir.Path() + "/agree.med");
    ASSERT_NO_FATAL_FAILURE(RunTheLinearPavement(dir, doc));

    struct Pair {
        int fe, chevron;
        bool horizontal;
    } pairs[] = {{6, 32, false}, {11, 23, true}};
    for (const Pair& k : pairs) {
        SCOPED_TRACE(k.fe);
        zk::plot::Model feo, ch;
        ASSERT_EQ(BuildSectionPlot(doc, k.fe, 1, &feo), PlotBuild::Ok);
        ASSERT_EQ(BuildSectionPlot(doc, k.chevron, 1, &ch), PlotBuild::Ok);
        const std::vector<double>& fePos = k.horizontal ? feo.series[0].x : feo.series[0].y;
        const std::vector<double>& feVal = k.horizontal ? feo.series[0].y : feo.series[0].x;
        const std::vector<double>& chPos = k.horizontal ? ch.series[0].x : ch.series[0].y;
        const std::vector<double>& chVal = k.horizontal ? ch.series[0].y : ch.series[0].x;
        ASSERT_FALSE(chVal.empty());
        // Under the load centre at the surface: both settle, both negative,
        // and by nearly the same amount.
        const double fe0 = At(fePos, feVal, chPos.front()), ch0 = chVal.front();
        std::printf("surface settlement under the load: finite element %.5f in, Chevron %.5f in\n", fe0, ch0);
        EXPECT_LT(fe0, 0);
        EXPECT_LT(ch0, 0);
        EXPECT_NEAR(ch0 / fe0, 1.0, 0.15);
        // Along the section the two never point opposite ways where either
        // moves noticeably.
        for (std::size_t i = 0; i < chVal.size(); ++i) {
            if (chPos[i] > fePos.back()) break;
            const double f = At(fePos, feVal, chPos[i]);
            if (std::fabs(f) < 0.1 * std::fabs(fe0) && std::fabs(chVal[i]) < 0.1 * std::fabs(ch0)) continue;
            EXPECT_GT(f * chVal[i], 0) << "at " << chPos[i];
        }
    }
}

TEST(EnginesAgree, VerticalStressUnderTheLoadCentre) {
    zk::test::ScratchDir dir;
    CCorvexDocData doc = analysis_test::ThreeLayerDoc(dir.Path() + "/agree.med");
    ASSERT_NO_FATAL_FAILURE(RunTheLinearPavement(dir, doc));

    zk::plot::Model feo, ch;
    ASSERT_EQ(BuildSectionPlot(doc, 2, 1, &feo), PlotBuild::Ok);
    ASSERT_EQ(BuildSectionPlot(doc, 27, 1, &ch), PlotBuild::Ok);
    // Vertical sections: values along x, depths along y.
    const double p = doc.m_tirePressure;
    double worst = 0, worstAt = 0, sumSq = 0;
    int n = 0;
    for (std::size_t i = 0; i < ch.series[0].y.size(); ++i) {
        const double z = ch.series[0].y[i];
        if (z <= 0) continue;  // the surface: both are -p by construction
        const double diff = At(feo.series[0].y, feo.series[0].x, z) - ch.series[0].x[i];
        sumSq += diff * diff;
        ++n;
        if (std::fabs(diff) > std::fabs(worst)) {
            worst = diff;
            worstAt = z;
        }
    }
    const double rms = std::sqrt(sumSq / std::max(n, 1));
    std::printf(
        "vertical stress under the load, %d depths: largest difference %.2f psi (%.1f%% of p) at %.2f in; "
        "rms %.2f psi (%.1f%% of p)\n",
        n, worst, 100 * std::fabs(worst) / p, worstAt, rms, 100 * rms / p);
    for (std::size_t i = 0; i < ch.series[0].y.size(); ++i)
        std::printf("  z %7.2f  chevron %9.3f  fe %9.3f\n", ch.series[0].y[i], ch.series[0].x[i],
                    At(feo.series[0].y, feo.series[0].x, ch.series[0].y[i]));
    // Measured: largest 1.2 psi (1.4 % of p) just above the asphalt's
    // bottom, where the finite-element value is extrapolated to the
    // interface; rms 0.24 psi (0.3 % of p).
    SaveOverlay(feo, ch, std::string(ZELKOR_TEST_ARTEFACTS) + "/fe_vs_chevron_vertical_stress.png");
    EXPECT_LT(rms, 0.01 * p);
    EXPECT_LT(std::fabs(worst), 0.03 * p);
}

std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The number after `label` in a report; NaN when the label is missing or a
// sentence stands in its place.
double NumberAfter(const std::string& text, const std::string& label) {
    const std::size_t p = text.find(label);
    if (p == std::string::npos) return NAN;
    const char* start = text.c_str() + p + label.size();
    char* end = nullptr;
    const double v = std::strtod(start, &end);
    return end == start ? NAN : v;
}

// The fatigue model written out: allowable ESALs for the surface deflection
// A (in), the radial strain B under the asphalt, the asphalt thickness h
// (in) and modulus E, the base and roadbed moduli, the allowable damage F
// in percent and the viscosity V (centistoke).
double FatigueByHand(double A, double B, double h, double E, double Ebase, double Esg, double F, double V) {
    const double X = 13.965 + 0.008 * F - 1.5 * std::log(A) + 1.51 * std::log(h) - 0.097 * std::log(B) -
                     1.529 * std::log(V) + 0.023 * std::log(E) - 0.446 * std::log(Ebase) - 0.658 * std::log(Esg);
    return std::pow(10.0, X);
}

// 5 in of 400 ksi asphalt on 10 in of 30 ksi base on a 7,500 psi roadbed,
// 9,000 lb at 85 psi, 70 % allowable damage: the layered-elastic summary,
// the finite-element summary and the overlay design's life at 5 in are one
// model on (nearly) the same responses, so one life.
TEST(EnginesAgree, OneFatigueLifeForOnePavement) {
    zk::test::ScratchDir dir;
    CCorvexDocData doc = analysis_test::ThreeLayerDoc(dir.Path() + "/lives.med");
    doc.m_wheelLoad = 9000;
    doc.m_tirePressure = 85;
    doc.m_performanceFlag = 0;
    doc.m_fatigueDamage = 70;
    doc.m_rutDepth = 0.4f;
    doc.m_airTemperature = 45;
    doc.m_viscosity = 270;
    const float t[3] = {5, 10, 85};
    const float e[3] = {400000, 30000, 7500};
    const float nu[3] = {0.35f, 0.35f, 0.45f};
    ASSERT_NO_FATAL_FAILURE(RunBothEngines(dir, doc, t, e, nu, false));
    ChevronLibrary& library = ChevronLibrary::Process();

    // The overlay design's trial at 5 in: a new design, so the combined
    // asphalt layer is the trial layer itself.
    DorivizDesignInput overlay;
    overlay.layerCount = 3;
    for (int i = 0; i < 3; ++i) {
        overlay.thickness[i] = i == 0 ? 0.0f : t[i];
        overlay.modulus[i] = e[i];
        overlay.poisson[i] = nu[i];
    }
    overlay.startThickness = 1.0f;
    overlay.designModulus = e[0];
    overlay.designPoisson = nu[0];
    overlay.wheelLoad = 9000;
    overlay.tirePressure = 85;
    overlay.viscosity = 270;
    overlay.airTemperature = 45;
    overlay.designEsal = 1e5f;
    overlay.fatigueDamage = 70;
    overlay.rutDepth = 0.4f;
    overlay.maxThickness = 30;
    std::string why;
    ASSERT_TRUE(CheckDorivizInput(overlay, &why)) << why;
    const std::string base = dir.File("overlay");
    const std::string input = dir.Write("overlay.in", FormatChevronInput(overlay, base, t[0], e[0], nu[0]));
    const ChevronSimFunction sim = library.Entry();
    ASSERT_NE(sim, nullptr);
    ASSERT_GE(sim(static_cast<std::int32_t>(input.size()), input.c_str()), 0) << library.LastMessage();
    DorivizResponses r;
    ASSERT_TRUE(ReadPlotResponses(base + ".cplt", &r, &why)) << why;
    const float overlayLife = FatigueLife(r.A, t[0], r.B, e[0], e[1], e[2], 70.0f, 270.0f);

    const double byHand = FatigueByHand(r.A, r.B, t[0], e[0], e[1], e[2], 70, 270);
    const double layered = NumberAfter(ReadText(doc.ResultPath(".cvs")), "based on fatigue life = ");
    const double fe = NumberAfter(ReadText(doc.ResultPath(".cxs")), "based on fatigue life = ");
    std::printf("fatigue lives: by hand %.4g, overlay design %.4g, layered-elastic summary %.4g, finite element %.4g\n",
                byHand, static_cast<double>(overlayLife), layered, fe);
    EXPECT_NEAR(overlayLife, byHand, 1e-5 * byHand);
    // The summary prints four digits.
    EXPECT_NEAR(layered, overlayLife, 0.01 * overlayLife);
    EXPECT_NEAR(layered, byHand, 1e-3 * byHand);
    EXPECT_NEAR(fe, overlayLife, 0.05 * overlayLife);
}

}  // namespace
