// The .mdo report and the outcome text: the layout written out by hand.
#include "engines/doriviz/app/design_report.h"
#include "mdd_files.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

using dvz_test::Pavement;

namespace {

const char* const kNewDesignReport =
    "=== Mechanistic Design Output ===\n\n\n"
    "TITLE\n\n"
    "Route: US 75\n\n"
    "Region: North\n\n"
    "Control Section: CS 12\n\n"
    "Lane: 2\n\n"
    "Job No.: J-7\n\n"
    "Trial No.: 1\n\n"
    "Description:\n---------------------------------------------------\n"
    "First line\r\nSecond line"
    "\n---------------------------------------------------\n"
    "\nDesign type: New pavement design\n"
    "\n\nLOAD AND PERFORMANCE\n\n"
    "Wheel Load: 9000.00 lb.\n\n"
    "Tire Pressure: 85.00 psi\n\n"
    "Design 18-kip ESAL: 1000000.00\n\n"
    "Average Annual Temperature: 45.00 F\n\n"
    "Rut Depth: 0.40 inches\n\n"
    "Allowable Fatigue Damage: 70.00%\n\n"
    "\nMATERIAL PROPERTIES\n"
    "\nLayers        Thickness    Modulus   Poisson's\n"
    "               (inches)     (psi)      Ratio\n"
    "==============================================\n"
    // The designed AC row without its thickness, its modulus in the
    // others' column; no overlay row.
    "AC                          250000        0.35\n"
    "Rubblized Con      8.00      40000        0.40\n"
    "Subbase           10.00      20000        0.40\n"
    "Roadbed            0.00      10000        0.45\n"
    "\nDoriviz Kinematic Viscosity: 120.00\n\n"
    "\nRESULTS\n\n"
    "Design thickness is 4.25 in.\n\n"
    "Required number of ESAL's to achieve design rut depth is 1.235e+06\n\n"
    "Required number of ESAL's to achieve design fatigue life is 2.500e+07\n\n";

CDorivizDocData NewDesign() {
    CDorivizDocData d = Pavement(false);
    d.m_material.m_thickness[1] = 4.25f;
    d.m_material.m_name[2] = "Rubblized Concrete";  // cut to 13 characters
    return d;
}

}  // namespace

TEST(DorivizReport, NewDesignInEnglishUnits) {
    EXPECT_EQ(zk::doriviz::FormatDesignReport(NewDesign(), 1234567.0f, 2.5e7f), kNewDesignReport);
}

TEST(DorivizReport, NumbersKeepTheirPointInAnyLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.utf8")) GTEST_SKIP() << "no de_DE locale";
    const std::string report = zk::doriviz::FormatDesignReport(NewDesign(), 1234567.0f, 2.5e7f);
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(report, kNewDesignReport);
}

TEST(DorivizReport, OverlayDesignInSIUnits) {
    CDorivizDocData d = Pavement(true, true);
    d.m_material.m_thickness[0] = 50.8f;
    const std::string r = zk::doriviz::FormatDesignReport(d, 3.0e5f, 4.0e6f);
    const char* const expected[] = {
        "\nDesign type: Doriviz design\n",
        "Wheel Load: 40034.00 Newton\n\n",  // 9000 lb x 4.448222
        "Tire Pressure: 586.05 kPa\n\n",    // 85 psi x 6.894757
        "Average Annual Temperature: 7.22 C\n\n",
        "Rut Depth: 10 mm\n\n",  // 0.4 in = 10.16 mm, no decimals
        "                 (mm)       (kPa)      Ratio\n"
        "==============================================\n"
        // The overlay row without thickness, then the existing AC.
        "Doriviz AC                 2688955        0.35\n"
        "AC                76.20    1723689        0.35\n",
        "Roadbed            0.00      68948        0.45\n\nDoriviz Kinematic Viscosity: 120.00\n",
        "Doriviz thickness is 50.80 mm.\n\n",
        "design rut depth is 3.000e+05\n\n",
        "design fatigue life is 4.000e+06\n\n",
    };
    for (const char* e : expected) EXPECT_NE(r.find(e), std::string::npos) << e << "\n---\n" << r;
}

TEST(DorivizReport, OutcomeTextByDesignTypeAndUnits) {
    struct Case {
        bool overlay, si;
        float thickness;
        const char* text;
    };
    const Case cases[] = {
        {true, false, 2.345f, "Doriviz thickness is 2.35 in."},
        {false, false, 6.0f, "Design thickness is 6.00 in."},
        {true, true, 59.563f, "Doriviz thickness is 59.56 mm."},
        {false, true, 152.4f, "Design thickness is 152.40 mm."},
    };
    for (const Case& c : cases) {
        const CDorivizDocData d = Pavement(c.overlay, c.si);
        EXPECT_EQ(zk::doriviz::FormatOutcomeText(d, c.thickness), c.text);
        EXPECT_EQ(zk::doriviz::DesignedRow(d), c.overlay ? 0 : 1);
    }
}

// A life that overflowed is held as the float maximum; the report says it
// overflowed instead of printing that number as a result.
TEST(DorivizReport, AnOverflowedLifeIsNamedNotPrinted) {
    const float big = std::numeric_limits<float>::max();
    struct Case {
        float rut, fatigue;
        const char* rutLine;
        const char* fatigueLine;
    };
    const Case cases[] = {
        {big, 2.5e7f, "design rut depth is too large to compute (overflow)\n\n",
         "design fatigue life is 2.500e+07\n\n"},
        {1234567.0f, big, "design rut depth is 1.235e+06\n\n",
         "design fatigue life is too large to compute (overflow)\n\n"},
        {big, big, "design rut depth is too large to compute (overflow)\n\n",
         "design fatigue life is too large to compute (overflow)\n\n"},
    };
    for (const Case& c : cases) {
        const std::string r = zk::doriviz::FormatDesignReport(NewDesign(), c.rut, c.fatigue);
        EXPECT_NE(r.find(std::string("Required number of ESAL's to achieve ") + c.rutLine), std::string::npos) << r;
        EXPECT_NE(r.find(std::string("Required number of ESAL's to achieve ") + c.fatigueLine), std::string::npos) << r;
        EXPECT_EQ(r.find("e+38"), std::string::npos) << r;
    }
}
