// The solver's pieces: the two life formulas against hand calculations,
// the layer constants, the Chevron input text against the files the
// layered-elastic library is tested with, the plot-file reading positions
// and the checks of the input record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "doriviz_test_util.h"
#include "engines/doriviz/doriviz_solver.h"
#include "tests/support/scratch_dir.h"

namespace {

using doriviz_test::CoreSim;

std::string Golden(const std::string& name) {
    return zk::test::ReadFile(std::string(ZELKOR_TEST_DATA_DIR) + "/chevron/" + name);
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

// Hand calculation with A = 0.0215, h = 5.5, B = 1.2e-4, E = 390000,
// E1 = 40000, Esg = 10000, F = 70, V = 120:
//   ln A = -3.839702, ln h = 1.704748, ln B = -9.028019, ln V = 4.787492,
//   ln E = 12.873902, ln E1 = 10.596635, ln Esg = 9.210340
//   X = 13.965 + 0.56 + 5.759553 + 2.574169 + 0.875718 - 7.320075
//       + 0.296100 - 4.726099 - 6.060404 = 5.923963
//   fatigue = 10^5.923963 = 8.39388e5
TEST(DorivizFormulas, FatigueLifeMatchesHandCalculation) {
    const float life = FatigueLife(0.0215f, 5.5f, 1.2e-4f, 390000.0f, 40000.0f, 10000.0f, 70.0f, 120.0f);
    EXPECT_NEAR(life, 8.39388e5, 8.39388e5 * 2e-5);
}

// Same A, h, E, Esg, V with C = 3.1e-4, D = 2.2e-4, RD = 0.4, T = 45:
//   den = 0.033 (-3.839702) + 0.011 (45) - 0.016 (5.5) - 0.01 (4.787492)
//       = -0.126710 + 0.495 - 0.088 - 0.047875 = 0.232415
//   Y = 0.4 / 0.232415 - 0.657 (0.31^0.097 = 0.892611)
//       - 0.271 (0.22^0.883 = 0.262639) + 0.034 ln 39 (3.663562) + 2.703
//     = 1.721058 - 0.586445 - 0.071175 + 0.124561 + 2.703 = 3.891001
//   rut = e^(3.891001 / 0.258) = 3.54624e6
TEST(DorivizFormulas, RutLifeMatchesHandCalculation) {
    const float life = RutLife(0.0215f, 3.1e-4f, 2.2e-4f, 5.5f, 390000.0f, 10000.0f, 0.4f, 45.0f, 120.0f);
    EXPECT_NEAR(life, 3.54624e6, 3.54624e6 * 2e-5);
}

// A logarithm of 0, a division by 0 or an overflow must not pass as a life.
TEST(DorivizFormulas, ValuesOutsideTheirDomainAreNotFinite) {
    EXPECT_FALSE(std::isfinite(FatigueLife(0.0f, 5.5f, 1.2e-4f, 390000, 40000, 10000, 70, 120)));
    EXPECT_FALSE(std::isfinite(FatigueLife(0.0215f, 5.5f, 0.0f, 390000, 40000, 10000, 70, 120)));
    EXPECT_FALSE(std::isfinite(FatigueLife(1e-30f, 5.5f, 1e-30f, 390000, 40000, 10000, 70, 120)));  // 10^58
    // den = 0: 0.011 T = -(0.033 ln A - 0.016 h - 0.01 ln V) with A = 1, h = 0, V = 1.
    EXPECT_FALSE(std::isfinite(RutLife(1.0f, 3.1e-4f, 2.2e-4f, 0.0f, 390000, 10000, 0.4f, 0.0f, 1.0f)));
    EXPECT_FALSE(std::isfinite(RutLife(0.0215f, 3.1e-4f, 2.2e-4f, 5.5f, 390000, 0.0f, 0.4f, 45, 120)));
}

TEST(DorivizLayerConstants, TableByLayerCount) {
    struct Case {
        int n;
        std::vector<float> uw, ko;
    };
    const Case cases[] = {
        {1, {150}, {1.5f}},
        {2, {150, 130}, {1.5f, 1.0f}},
        {3, {150, 130, 130}, {1.5f, 1.0f, 0.75f}},
        {4, {150, 130, 130, 120}, {1.5f, 1.0f, 0.75f, 0.6f}},
        {5, {150, 130, 130, 130, 120}, {1.5f, 1.0f, 0.75f, 1.0f, 0.6f}},
        {6, {150, 130, 130, 130, 130, 120}, {1.5f, 1.0f, 0.75f, 0.4f, 1.0f, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        float uw[6] = {-1, -1, -1, -1, -1, -1}, ko[6] = {-1, -1, -1, -1, -1, -1};
        InitLayerConstants(c.n, uw, ko);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(uw[i], i < c.n ? c.uw[i] : -1.0f) << i;
            EXPECT_EQ(ko[i], i < c.n ? c.ko[i] : -1.0f) << i;
        }
    }
    for (int n : {0, -3, 7}) {
        float uw[6] = {-1, -1, -1, -1, -1, -1}, ko[6] = {-1, -1, -1, -1, -1, -1};
        InitLayerConstants(n, uw, ko);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(uw[i] + ko[i], -2.0f) << n;
    }
}

DorivizDesignInput GoldenInput(int n, bool rigid) {
    DorivizDesignInput in = doriviz_test::NewDesignInput();
    in.layerCount = n;
    in.rigidBottom = rigid ? 1 : 0;
    in.wheelLoad = 9000;
    in.tirePressure = 85;
    if (n == 2) {
        in.modulus[1] = 10000;
        in.poisson[1] = 0.45f;
        in.thickness[1] = 0;
    } else {
        in.thickness[1] = 8;
        in.modulus[1] = 40000;
        in.poisson[1] = 0.4f;
        in.thickness[2] = rigid ? 30 : 0;
        in.modulus[2] = 10000;
        in.poisson[2] = 0.45f;
    }
    return in;
}

// The files the layered-elastic library is tested with are this writer's
// output for these designs.
TEST(DorivizChevronInput, MatchesTheLibrarysOverlayFiles) {
    struct Case {
        const char* file;
        const char* base;
        int n;
        bool rigid;
        float h;
    };
    const Case cases[] = {
        {"overlay_n2.txt", "ovl2", 2, false, 2.5f},
        {"overlay_n3.txt", "ovl3", 3, false, 4.5f},
        {"overlay_n3_rigid.txt", "ovr", 3, true, 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string golden = Golden(c.file);
        ASSERT_FALSE(golden.empty());
        EXPECT_EQ(FormatChevronInput(GoldenInput(c.n, c.rigid), c.base, c.h, 390000.0f, 0.35f), golden);
    }
}

// Six rows, a rigid bottom: every middle row, the roadbed with its
// thickness, the rigid layer, and d summed over the middle rows.
TEST(DorivizChevronInput, SixRowsWithRigidBottom) {
    DorivizDesignInput in = doriviz_test::OverlayInput();
    in.layerCount = 6;
    in.rigidBottom = 1;
    const float t[6] = {3, 2, 4, 6, 8, 50};
    const float e[6] = {250000, 100000, 60000, 30000, 20000, 9000};
    for (int i = 0; i < 6; ++i) {
        in.thickness[i] = t[i];
        in.modulus[i] = e[i];
        in.poisson[i] = 0.4f;
    }
    const std::string text = FormatChevronInput(in, "/tmp/b", 5.25f, 333333.3f, 0.3625f);
    const std::string expected =
        "/tmp/b\n/tmp/b.cvs\n/tmp/b.cplt\n0\n1\n\n\n\n\n\n\n\n"
        "9000, 85\n"
        "7, 1, 1, 1, 1, 1, 1, 1\n"
        "5.25, 333333, 0.3625, 150, 1.5\n"
        "2, 100000, 0.4, 130, 1\n"
        "4, 60000, 0.4, 130, 0.75\n"
        "6, 30000, 0.4, 130, 0.4\n"
        "8, 20000, 0.4, 130, 1\n"
        "50, 9000, 0.4, 120, 0.6\n"
        "0, 2e+06, 0.45, 0, 0\n"
        "1\n1, 0\n1, 0\n1, 0\n"
        "3, 0, 5.25, 25.25\n"
        "-1\n";
    EXPECT_EQ(text, expected);
}

// Reading positions on real plot files: the library solves the input this
// writer produced, and the four numbers read back must be the responses at
// the surface, under the asphalt (layer above), on top of the next layer
// (layer below) and on top of the roadbed, taken from the solution itself.
TEST(DorivizPlotFile, ReadingPositionsOnTheLibrarysRows) {
    struct Case {
        const char* name;
        int n;
        bool rigid;
        float h;
    };
    const Case cases[] = {
        {"n = 2, depths 0, h, h", 2, false, 2.5f},
        {"n = 2 rigid", 2, true, 2.5f},
        {"n = 3, depths 0, h, d", 3, false, 4.5f},
        {"n = 3 rigid", 3, true, 4.5f},
    };
    zk::test::ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DorivizDesignInput in = GoldenInput(c.n, c.rigid);
        if (c.n == 2 && c.rigid) in.thickness[1] = 40;
        in.thickness[0] = 0;
        const std::string base = dir.File("b");
        dir.Write("in.txt", FormatChevronInput(in, base, c.h, 390000.0f, 0.35f));
        const std::string inPath = dir.File("in.txt");
        ASSERT_EQ(CoreSim(static_cast<std::int32_t>(inPath.size()), inPath.c_str()), 0);

        // Five rows after the marker, every one at r = 0: 0, h twice, d twice.
        const std::string plot = zk::test::ReadFile(base + ".cplt");
        const std::size_t mark = plot.find("####");
        ASSERT_NE(mark, std::string::npos);
        std::istringstream rows(plot.substr(mark + 4));
        std::vector<double> v;
        double x;
        while (rows >> x) v.push_back(x);
        ASSERT_EQ(v.size(), 55u);
        const double d = c.n == 2 ? c.h : c.h + 8.0;
        const double z[5] = {0, c.h, c.h, d, d};
        for (int r = 0; r < 5; ++r) {
            EXPECT_EQ(v[r * 11 + 0], 0.0) << r;
            EXPECT_NEAR(v[r * 11 + 1], z[r], 1e-6) << r;
        }

        DorivizResponses got;
        std::string why;
        ASSERT_TRUE(ReadPlotResponses(base + ".cplt", &got, &why)) << why;
        const doriviz_test::Lives ref = doriviz_test::IndependentLives(in, c.h);
        EXPECT_NEAR(got.A, ref.A, ref.A * 1e-6);
        EXPECT_NEAR(got.B, ref.B, ref.B * 1e-6);
        EXPECT_NEAR(got.C, ref.C, ref.C * 1e-6);
        EXPECT_NEAR(got.D, ref.D, ref.D * 1e-6);
        // The two sides of the interface differ: the vertical strain jumps
        // with the modulus, so reading the wrong row shows.
        EXPECT_GT(std::fabs(v[2 * 11 + 10]), 2.0 * std::fabs(v[1 * 11 + 10]));
    }
}

// Plot files of numbers 1, 2, 3, ... after the marker: the picks are
// exactly the 8th, 20th, 33rd and 55th, as absolute values.
TEST(DorivizPlotFile, PicksCountFromTheMarker) {
    zk::test::ScratchDir dir;
    std::string text = "1 2 3 4 5 6 7 8 9 10 11\n####\n";
    for (int i = 1; i <= 66; ++i) text += (i % 2 ? "-" : "") + std::to_string(i) + (i % 11 ? " " : "\n");
    const std::string path = dir.Write("p.cplt", text);
    DorivizResponses r;
    std::string why;
    ASSERT_TRUE(ReadPlotResponses(path, &r, &why)) << why;
    EXPECT_EQ(r.A, 8.0f);
    EXPECT_EQ(r.B, 20.0f);
    EXPECT_EQ(r.C, 33.0f);
    EXPECT_EQ(r.D, 55.0f);
}

TEST(DorivizPlotFile, DamagedFilesAreRefusedWithTheReason) {
    std::string rows;
    for (int i = 1; i <= 55; ++i) rows += "1.5E-04 ";
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"no marker", rows, "no \"####\""},
        {"54 numbers", "####\n" + rows.substr(0, rows.size() - 8), "54 numbers"},
        {"empty after marker", "1 2 ####", "0 numbers"},
        {"word in place of a number", "####\n" + Replace(rows, "1.5E-04 1.5E-04 1.5E-04 ", "1.5E-04 abc 1.5E-04 "),
         "\"abc\" where number"},
        {"half a number", "####\n1.5E-04x " + rows, "\"1.5E-04x\""},
        {"infinite pick", "####\n1 2 3 4 5 6 7 inf " + rows, "number 8"},
        {"not-a-number pick", "####\n" + std::string("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 nan ") + rows,
         "number 20"},
    };
    zk::test::ScratchDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("p.cplt", c.text);
        DorivizResponses r;
        std::string why;
        EXPECT_FALSE(ReadPlotResponses(path, &r, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    DorivizResponses r;
    std::string why;
    EXPECT_FALSE(ReadPlotResponses(dir.File("missing.cplt"), &r, &why));
    EXPECT_NE(why.find("missing"), std::string::npos) << why;
}

TEST(DorivizInputCheck, RefusesWhatWouldIndexOrComputeWrongly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        void (*change)(DorivizDesignInput&, float, float);
        const char* reason;
    };
    const Case cases[] = {
        {"layer count 1", [](DorivizDesignInput& i, float, float) { i.layerCount = 1; }, "layer count 1"},
        {"layer count 7", [](DorivizDesignInput& i, float, float) { i.layerCount = 7; }, "layer count 7"},
        {"negative count", [](DorivizDesignInput& i, float, float) { i.layerCount = -2; }, "layer count -2"},
        {"modulus 0", [](DorivizDesignInput& i, float, float) { i.modulus[2] = 0; }, "modulus of layer row 2"},
        {"roadbed modulus NaN", [](DorivizDesignInput& i, float n, float) { i.modulus[3] = n; }, "row 3"},
        {"Poisson 0.5", [](DorivizDesignInput& i, float, float) { i.poisson[1] = 0.5f; }, "Poisson"},
        {"middle row thickness 0", [](DorivizDesignInput& i, float, float) { i.thickness[2] = 0; },
         "thickness of layer row 2"},
        {"negative existing AC", [](DorivizDesignInput& i, float, float) { i.thickness[0] = -1; }, "row 0"},
        {"rigid roadbed without thickness", [](DorivizDesignInput& i, float, float) { i.rigidBottom = 1; },
         "thickness of layer row 3"},
        {"rigid modulus 0",
         [](DorivizDesignInput& i, float, float) {
             i.rigidBottom = 1;
             i.thickness[3] = 40;
             i.rigidModulus = 0;
         },
         "rigid layer"},
        {"design modulus inf", [](DorivizDesignInput& i, float, float f) { i.designModulus = f; }, "designed layer"},
        {"wheel load 0", [](DorivizDesignInput& i, float, float) { i.wheelLoad = 0; }, "wheel load"},
        {"viscosity 0", [](DorivizDesignInput& i, float, float) { i.viscosity = 0; }, "viscosity"},
        {"design ESAL NaN", [](DorivizDesignInput& i, float n, float) { i.designEsal = n; }, "not a number"},
        // Any thickness carries no traffic: that is no design.
        {"design ESAL 0", [](DorivizDesignInput& i, float, float) { i.designEsal = 0; },
         "The design ESAL must be greater than 0."},
        {"design ESAL -1", [](DorivizDesignInput& i, float, float) { i.designEsal = -1; },
         "The design ESAL must be greater than 0."},
        // A rut life to a depth of 0 or less means nothing.
        {"rut depth 0", [](DorivizDesignInput& i, float, float) { i.rutDepth = 0; }, "allowable rut depth"},
        {"negative rut depth", [](DorivizDesignInput& i, float, float) { i.rutDepth = -0.3f; }, "allowable rut depth"},
        {"start thickness 0", [](DorivizDesignInput& i, float, float) { i.startThickness = 0; }, "trial thicknesses"},
        {"maximum too far", [](DorivizDesignInput& i, float, float) { i.maxThickness = 1e6f; }, "trial thicknesses"},
        {"maximum NaN", [](DorivizDesignInput& i, float n, float) { i.maxThickness = n; }, "trial thicknesses"},
    };
    std::string why;
    ASSERT_TRUE(CheckDorivizInput(doriviz_test::OverlayInput(), &why)) << why;
    ASSERT_TRUE(CheckDorivizInput(doriviz_test::NewDesignInput(), &why)) << why;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DorivizDesignInput in = doriviz_test::OverlayInput();
        c.change(in, nan, inf);
        why.clear();
        EXPECT_FALSE(CheckDorivizInput(in, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    // A new design's row 0 carries no layer of its own: its modulus is not used.
    DorivizDesignInput fresh = doriviz_test::NewDesignInput();
    fresh.modulus[0] = 0;
    EXPECT_TRUE(CheckDorivizInput(fresh, &why)) << why;
    // Nor does a roadbed on a half-space have a thickness of its own.
    DorivizDesignInput roadbed = doriviz_test::OverlayInput();
    roadbed.thickness[3] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(CheckDorivizInput(roadbed, &why)) << why;
}

// With the document's names the refusals name a row as its page does:
// layer numbers from the base given, and the layer's name.
TEST(DorivizInputCheck, RowsAreNamedAsTheDocumentNamesThem) {
    const char* const names[4] = {"AC", "Base", "Subbase", "Roadbed"};
    struct Case {
        void (*change)(DorivizDesignInput&);
        const char* why;
    };
    const Case cases[] = {
        {[](DorivizDesignInput& i) { i.thickness[2] = 0; }, "The thickness of layer 3 (Subbase) must be greater than 0."},
        {[](DorivizDesignInput& i) { i.rigidBottom = 1; },
         "The thickness of layer 4 (Roadbed) must be greater than 0. A rigid layer lies under it."},
        {[](DorivizDesignInput& i) {
             i.rigidBottom = 1;
             i.thickness[3] = -5;
         },
         "The thickness of layer 4 (Roadbed) must be greater than 0. A rigid layer lies under it."},
        {[](DorivizDesignInput& i) { i.thickness[0] = -1; }, "The thickness of layer 1 (AC) is not valid."},
        {[](DorivizDesignInput& i) { i.modulus[1] = 0; }, "The modulus of layer 2 (Base) must be above 0."},
        {[](DorivizDesignInput& i) { i.poisson[3] = 0.5f; },
         "The Poisson's ratio of layer 4 (Roadbed) must be at least 0 and below 0.5."},
        {[](DorivizDesignInput& i) { i.rowNames[2] = ""; i.thickness[2] = 0; },
         "The thickness of layer 3 must be greater than 0."},
    };
    for (const Case& c : cases) {
        DorivizDesignInput in = doriviz_test::OverlayInput();
        for (int i = 0; i < 4; ++i) in.rowNames[i] = names[i];
        in.rowNumberBase = 1;
        c.change(in);
        std::string why;
        EXPECT_FALSE(CheckDorivizInput(in, &why));
        EXPECT_EQ(why, c.why);
    }
    // A roadbed with its thickness over the rigid layer passes.
    DorivizDesignInput rigid = doriviz_test::OverlayInput();
    rigid.rigidBottom = 1;
    rigid.thickness[3] = 100;
    std::string why;
    EXPECT_TRUE(CheckDorivizInput(rigid, &why)) << why;
}

// A table line: the lives in exponent form, one that overflowed as the
// word, never as the float maximum it is held at.
TEST(DorivizTable, LinesAndOverflowedLives) {
    struct Case {
        int trial;
        float t, fatigue, rut;
        const char* line;
    };
    const float big = std::numeric_limits<float>::max();
    const Case cases[] = {
        {1, 0.5f, 123456.0f, 9.87e7f, "   1         0.50           1.235e+05            9.870e+07"},
        {12, 29.75f, big, 2.5e6f, "  12        29.75            overflow            2.500e+06"},
        {3, 1.5f, 4.0e4f, big, "   3         1.50           4.000e+04             overflow"},
        {4, 2.5f, std::numeric_limits<float>::infinity(), big,
         "   4         2.50            overflow             overflow"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatTableLine(c.trial, c.t, c.fatigue, c.rut), c.line);
        char want[96];
        if (!DorivizLifeOverflows(c.fatigue) && !DorivizLifeOverflows(c.rut)) {
            std::snprintf(want, sizeof want, "%4d    %9.2f   %17.3e   %18.3e", c.trial, double(c.t), double(c.fatigue),
                          double(c.rut));
            EXPECT_EQ(FormatTableLine(c.trial, c.t, c.fatigue, c.rut), want);
        }
    }
    EXPECT_FALSE(DorivizLifeOverflows(3.0e38f));
    EXPECT_TRUE(DorivizLifeOverflows(big));
}

}  // namespace
