// Every picture of the Backcalculation view drawn on a bitmap as the view
// draws it, checked for its lines' colours inside the plot area and kept
// as a PNG among the test artefacts.
#include "app/backcalc/plots/bk_plots.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/plot/draw.h"
#include "app/core/plot/plot_sequence.h"
#include "app/core/plot/wx/wx_canvas.h"
#include "libs/numerics/radixa.h"
#include "tests/app/backcalc/commands/view_fixture.h"
#include "tests/app/backcalc/journey/fwd_road.h"
#include "tests/app/core/model/plt_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/wx_test_app.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cstdlib>
#include <filesystem>

namespace {

using M = BkPlotMode;
using bk_test::View;

// Gives DrawPlot a fixed client size, so a picture can be drawn without a real window on the
// screen.
class SizedWindow : public zk::plot::PlotWindow {
public:
    explicit SizedWindow(zk::plot::SizeI s) : size_(s) {}
    zk::plot::SizeI ClientSize() const override { return size_; }

private:
    zk::plot::SizeI size_;
};

class BkPlotsGui : public ::testing::Test {
protected:
    void SetUp() override {
        ZK_REQUIRE_WX();
        // PLplot looks up its loadable drivers through this variable, so it has to be set before
        // the device check on the next line.
        setenv("PLPLOT_DRV_DIR", ZELKOR_BIN_DIR "/drivers", 1);
        if (!zk::plot::Win3DeviceAvailable()) GTEST_SKIP() << "no plot device";
        // SaveFile needs the PNG handler. The handler list is global to the process while SetUp
        // runs once per test, hence the check before adding them.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxInitAllImageHandlers();
        doc.SetDefaults();
        doc.JobTitle(4) = "SH 6 northbound";
        doc.m_stationData.ClearStations();
        for (int k = 0; k < 12; ++k) {
            const auto b = bk_journey::Basin(450 + 150 * std::sin(0.7 * k), 30, 12 + 3 * std::cos(0.45 * k), 9000);
            doc.m_stationData.AppendLocation(CTimeString("10:00:00"), 70, 100.0f * k, 9000,
                                             std::vector<float>(b.begin(), b.end()));
        }
        doc.m_stationData.m_plateRadius = 5.91f;
        // The result plots read the plot-data file beside the document, so road.bkd and the
        // road.plt written below must share directory and base name.
        doc.SetPathName(scratch.File("road.bkd"));
        doc.m_flags |= kFlagAccepted | kFlagDeflectionData | kFlagResults;
        // Both ends are inclusive: 0 to 11 covers the twelve locations, above the ten analysed
        // ones the modulus distribution needs.
        doc.m_segmentFirst = 0;
        doc.m_segmentLast = 11;
        std::vector<std::vector<double>> records;
        // Repeats the moduli the basins were made from, times 1000, so readings and results agree.
        // Location 0 has 450, 30 and 15 there and 450000, 30000 and 15000 here.
        for (int k = 0; k < 12; ++k)
            records.push_back({1000 * (450 + 150 * std::sin(0.7 * k)), 30000, 1000 * (12 + 3 * std::cos(0.45 * k))});
        scratch.Write("road.plt", bk_test::PlotFile(1, records));
    }

    // Draws the picture of `view` and returns it.
    wxImage Draw(const RendalViewState& view, const std::string& name, BkPlot* out = nullptr) {
        const zk::plot::SizeI size{900, 640};
        BkPlot model = BuildBkPlot(doc, view, cbspl);
        // Copied before drawing, so the caller can still examine the model when the drawing fails.
        if (out) *out = model;
        wxBitmap bmp(size.width, size.height, 24);
        {
            // The inner block ends the DC's life, which releases the bitmap before ConvertToImage
            // reads it.
            wxMemoryDC dc(bmp);
            // A new bitmap's contents are undefined; without a white ground, leftover dark pixels
            // could be counted as lines.
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            zk::plot::WxDcCanvas canvas(dc);
            SizedWindow window(size);
            EXPECT_TRUE(zk::plot::DrawPlot(&window, &canvas, zk::plot::PlotOutput::View, nullptr,
                                           [&] { zk::plot::Draw(model.plot); }));
        }
        wxImage image = bmp.ConvertToImage();
        const wxString dir = ZELKOR_ARTEFACT_DIR;
        // Other test programs may be making it at the same moment.
        std::error_code made;
        // The error_code overload reports failure without throwing, so a clash over the directory
        // does not end the test.
        std::filesystem::create_directories(dir.utf8_string(), made);
        image.SaveFile(dir + "/" + name + ".png", wxBITMAP_TYPE_PNG);
        return image;
    }

    // Pixels of a colour inside the viewport (15 % .. 90 % of the width,
    // 15 % .. 85 % of the height from the bottom). Sloping lines are drawn
    // smoothed, so a channel counts as full from 200 and as empty to 110.
    static int Count(const wxImage& image, int r, int g, int b) {
        // Values from 111 to 199 match neither target. An edge pixel half blended with white,
        // about (127, 255, 127), is therefore not counted as green.
        auto near = [](int value, int target) { return target ? value >= 200 : value <= 110; };
        int n = 0;
        const int w = image.GetWidth(), h = image.GetHeight();
        // For 900 x 640 this scans x 135 to 809 and y 96 to 543. Image rows run from the top, but
        // the vertical margins are equal, so the flip changes nothing.
        for (int y = h * 15 / 100; y < h * 85 / 100; ++y)
            for (int x = w * 15 / 100; x < w * 90 / 100; ++x)
                if (near(image.GetRed(x, y), r) && near(image.GetGreen(x, y), g) && near(image.GetBlue(x, y), b)) ++n;
        return n;
    }

    zk::test::ScratchDir scratch;
    CRendalDocData doc;
};

TEST_F(BkPlotsGui, EveryPictureDrawsItsLinesInTheirColours) {
    struct Case {
        const char* name;
        RendalViewState view;
        // Must be a colour whose channels are each 0 or full, since Count only tells those two
        // apart.
        int r, g, b;  // a line colour that must show
    } cases[] = {
        {"profile", View(M::Profile, -1, -1), 0, 0, 255},
        {"basin", View(M::IndividualBasin, 0, 11, 3, 12), 0, 255, 0},
        {"average_basin", View(M::AverageBasin, 0, 11), 0, 255, 0},
        {"representative_basin", View(M::RepresentativeBasin, 0, 11), 255, 0, 0},
        {"moduli_variation", View(M::ModuliVariation, 0, 11), 0, 255, 0},
        {"layer_moduli", View(M::LayerModuli, 0, 11, 1, 3), 0, 0, 255},
        {"cdf_ac_modulus", View(M::AcModulusCdf, 0, 11), 0, 0, 255},
        {"cdf_peak_deflection", View(M::PeakDeflectionCdf, 0, 11), 0, 0, 255},
    };
    for (const Case& c : cases) {
        BkPlot model;
        const wxImage image = Draw(c.view, c.name, &model);
        EXPECT_TRUE(model.plot.hasAxes) << c.name << ": " << model.message.text;
        EXPECT_GT(Count(image, c.r, c.g, c.b), 40) << c.name;
        EXPECT_GT(Count(image, 0, 0, 0), 200) << c.name << ": the box and its labels";
    }
}

TEST_F(BkPlotsGui, AWhollyDeletedLocationShowsOnlyItsNote) {
    // Bits 0 to 6 delete the seven sensors of location 4. The view below asks for 5 because its
    // position counts from one.
    doc.m_stationData.m_deletions.push_back({4, 0x7F});
    BkPlot model;
    const wxImage image = Draw(View(M::IndividualBasin, 0, 11, 5, 12), "basin_deleted", &model);
    EXPECT_EQ(model.plot.note, "Location 4 has been deleted");
    // The basin curve is the green line, so no green pixel means that no curve was drawn beside
    // the note.
    EXPECT_EQ(Count(image, 0, 255, 0), 0);
}

}  // namespace
