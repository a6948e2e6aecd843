// The report head and the sections and mesh blocks, byte for byte for a
// small case written out by hand, plus the SI and overflow forms.
#include "engines/fe/solver/fe_input_reader.h"
#include "engines/fe/solver/fe_report.h"
#include "solver_test_files.h"

#include "platform/ftnio.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

namespace zs = zk::fe::solver;
using fe_solver_test::Pad;

namespace {

// Asphalt over a cohesive subgrade, fatigue data wanted.
std::unique_ptr<zs::RunInput> SmallCase() {
    auto in = std::make_unique<zs::RunInput>();
    in->wheelLoad = 9000.0f;
    in->tirePressure = 80.0f;
    // Text fields go in already padded with blanks to their fixed length, and the report prints
    // them at that full length. The expected lines therefore carry the tail: "/d/x.med" has 8
    // characters, so 248 blanks follow it, and "x.cxo" has 5, so 251 follow.
    in->medPath = Pad("/d/x.med", 256);
    in->baseName = Pad("x", 256);
    in->reportName = Pad("x.cxo", 256);
    in->summaryName = Pad("x.cxs", 256);
    in->units = zs::kEnglish;
    in->route = Pad("R1", 10);
    in->region = Pad("Reg", 10);
    in->controlSection = Pad("CS", 10);
    in->lane = Pad("L", 10);
    in->jobNo = Pad("J", 10);
    in->trialNo = Pad("T", 10);
    in->description = Pad("Test run", 60);
    // This flag decides whether the fatigue and rut block appears in the head. The four values
    // below it are printed only in that block.
    in->summaryFlag = "y  ";
    // Held as a fraction but printed in percent: 0.7 comes out as "70. %".
    in->allowableDamage = 0.7f;
    in->allowableRut = 0.5f;
    in->airTemperature = 60.0f;
    in->viscosity = 270.0f;
    in->layerCount = 2;
    zs::Layer& ac = in->layers[0];
    ac.name = Pad("AC", 12);
    ac.type = zs::kAsphalt;
    ac.thickness = 4.0f;
    ac.modulus = 500000.0f;
    ac.poisson = 0.35f;
    ac.density = 145.0f;
    ac.ko = 0.5f;
    zs::Layer& sg = in->layers[1];
    sg.name = Pad("Subgrade", 12);
    sg.type = zs::kCohesive;
    // 200.0 fills a five-character thickness field exactly, while the 4.0 of the first layer needs
    // leading blanks, so the two layers together check the right alignment in the mesh table.
    sg.thickness = 200.0f;
    sg.cohesion = 1000.0f;
    sg.poisson = 0.45f;
    sg.frictionAngle = 0.0f;
    sg.density = 120.0f;
    sg.ko = 0.6f;
    sg.k1 = 6.2f;
    sg.k2 = 7680.0f;
    sg.k3 = 1100.0f;
    sg.k4 = 178.0f;
    in->nHorizontal = 2;
    in->sectionDepth[0] = 2.0f;
    in->sectionDepth[1] = 14.5f;
    in->nVertical = 1;
    in->sectionRadius[0] = 0.0f;
    // One count per radial range, from the axis outward. The mesh block prints them in this order
    // for 0 to a, a to 3a, 3a to 6a and 6a to the lateral boundary.
    in->zoneElements = {4, 3, 3, 12};
    in->layerElements[0] = 2;
    in->layerElements[1] = 10;
    // Nothing in this fixture works the radius out, so it is given directly and has to agree with
    // the load and pressure above: sqrt(9000 / (80 pi)) = 5.984134, printed as 5.984.
    in->contactRadius = 5.984134f;
    // The outer edge of the last range in contact radii; it supplies the 40 in "6a - 40a".
    in->lateralFactor = 40;
    return in;
}

// Runs one report writer on a fresh file and returns the bytes it left. The scratch directory has
// to outlive the read, so it is declared outside the block that holds the record file.
std::string Write(const std::function<void(zk::ftn::RecordFile&)>& write) {
    zk::test::ScratchDir dir;
    const std::string path = dir.File("x.cxo");
    {
        zk::ftn::RecordFile out(path);
        write(out);
        // Closed before the file is read back, so the comparison sees the finished file.
        out.Close();
    }
    return zk::test::ReadFile(path);
}

// Ends each entry with a line feed, the last one included. An empty entry therefore stands for one
// empty line, and the expected text must list every empty line the report writes.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

std::string Sp(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

TEST(SolverReport, HeadOfASmallEnglishCaseByHand) {
    const auto in = SmallCase();
    // The small case has no granular layer, so the asphalt table is followed directly by the
    // cohesive one. In the cohesive row the name starts at column 10 and its 12 characters would
    // reach column 21; the thickness starting at column 19 replaces the last three, which are
    // blanks for "Subgrade". Three-character fields such as ".60" have no room for the leading
    // zero.
    const std::string expected = Lines({
        " TITLE",
        "",
        "",
        " FILENAMES",
        "",
        "",
        " Data file used for this run: /d/x.med" + Sp(248),
        "",
        " Name of this output file   : x.cxo" + Sp(251),
        "",
        " Unit                       : English",
        "",
        " Route                      : R1        ",
        "",
        " Region                     : Reg       ",
        "",
        " Control Section            : CS        ",
        "",
        " Lane                       : L         ",
        "",
        " Job No.                    : J         ",
        "",
        " Trial No.                  : T         ",
        "",
        " Description                : Test run" + Sp(52),
        "",
        "",
        "",
        " INITIAL DATA",
        "",
        "",
        " Number of layers = 2",
        "",
        " Wheel load =    9000.0 lb.",
        "",
        " Tire pressure =   80.00 psi.",
        "",
        " Radius of loaded area (a) =      5.984 inches",
        "",
        "",
        "",
        " FATIGUE LIFE & RUT DEPTH DATA",
        "",
        "",
        " Average annual temperature =  60.00 (Fahrenheit)",
        "",
        " Kinematic viscosity =  270.00 centistoke",
        "",
        " Allowable fatigue damage =   70. %",
        "",
        "",
        "",
        "LAYER TYPE",
        "",
        " 1  asphalt;  2  granular;  3  cohese",
        " Layer number (from top)    Type (1,2,or3)",
        "",
        Sp(10) + "1" + Sp(23) + "1",
        "",
        Sp(10) + "2" + Sp(23) + "3",
        "",
        "",
        "",
        "MATERIAL PROPERTIES",
        // asphalt table
        "",
        Sp(26) + "Asphalt Material Properties",
        "",
        "   Layer  Name of Layer  Thickness   Modulus  Poisson's   Density       Ko",
        Sp(26) + "(inches)    (psi)     ratio   (lb/cu.ft)",
        "",
        //   col 7  col 10 name   col 25 F6.1  col 35 F9.1      col 47 F5.2  col 57 F6.1     col 70 F5.2
        Sp(6) + "1" + Sp(2) + "AC" + Sp(10) + Sp(3) + "   4.0" + Sp(4) + " 500000.0" + Sp(3) + " 0.35" + Sp(5) +
            " 145.0" + Sp(7) + " 0.50",
        "",
        // cohesive table; the thickness at column 19 overwrites the name's tail
        "",
        Sp(26) + "Cohesive Material Properties",
        "",
        "   Layer  Name of Thick. Ko  k1    K2      K3     K4   pr.   Coh.  Phi    Dens.",
        Sp(10) + "Layer   (in.)     (psi) (psi)" + Sp(21) + "(psf) (deg)   (pcf)",
        "",
        Sp(5) + "2" + Sp(3) + "Subgrade" + " " + "200.0" + " " + ".60" + " " + " 6.2" + " " + " 7680.0" + Sp(2) +
            "1100.0" + " " + " 178." + " " + ".45" + Sp(2) + "1000." + Sp(2) + "  0.0" + Sp(2) + "120.0",
        "",
        "",
        " Layer 2 actually semi-infinite, but thickness controls depth to which displacements/stresses are computed.",
        "",
    });
    EXPECT_EQ(Write([&](zk::ftn::RecordFile& out) { zs::WriteReportHead(out, *in); }), expected);
}

TEST(SolverReport, SectionsAndMeshBlocksByHand) {
    const auto in = SmallCase();
    // Both thicknesses end 16 characters after the start of the layer name: 2 + 11 + 3 for "AC"
    // and 8 + 3 + 5 for "Subgrade". Each section depth or radius takes seven characters, so 2.00
    // is preceded by three blanks and 14.50 by two.
    const std::string expected = Lines({
        "",
        "",
        " CROSS SECTIONS FOR CALCULATION OF RESULTS",
        "",
        "",
        " Number of horizontal sections = 2" + Sp(3) + "Number of vertical sections =  1",
        "",
        "",
        " Depth for horizontal sections (inches) =   2.00  14.50",
        "",
        " Radial distance for vertical sections (inches) =   0.00",
        "",
        "",
        " DIVISION OF FINITE ELEMENT MESH",
        "",
        Sp(9) + "Number of Elements in Vertical Direction",
        "",
        Sp(9) + "Layer     Thickness    Number of elements",
        "",
        Sp(7) + "1. AC" + Sp(11) + "4.0" + Sp(13) + " 2",
        "",
        Sp(7) + "2. Subgrade" + Sp(3) + "200.0" + Sp(13) + "10",
        "",
        "",
        Sp(9) + "Number of Elements in Horizontal Direction",
        "",
        Sp(9) + "Range (a: contact radius)  Number of elements",
        "",
        Sp(11) + "1.   R =  0 -   a" + Sp(15) + " 4",
        "",
        Sp(11) + "2.   R =  a -  3a" + Sp(15) + " 3",
        "",
        Sp(11) + "3.   R = 3a -  6a" + Sp(15) + " 3",
        "",
        Sp(11) + "4.   R = 6a - 40a" + Sp(15) + "12",
        "",
    });
    EXPECT_EQ(Write([&](zk::ftn::RecordFile& out) { zs::WriteSectionsAndMesh(out, *in); }), expected);
}

TEST(SolverReport, SIPrintsConvertedValuesAndTheFatigueBlockOnlyWhenWanted) {
    auto in = SmallCase();
    in->units = zs::kSI;
    in->summaryFlag = "n  ";
    // Replaces the radius of the small case by a round one, so the converted value can be checked
    // by hand; it no longer matches the load and pressure, which are printed independently of it.
    in->contactRadius = 6.0f;
    const std::string head = Write([&](zk::ftn::RecordFile& out) { zs::WriteReportHead(out, *in); });
    // 9000 lb x 4.448222 = 40033.998 N; 80 psi x 6.894757 = 551.581 kPa;
    // 6 in x 25.4 = 152.4 mm.
    EXPECT_NE(head.find(" Wheel load =   40034.0 newton\n"), std::string::npos) << head;
    EXPECT_NE(head.find(" Tire pressure =  551.58 kPa\n"), std::string::npos);
    EXPECT_NE(head.find(" Radius of loaded area (a) =    152.400 mm\n"), std::string::npos);
    EXPECT_NE(head.find(" Unit                       : SI\n"), std::string::npos);
    // With the flag set to "n" even the heading of the block has to be missing, not just its
    // values.
    EXPECT_EQ(head.find("FATIGUE LIFE"), std::string::npos);
    // Asphalt row: 4 in = 101.6 mm, 500000 psi = 3447378.5 kPa, 145 lb/cu.ft
    // x 27698.69 = 4016310.1, too wide for F6.1.
    EXPECT_NE(head.find("   101.6    3447378.5    0.35     ******        0.50\n"), std::string::npos) << head;
    EXPECT_NE(head.find(Sp(26) + "(mm)        (kPa)     ratio   (kg/cu.m)\n"), std::string::npos);
}

TEST(SolverReport, TenSectionsAddAnEmptyLineAndOverflowShowsAsterisks) {
    auto in = SmallCase();
    in->nHorizontal = 10;
    // Gives 0.00 to 12.00 for the first nine sections; the tenth is replaced below.
    for (int i = 0; i < 10; ++i) in->sectionDepth[i] = 1.5f * i;
    // 12345.00 needs eight characters and the field has seven, so seven asterisks appear, directly
    // after 12.00 because no blank is left between them.
    in->sectionDepth[9] = 12345.0f;  // too wide for F7.2
    const std::string text = Write([&](zk::ftn::RecordFile& out) { zs::WriteSectionsAndMesh(out, *in); });
    // Three line feeds stand before " Radial" here, against two in the case with two sections: the
    // additional one is the empty line that ten values bring.
    EXPECT_NE(text.find(" Depth for horizontal sections (inches) =   0.00   1.50   3.00   4.50   6.00   7.50"
                        "   9.00  10.50  12.00*******\n\n\n Radial"),
              std::string::npos)
        << text;
}

TEST(SolverReport, SeparatorLine) {
    // Two empty lines, the rule of 132 underscores, then three empty lines; the first of the four
    // closing line feeds only ends the rule.
    EXPECT_EQ(Write([](zk::ftn::RecordFile& out) { zs::WriteSeparator(out); }),
              "\n\n" + std::string(132, '_') + "\n\n\n\n");
}

TEST(SolverReport, GranularTableByHandAndTablesInTypeOrder) {
    // The three-layer document through its input file: asphalt, granular
    // (name cut to 12 characters), cohesive.
    auto reader = zk::ftn::RecordReader::FromText(fe_solver_test::InputText(fe_solver_test::ThreeLayerDocument()));
    zs::RunInput in;
    zs::ReadRunInput(*reader, in);
    const std::string head = Write([&](zk::ftn::RecordFile& out) { zs::WriteReportHead(out, in); });
    // Only the granular table is spelled out, as a block to be searched for in the whole head, so
    // its lines must also be adjacent and in this order.
    const std::string granular = Lines({
        "",
        Sp(26) + "Granular Material Properties",
        "",
        "   Layer  Name of Layer Thick.   Ko    K1    K2  pr.  Cohesion   Phi   Density",
        Sp(24) + "inches" + Sp(8) + "(psi)" + Sp(11) + "(psf)" + Sp(3) + "(degree)" + Sp(2) + "(pcf)",
        "",
        //  col 6  col 10 name        col 23 F5.1  col 31 F4.2  col 36 F7.1  col 44 F4.2
        Sp(5) + "2" + Sp(3) + "Crushed ston" + " " + " 10.0" + Sp(3) + "0.60" + " " + " 3000.0" + " " + "0.50" +
            //  col 49 F3.2  col 53 F5.0  col 63 F5.1       col 72 F5.1
            " " + ".40" + " " + "   0." + Sp(5) + " 45.0" + Sp(4) + "125.0",
        "",
    });
    // The offset of the granular table serves as the reference for the order: the asphalt heading
    // has to come before it and the cohesive heading after it.
    const std::size_t at = head.find(granular);
    EXPECT_NE(at, std::string::npos) << head;
    EXPECT_LT(head.find("Asphalt Material Properties"), at);
    EXPECT_GT(head.find("Cohesive Material Properties"), at);
    // The note carries the number of the bottom layer, 3 here and 2 in the small case.
    EXPECT_NE(head.find(" Layer 3 actually semi-infinite"), std::string::npos);
    // Fatigue data wanted: its block, with the damage in percent as the
    // summary block gives it (0.70 read, 70 %), never as the fraction.
    EXPECT_NE(head.find(" Allowable fatigue damage =   70. %\n"), std::string::npos);
    EXPECT_EQ(head.find("damage =  0.70"), std::string::npos);
}
