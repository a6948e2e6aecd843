// The Chevron input file: whole files written out by hand for small
// documents (English and SI give the same English file), the bottoms, the
// radial and vertical points, the description line, and documents that
// cannot be written.
#include "app/analysis/run/chevron_input_file.h"
#include "tests/app/analysis/chevron_test_docs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

using namespace zk_chevron_test;

namespace {

const int kZones2112[4] = {2, 1, 1, 2};
const int kZones1111[4] = {1, 1, 1, 1};

// Three layers over nothing (flexible bottom), every title field filled,
// performance values, two sections each way.
CCorvexDocData ThreeLayers() {
    const LayerRow rows[] = {
        {4, 500000, 0.35f, 145, 0.5f, 2}, {8, 30000, 0.4f, 130, 0.5f, 1}, {100, 10000, 0.45f, 120, 0.5f, 4}};
    CCorvexDocData d = MakeDoc(rows, 12, kZones2112);
    d.m_route = "US 59";
    d.m_region = "North";
    d.m_controlSection = "CS-12";
    d.m_lane = "2";
    d.m_jobNo = "J7";
    d.m_trialNo = "3";
    d.m_description = "Overlay trial\r\nsecond line";
    d.m_performanceFlag = 0;
    d.m_fatigueDamage = 70;
    d.m_rutDepth = 0.4f;
    d.m_airTemperature = 45;
    d.m_viscosity = 270;
    d.m_nHorizontal = 2;
    d.m_sectionDepth[0] = 0;
    d.m_sectionDepth[1] = 4;
    d.m_nVertical = 2;
    d.m_sectionRadius[0] = 0;
    d.m_sectionRadius[1] = 12;
    d.UpdateDerived(0);
    d.SetPathName("/data/jobs/road one.med");
    return d;
}

// Written out by hand: a = 6 in, N = 12, zones 2, 1, 1, 2 give widths 3,
// 12, 18 and 18 in and the points 1.5, 4.5 | 12 | 27 | 45, 63. Layers of
// 4, 8 and 100 in with 2, 1 and 4 elements give the depths 1, 3 | 4 | 8 |
// 12 | 24.5, 49.5, 74.5, 99.5 | 112: 11 values with the leading 0.0.
std::string ThreeLayersFile(const char* units) {
    return std::string(
               "/data/jobs/road one.cvo\n"
               "/data/jobs/road one.cvs\n"
               "/data/jobs/road one.cplt\n"
               "0\n") +
           units +
           "\n"
           "US 59\n"
           "North\n"
           "CS-12\n"
           "2\n"
           "J7\n"
           "3\n"
           "Overlay trial...\n"
           "11309.7, 100\n"
           "0\n"
           "0.7\n"
           "0.4\n"
           "45\n"
           "270\n"
           "3, 1, 1, 1\n"
           "4, 500000, 0.35, 145, 0.5\n"
           "8, 30000, 0.4, 130, 0.5\n"
           "0, 10000, 0.45, 120, 0.5\n"
           "2, \n"
           "6, 1.5, 4.5, 12, 27, 45, 63, \n"
           "1, 0\n"
           "6, 1.5, 4.5, 12, 27, 45, 63, \n"
           "1, 4\n"
           "\n"
           "2, 0, 12, \n"
           "11, 0.0, 1, 3, 4, 8, 12, 24.5, 49.5, 74.5, 99.5, 112\n"
           "-1\n";
}

std::string Build(const CCorvexDocData& d) {
    std::string text, error;
    EXPECT_TRUE(BuildChevronInput(d, ChevronResultFiles::For(d), &text, &error)) << error;
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream is(text);
    for (std::string l; std::getline(is, l);) lines.push_back(l);
    return lines;
}

// The lines from the layer-flag line (the first after the load or the
// performance values) to the horizontal section count, exclusive.
std::vector<std::string> LayerBlock(const std::string& text, int performanceFlag) {
    const std::vector<std::string> l = Lines(text);
    const std::size_t first = performanceFlag == 0 ? 18 : 14;
    std::vector<std::string> block;
    for (std::size_t i = first; i < l.size() && l[i].find(", ") != std::string::npos && l[i] != l.back(); ++i) {
        if (l[i].size() >= 3 && l[i].compare(l[i].size() - 2, 2, ", ") == 0) break;  // "nH, "
        block.push_back(l[i]);
    }
    return block;
}

TEST(ChevronInputFile, ThreeLayerEnglishDocumentByteForByte) { EXPECT_EQ(Build(ThreeLayers()), ThreeLayersFile("1")); }

TEST(ChevronInputFile, SiDocumentWritesTheSameEnglishValuesAndStaysInSi) {
    const CCorvexDocData si = InSI(ThreeLayers());
    ASSERT_NE(si.m_wheelLoad, ThreeLayers().m_wheelLoad);  // really held in SI
    const CCorvexDocData before(si);
    EXPECT_EQ(Build(si), ThreeLayersFile("2"));
    // Only a copy was converted.
    EXPECT_EQ(si.m_wheelLoad, before.m_wheelLoad);
    EXPECT_EQ(si.m_tirePressure, before.m_tirePressure);
    EXPECT_EQ(si.m_material.m_modulus[0], before.m_material.m_modulus[0]);
    EXPECT_EQ(si.m_material.m_density[2], before.m_material.m_density[2]);
    EXPECT_EQ(si.m_sectionDepth[1], before.m_sectionDepth[1]);
    EXPECT_EQ(si.m_contactRadius, before.m_contactRadius);
    EXPECT_EQ(si.m_flags, before.m_flags);
}

TEST(ChevronInputFile, NumbersKeepTheirPointInACommaLocale) {
    std::locale comma;
    try {
        comma = std::locale("de_DE.utf8");
    } catch (const std::exception&) {
        GTEST_SKIP() << "no de_DE.utf8 locale here";
    }
    const std::locale old = std::locale::global(comma);
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.utf8");
    const std::string text = Build(ThreeLayers());
    std::setlocale(LC_ALL, oldC.c_str());
    std::locale::global(old);
    EXPECT_EQ(text, ThreeLayersFile("1"));
}

TEST(ChevronInputFile, OneLayerFlexibleIsTheHalfSpaceLine) {
    const LayerRow rows[] = {{60, 30000, 0.35f, 125, 0.6f, 3}};
    CCorvexDocData d = MakeDoc(rows, 40, kZones1111);
    d.SetPathName("/x/half.med");
    const std::string text = Build(d);
    EXPECT_EQ(LayerBlock(text, 1), (std::vector<std::string>{"1, 1", "0, 30000, 0.35, 125, 0.6"}));
    const std::vector<std::string> l = Lines(text);
    // One section each way at 0; the single layer of 60 in in three
    // elements: 10, 30, 50, then the total 60 (no interface).
    EXPECT_EQ(l[l.size() - 7], "1, ");
    EXPECT_EQ(l[l.size() - 6], "4, 3, 12, 27, 138, ");
    EXPECT_EQ(l[l.size() - 5], "1, 0");
    EXPECT_EQ(l[l.size() - 4], "");
    EXPECT_EQ(l[l.size() - 3], "1, 0, ");
    EXPECT_EQ(l[l.size() - 2], "5, 0.0, 10, 30, 50, 60");
    EXPECT_EQ(l[l.size() - 1], "-1");
}

TEST(ChevronInputFile, ThreeLayerRigidBottomAddsTheRigidLayer) {
    const LayerRow rows[] = {
        {4, 500000, 0.35f, 145, 0.5f, 1}, {8, 30000, 0.4f, 130, 0.5f, 1}, {20, 10000, 0.45f, 120, 0.5f, 2}};
    CCorvexDocData d = MakeDoc(rows, 40, kZones1111);
    d.m_bottomType = CCorvexDocData::kBottomRigid;
    d.m_rigidModulus = 2000000;
    d.m_rigidPoisson = 0.45f;
    d.SetPathName("/x/rigid.med");
    const std::string text = Build(d);
    EXPECT_EQ(LayerBlock(text, 1),
              (std::vector<std::string>{"4, 1, 1, 1, 1", "4, 500000, 0.35, 145, 0.5", "8, 30000, 0.4, 130, 0.5",
                                        "20, 10000, 0.45, 120, 0.5", "0, 2e+06, 0.45, 0, 0"}));
    // The depths stop at the top of the rigid layer: 2 | 4 | 8 | 12 | 17, 27 | 32.
    const std::vector<std::string> l = Lines(text);
    EXPECT_EQ(l[l.size() - 2], "8, 0.0, 2, 4, 8, 12, 17, 27, 32");
}

TEST(ChevronInputFile, SiRigidBottomIsWrittenInEnglish) {
    const LayerRow rows[] = {{6, 400000, 0.35f, 145, 0.5f, 1}, {24, 15000, 0.4f, 120, 0.5f, 1}};
    CCorvexDocData d = MakeDoc(rows, 40, kZones1111);
    d.m_bottomType = CCorvexDocData::kBottomRigid;
    d.m_rigidModulus = 1500000;
    d.m_rigidPoisson = 0.3f;
    d.SetPathName("/x/rigid.med");
    const std::string english = Build(d);
    const std::string si = Build(InSI(d));
    EXPECT_EQ(LayerBlock(si, 1), LayerBlock(english, 1));
    EXPECT_EQ(LayerBlock(si, 1).back(), "0, 1.5e+06, 0.3, 0, 0");
    std::vector<std::string> a = Lines(english), b = Lines(si);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(b[4], "2");
    b[4] = "1";
    EXPECT_EQ(a, b);
}

TEST(ChevronInputFile, PerformanceFlagOneWritesNoPerformanceValues) {
    CCorvexDocData d = ThreeLayers();
    d.m_performanceFlag = 1;
    const std::vector<std::string> l = Lines(Build(d));
    EXPECT_EQ(l[12], "11309.7, 100");
    EXPECT_EQ(l[13], "1");
    EXPECT_EQ(l[14], "3, 1, 1, 1");
    EXPECT_EQ(l.size(), Lines(ThreeLayersFile("1")).size() - 4);
}

// A title holding a line break would end its line and shift every line
// after it: refused, named, and nothing is written.
TEST(ChevronInputFile, ATitleThatWouldLeaveItsLineIsRefused) {
    CCorvexDocData d = ThreeLayers();
    d.m_route = "US 59\r\nnorth";
    std::string text = "untouched", error;
    EXPECT_FALSE(BuildChevronInput(d, ChevronResultFiles::For(d), &text, &error));
    EXPECT_EQ(error, ChevronInputTextProblem(d, ChevronResultFiles::For(d)));
    EXPECT_EQ(error.rfind("The Route holds a line break", 0), 0u) << error;
    EXPECT_EQ(text, "untouched");
}

TEST(ChevronInputFile, DescriptionLine) {
    const struct {
        const char* description;
        const char* line;
    } cases[] = {
        {"", ""},
        {"Overlay trial", "Overlay trial"},              // no line break: whole, no "..."
        {"First line\r\nSecond line", "First line..."},  // CR LF as the edit control stores it
        {"First\r\nSecond\r\nThird", "First..."},
        {"\r\nafter an empty first line", "..."},
        {"\nbare line feed first", "..."},  // nothing to take away before it
        {"Bare\nline feed", "Bare..."},     // its last character stays
        {"lone\rreturn", "lone return"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChevronDescriptionLine(c.description), c.line) << c.description;
}

TEST(ChevronInputFile, RadialPoints) {
    // a = 6, N = 40, one element per zone: 3, 6 + 6, 18 + 9, 36 + 102.
    EXPECT_EQ(ChevronRadialPoints({1, 1, 1, 1}, 6.0f, 40), (std::vector<float>{3, 12, 27, 138}));
    // a = 4, N = 10, zones 4, 2, 3, 2: widths 1, 4, 4, 8.
    EXPECT_EQ(ChevronRadialPoints({4, 2, 3, 2}, 4.0f, 10),
              (std::vector<float>{0.5f, 1.5f, 2.5f, 3.5f, 6, 10, 14, 18, 22, 28, 36}));
}

TEST(ChevronInputFile, VerticalPoints) {
    const float t[] = {3, 9, 40};
    const int n[] = {1, 3, 2};
    // 0 | 1.5 | 3 | 4.5, 7.5, 10.5 | 12 | 22, 42 | 52
    EXPECT_EQ(ChevronVerticalPoints(t, n, 3), (std::vector<float>{0, 1.5f, 3, 4.5f, 7.5f, 10.5f, 12, 22, 42, 52}));
    // (sum of n) + L + 1 values.
    EXPECT_EQ(ChevronVerticalPoints(t, n, 3).size(), 6u + 3u + 1u);
    EXPECT_EQ(ChevronVerticalPoints(t, n, 1), (std::vector<float>{0, 1.5f, 3}));
}

TEST(ChevronInputFile, ResultFilesBesideTheDocumentFromItsFileName) {
    CCorvexDocData d;
    d.SetPathName("/home/eng/jobs/US59.trial.med");
    d.m_baseName = "stale";
    d.SetPathName("/home/eng/jobs/US59.trial.med");
    const ChevronResultFiles f = ChevronResultFiles::For(d);
    EXPECT_EQ(f.output, "/home/eng/jobs/US59.trial.cvo");
    EXPECT_EQ(f.summary, "/home/eng/jobs/US59.trial.cvs");
    EXPECT_EQ(f.plot, "/home/eng/jobs/US59.trial.cplt");

    CCorvexDocData untitled;
    untitled.InitNew("Untitled1");
    EXPECT_TRUE(ChevronResultFiles::For(untitled).Empty());
    EXPECT_TRUE(ChevronResultFiles::For(untitled).plot.empty());
}

TEST(ChevronInputFile, DocumentsThatCannotBeWritten) {
    const struct {
        const char* what;
        void (*change)(CCorvexDocData&);
        const char* message;
    } cases[] = {
        {"zone without elements", [](CCorvexDocData& d) { d.m_zoneElements[2] = 0; }, kChevronNoElementsText},
        {"negative zone count", [](CCorvexDocData& d) { d.m_zoneElements[0] = -3; }, kChevronNoElementsText},
        {"layer without elements", [](CCorvexDocData& d) { d.m_layerElements[2] = 0; }, kChevronNoElementsText},
        {"radial list too long", [](CCorvexDocData& d) { d.m_zoneElements[3] = 998; }, kChevronTooManyElementsText},
        {"absurd layer count", [](CCorvexDocData& d) { d.m_layerElements[0] = 2000000000; },
         kChevronTooManyElementsText},
        {"layer count 0", [](CCorvexDocData& d) { d.m_material.m_layerCount = 0; }, kChevronLayerCountText},
        {"layer count 7", [](CCorvexDocData& d) { d.m_material.m_layerCount = 7; }, kChevronLayerCountText},
        // A line break in the path would make the library read a different name.
        {"line feed in the folder", [](CCorvexDocData& d) { d.SetPathName("/data/a\n/road.med"); },
         "The document's folder holds a line break or another control character, which no input file of a run "
         "can take.\nChange it, then run again."},
        {"carriage return in the name", [](CCorvexDocData& d) { d.SetPathName("/data/road\r.med"); },
         "The document's file name holds a line break or another control character, which no input file of a "
         "run can take.\nChange it, then run again."},
    };
    for (const auto& c : cases) {
        CCorvexDocData d = ThreeLayers();
        c.change(d);
        std::string text = "untouched", error;
        EXPECT_FALSE(BuildChevronInput(d, ChevronResultFiles::For(d), &text, &error)) << c.what;
        EXPECT_EQ(error, c.message) << c.what;
        EXPECT_EQ(text, "untouched") << c.what;
    }
    // The largest mesh the library takes: 2 + 1 + 1 + 996 = 1000 radial
    // points, and (993 + 1 + 2) + 3 + 1 = 1000 depths.
    CCorvexDocData d = ThreeLayers();
    d.m_zoneElements[3] = 996;
    d.m_layerElements[0] = 993;
    d.m_layerElements[2] = 2;
    std::string text, error;
    EXPECT_TRUE(BuildChevronInput(d, ChevronResultFiles::For(d), &text, &error)) << error;
}

// Points beyond the library's 10000 in are refused before a file is
// written, naming what the engineer typed and the limit in the document's
// units. Worked by hand for the three layers (N = 12, zones 2, 1, 1, 2: the
// farthest point 10.5 a): 1e9 lb on 100 psi gives a = sqrt(1e9 / (100 pi))
// = 1784.12 in, reaching 18733 in; at most 10000 / 10.5 = 952.38 in. In SI
// the same by 25.4: 45317 mm, 475826 mm, 254000 mm, 24190 mm; the load
// 4.44822e9 N, the pressure 689.476 kPa.
TEST(ChevronInputFile, PointsBeyondTheLibrarysReachNameWhatWasTyped) {
    const struct {
        const char* what;
        bool si;
        void (*change)(CCorvexDocData&);
        const char* message;
    } cases[] = {
        {"a huge wheel load", false, [](CCorvexDocData& d) { d.m_wheelLoad = 1e9f; },
         "The wheel load of 1e+09 lb on a tire pressure of 100 psi gives a contact radius of 1.78e+03 in. With the "
         "lateral boundary at 12 contact radii the layered-elastic analysis would reach 1.87e+04 in from the load; it "
         "takes at most 10000 in, a contact radius of at most 952 in."},
        {"a huge wheel load in SI", true, [](CCorvexDocData& d) { d.m_wheelLoad = 4.448222e9f; },
         "The wheel load of 4.44822e+09 N on a tire pressure of 689.476 kPa gives a contact radius of 4.53e+04 mm. "
         "With the lateral boundary at 12 contact radii the layered-elastic analysis would reach 4.76e+05 mm from the "
         "load; it takes at most 254000 mm, a contact radius of at most 2.42e+04 mm."},
        {"a vertical section far out", false, [](CCorvexDocData& d) { d.m_sectionRadius[1] = 12000; },
         "The vertical section at 12000 in lies beyond the 10000 in from the load that the layered-elastic analysis "
         "can take."},
        {"a vertical section far out in SI", true, [](CCorvexDocData& d) { d.m_sectionRadius[1] = 304800; },
         "The vertical section at 304800 mm lies beyond the 254000 mm from the load that the layered-elastic analysis "
         "can take."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CCorvexDocData d = c.si ? InSI(ThreeLayers()) : ThreeLayers();
        c.change(d);
        d.UpdateDerived(c.si ? 1 : 0);
        EXPECT_EQ(ChevronReachProblem(d), c.message);
        std::string text = "untouched", error;
        EXPECT_FALSE(BuildChevronInput(d, ChevronResultFiles::For(d), &text, &error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(text, "untouched");
    }
    // Within reach: the document as it is, and a vertical section at the
    // limit itself.
    CCorvexDocData d = ThreeLayers();
    EXPECT_EQ(ChevronReachProblem(d), "");
    d.m_sectionRadius[1] = 10000;
    EXPECT_EQ(ChevronReachProblem(d), "");
}

}  // namespace
