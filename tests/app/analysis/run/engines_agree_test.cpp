// The finite-element program and the layered-elastic library on one linear
// pavement: the vertical stress under the load centre as the two plots of
// the analysis view show it (finite-element kind 2, Chevron kind 27, the
// vertical section at r = 0) must lie on nearly the same curve. The
// finite-element values are interpolated linearly to the depths Chevron
// lists. Unit weights are 0 so that neither curve carries an overburden.
#include "app/analysis/pages/mesh_dialog.h"
#include "app/analysis/plots/section_plot.h"
#include "app/analysis/run/chevron_run.h"
#include "app/core/plot/graph.h"
#include "app/core/plot/plot_sequence.h"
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

namespace {

using namespace zk::analysis;

using zk::test::ScopedCwd;

// Both curves in one graph (finite element green, Chevron red) drawn by
// the plot device and rasterised into a PNG, to be looked at.
void SaveOverlay(const SectionPlotModel& fe, const SectionPlotModel& ch, const std::string& png) {
    plot_test::UseBuiltDrivers();
    if (!zk::plot::Win3DeviceAvailable()) return;
    const zk::plot::SizeI size{900, 700};
    plot_test::FakeWindow window(size);
    zk::plot::RecordingCanvas canvas(size);
    zk::plot::DrawPlot(&window, &canvas, zk::plot::PlotOutput::View, nullptr, [&] {
        SectionPlotModel both = fe;
        both.title = "Vertical stress under the load: finite element (green), Chevron (red)";
        DrawSectionPlot(both);
        std::vector<PLFLT> x(ch.x.begin(), ch.x.end()), y(ch.y.begin(), ch.y.end());
        plcol0(12);
        plline(static_cast<PLINT>(x.size()), x.data(), y.data());
        plpoin(static_cast<PLINT>(x.size()), x.data(), y.data(), 4);
        plcol0(0);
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

TEST(EnginesAgree, VerticalStressUnderTheLoadCentre) {
    zk::test::ScratchDir dir;
    CCorvexDocData doc = analysis_test::ThreeLayerDoc(dir.Path() + "/agree.med");
    CCorvexMaterialData& m = doc.m_material;
    const float t[3] = {6, 10, 84};
    const float e[3] = {500000, 30000, 8000};
    const float nu[3] = {0.35f, 0.35f, 0.45f};
    for (int i = 0; i < 3; ++i) {
        m.m_thickness[i] = t[i];
        m.m_modulus[i] = e[i];
        m.m_poisson[i] = nu[i];
        m.m_density[i] = 0;
    }
    for (int s = 0; s < 3; ++s) {
        m.m_subThickness[s] = s == 0 ? t[0] : 0;
        m.m_subModulus[s] = e[0];
        m.m_subPoisson[s] = nu[0];
        m.m_subDensity[s] = 0;
    }
    doc.m_nHorizontal = 1;
    doc.m_sectionDepth[0] = 0;
    doc.m_nVertical = 1;
    doc.m_sectionRadius[0] = 0;
    doc.m_performanceFlag = 1;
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

    SectionPlotModel feo, ch;
    ASSERT_EQ(BuildSectionPlot(doc, 2, 1, &feo), PlotBuild::Ok);
    ASSERT_EQ(BuildSectionPlot(doc, 27, 1, &ch), PlotBuild::Ok);
    // Vertical sections: values along x, depths along y.
    const double p = doc.m_tirePressure;
    double worst = 0, worstAt = 0, sumSq = 0;
    int n = 0;
    for (std::size_t i = 0; i < ch.y.size(); ++i) {
        const double z = ch.y[i];
        if (z <= 0) continue;  // the surface: both are -p by construction
        const double diff = At(feo.y, feo.x, z) - ch.x[i];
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
    for (std::size_t i = 0; i < ch.y.size(); ++i)
        std::printf("  z %7.2f  chevron %9.3f  fe %9.3f\n", ch.y[i], ch.x[i], At(feo.y, feo.x, ch.y[i]));
    // Measured: largest 1.2 psi (1.4 % of p) just above the asphalt's
    // bottom, where the finite-element value is extrapolated to the
    // interface; rms 0.24 psi (0.3 % of p).
    SaveOverlay(feo, ch, std::string(ZELKOR_TEST_ARTEFACTS) + "/fe_vs_chevron_vertical_stress.png");
    EXPECT_LT(rms, 0.01 * p);
    EXPECT_LT(std::fabs(worst), 0.03 * p);
}

}  // namespace
