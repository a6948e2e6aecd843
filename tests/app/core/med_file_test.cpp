// The Mechanistic Analysis file (.med): the bytes of a new document written
// out by hand, what a load puts in place of the values a file leaves out,
// units, the derived load geometry, and damaged files.
#include "app/core/documents/corvex_doc_data.h"
#include "platform/archive.h"
#include "tests/app/core/bytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

using zk_core_test::Bytes;

namespace {

std::vector<std::uint8_t> Store(CCorvexDocData& d) {
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    return ar.Buffer();
}

void Load(CCorvexDocData& d, const std::vector<std::uint8_t>& bytes) {
    zk::Archive ar = zk::Archive::ForLoading(bytes);
    d.Serialize(ar);
    EXPECT_EQ(ar.Remaining(), 0u);
}

// The bytes after the header and the material record.
std::vector<std::uint8_t> Tail(CCorvexDocData& d) {
    zk::Archive head = zk::Archive::ForStoring();
    d.CZelkDocData::Serialize(head);
    d.m_material.Serialize(head);
    const auto all = Store(d);
    return std::vector<std::uint8_t>(all.begin() + head.Buffer().size(), all.end());
}

Bytes EmptyHeader(const std::string& base, std::int32_t flags = 0) {
    Bytes b;
    b.Str("").I32(flags).Str(base);
    for (int i = 0; i < 7; ++i) b.Str("");
    return b;
}

// A small file written value by value: `layers` linear layers (count, then
// seven stack rows, per layer type 0 with density and Ko, three sublayers),
// wheel load 9000, tire pressure 85, performance flag 1, the section counts
// with that many positions, N = 30, a flexible bottom, zone counts 2 and
// layer counts 3. Counts are written as given, damaged or not.
std::vector<std::uint8_t> SmallFile(std::int32_t layers, std::int32_t nH, std::int32_t nV, int writtenLayers = -1,
                                    int writtenH = -1, int writtenV = -1) {
    if (writtenLayers < 0) writtenLayers = layers;
    if (writtenH < 0) writtenH = nH;
    if (writtenV < 0) writtenV = nV;
    Bytes b = EmptyHeader("small");
    b.I32(layers);
    for (int i = 0; i < 7; ++i) b.Str("L" + std::to_string(i)).F32(5).F32(1000).F32(0.3f);
    for (int i = 0; i < writtenLayers; ++i) b.I32(0).F32(120).F32(1);
    for (int j = 0; j < 3; ++j) b.F32(0).F32(0).F32(0).F32(0).F32(0);
    b.F32(9000).F32(85).I32(1).I32(nH).I32(nV);
    for (int i = 0; i < writtenH; ++i) b.F32(float(i));
    for (int i = 0; i < writtenV; ++i) b.F32(float(10 * i));
    b.I32(30).I32(0);
    for (int k = 0; k < 4; ++k) b.I32(2);
    for (int i = 0; i < writtenLayers; ++i) b.I32(3);
    return b.Get();
}

CCorvexDocData NewDocument() {
    CCorvexDocData d;
    d.InitNew("Untitled1");
    d.SetDefaults();
    return d;
}

TEST(MedFile, NewDocumentBytes) {
    CCorvexDocData d = NewDocument();
    Bytes want = EmptyHeader("Untitled1");
    // Material record: four layers; layer 1 is the combined asphalt
    // (1.5 + 2.0 + 0 in of 390000 psi, 150 lb/cu.ft, 0.3, Ko 1.5), the last
    // layer fills the stack to 60 in: 60 - 3.5 - 6 - 18 = 32.5.
    want.I32(4)
        .Str("AC")
        .F32(3.5f)
        .F32(390000)
        .F32(0.3f)
        .Str("Aggregate Base")
        .F32(6)
        .F32(23000)
        .F32(0.4f)
        .Str("Sand Subbase")
        .F32(18)
        .F32(13000)
        .F32(0.4f)
        .Str("Roadbed Soil")
        .F32(32.5f)
        .F32(5000)
        .F32(0.45f);
    for (int i = 4; i < 7; ++i) want.Str("").F32(0).F32(0).F32(0);
    // Per layer: type 0 (linear), density, Ko.
    want.I32(0).F32(150).F32(1.5f).I32(0).F32(130).F32(1.0f).I32(0).F32(130).F32(0.75f).I32(0).F32(120).F32(0.6f);
    // Sublayers: thickness, modulus, density, Poisson, Ko.
    want.F32(1.5f)
        .F32(390000)
        .F32(150)
        .F32(0.3f)
        .F32(1.5f)
        .F32(2.0f)
        .F32(390000)
        .F32(150)
        .F32(0.3f)
        .F32(1.5f)
        .F32(0)
        .F32(270000)
        .F32(0)
        .F32(0.3f)
        .F32(1.5f);
    want.F32(9000)  // wheel load, lb
        .F32(85)    // tire pressure, psi
        .I32(0)     // performance flag: fatigue and rut wanted
        .F32(70)    // allowable fatigue damage, %
        .F32(0.4f)  // allowable rut depth, in
        .F32(45)    // air temperature, F
        .F32(270)   // kinematic viscosity
        .I32(1)
        .I32(1)  // one horizontal, one vertical section
        .F32(0)
        .F32(0)   // at depth 0 and radius 0
        .I32(40)  // lateral boundary, contact radii
        .I32(0)   // flexible bottom: no rigid-layer values
        .I32(1)
        .I32(1)
        .I32(1)
        .I32(1)  // zone element counts
        .I32(1)
        .I32(1)
        .I32(1)
        .I32(1);  // one count per layer, four layers
    EXPECT_EQ(Store(d), want.Get());

    // Re-opened, it gives back every default.
    CCorvexDocData back;
    Load(back, want.Get());
    EXPECT_EQ(Store(back), want.Get());
}

TEST(MedFile, Defaults) {
    CCorvexDocData d = NewDocument();
    d.m_flags = kFlagAccepted | kFlagSI | kCorvexFlagChevronResults;
    d.m_region = "old";
    d.m_sectionDepth[7] = 3;
    d.m_layerElements[5] = 9;
    d.SetDefaults();
    EXPECT_EQ(d.m_flags, 0u);
    EXPECT_EQ(d.m_region, "");
    EXPECT_EQ(d.m_performanceFlag, 0);
    EXPECT_EQ(d.m_tirePressure, 85.0f);
    EXPECT_EQ(d.m_wheelLoad, 9000.0f);
    EXPECT_EQ(d.m_fatigueDamage, 70.0f);
    EXPECT_EQ(d.m_rutDepth, 0.4f);
    EXPECT_EQ(d.m_airTemperature, 45.0f);
    EXPECT_EQ(d.m_viscosity, 270.0f);
    EXPECT_EQ(d.m_material.m_layerCount, 4);
    EXPECT_EQ(d.m_nHorizontal, 1);
    EXPECT_EQ(d.m_nVertical, 1);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(d.m_sectionDepth[i], 0.0f) << i;
        EXPECT_EQ(d.m_sectionRadius[i], 0.0f) << i;
    }
    EXPECT_EQ(d.m_rigidModulus, 2000000.0f);
    EXPECT_EQ(d.m_rigidPoisson, 0.45f);
    EXPECT_EQ(d.m_bottomType, 0);
    EXPECT_EQ(d.m_lateralBoundary, 40);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(d.m_zoneElements[k], 1) << k;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d.m_layerElements[i], 1) << i;

    // Derived, in English units: a = sqrt(9000 / (85 x 3.141592654))
    // = sqrt(33.70340) = 5.80546 in; 3.5 + 6 + 18 + 32.5 = 60 in; 40 a;
    // 4 zones of 1; 4 layers of 1 + 2 x 4.
    EXPECT_NEAR(d.m_contactRadius, 5.80546, 1e-5);
    EXPECT_FLOAT_EQ(d.m_totalThickness, 60.0f);
    EXPECT_NEAR(d.m_lateralExtent, 40 * 5.80546, 1e-3);
    EXPECT_EQ(d.m_radialElements, 4);
    EXPECT_EQ(d.m_verticalRows, 12);
}

TEST(MedFile, RoundTripOfEveryValue) {
    CCorvexDocData d = NewDocument();
    d.m_version = "3.0";
    d.m_flags = kFlagAccepted | kFlagResults | kCorvexFlagChevronAllowed | kCorvexFlagBoundaryPage;
    d.m_jobNo = "J-7";
    d.m_description = "line 1\r\nline 2";
    d.m_tirePressure = 110.5f;
    d.m_wheelLoad = 12000.25f;
    d.m_performanceFlag = 0;
    d.m_fatigueDamage = 55.5f;
    d.m_rutDepth = 0.75f;
    d.m_airTemperature = 61.25f;
    d.m_viscosity = 333.0f;
    CCorvexMaterialData& m = d.m_material;
    m.m_layerCount = 6;
    m.SetDefaults(0);
    m.m_materialType[2] = CCorvexMaterialData::kGranular;
    m.m_cohesion[2] = 1.5f;
    m.m_frictionAngle[2] = 35;
    m.m_k1[2] = 4000;
    m.m_k2[2] = 0.6f;
    m.m_granularModel[2] = 1;
    m.m_materialType[5] = CCorvexMaterialData::kCohesive;
    m.m_k3[5] = 200;
    m.m_k4[5] = -1100;
    d.m_nHorizontal = 10;
    d.m_nVertical = 7;
    for (int i = 0; i < 10; ++i) {
        d.m_sectionDepth[i] = 0.5f + i;
        d.m_sectionRadius[i] = 2.25f * i;
    }
    d.m_lateralBoundary = 23;
    d.m_bottomType = 1;
    d.m_rigidModulus = 3500000.0f;
    d.m_rigidPoisson = 0.2f;
    const int zones[4] = {11, 11, 11, 87};
    const int layers[6] = {7, 6, 8, 9, 5, 12};
    for (int k = 0; k < 4; ++k) d.m_zoneElements[k] = zones[k];
    for (int i = 0; i < 6; ++i) d.m_layerElements[i] = layers[i];

    const auto bytes = Store(d);
    CCorvexDocData back;
    back.m_version = "3.0";
    Load(back, bytes);
    EXPECT_EQ(back.m_flags, d.m_flags);
    EXPECT_EQ(back.m_jobNo, "J-7");
    EXPECT_EQ(back.m_description, "line 1\r\nline 2");
    EXPECT_EQ(back.m_tirePressure, 110.5f);
    EXPECT_EQ(back.m_wheelLoad, 12000.25f);
    EXPECT_EQ(back.m_performanceFlag, 0);
    EXPECT_EQ(back.m_fatigueDamage, 55.5f);
    EXPECT_EQ(back.m_rutDepth, 0.75f);
    EXPECT_EQ(back.m_airTemperature, 61.25f);
    EXPECT_EQ(back.m_viscosity, 333.0f);
    EXPECT_EQ(back.m_material.m_layerCount, 6);
    EXPECT_EQ(back.m_material.m_materialType[2], CCorvexMaterialData::kGranular);
    EXPECT_EQ(back.m_material.m_granularModel[2], 1);
    EXPECT_EQ(back.m_material.m_k4[5], -1100.0f);
    EXPECT_EQ(back.m_nHorizontal, 10);
    EXPECT_EQ(back.m_nVertical, 7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(back.m_sectionDepth[i], 0.5f + i) << i;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(back.m_sectionRadius[i], 2.25f * i) << i;
    for (int i = 7; i < 10; ++i) EXPECT_EQ(back.m_sectionRadius[i], 0.0f) << "not in the file: " << i;
    EXPECT_EQ(back.m_lateralBoundary, 23);
    EXPECT_EQ(back.m_bottomType, 1);
    EXPECT_EQ(back.m_rigidModulus, 3500000.0f);
    EXPECT_EQ(back.m_rigidPoisson, 0.2f);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(back.m_zoneElements[k], zones[k]) << k;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(back.m_layerElements[i], layers[i]) << i;
    // Derived after the load: 11 + 11 + 11 + 87 = 120 across; 47 + 2 x 6 rows down.
    EXPECT_EQ(back.m_radialElements, 120);
    EXPECT_EQ(back.m_verticalRows, 59);
    EXPECT_EQ(Store(back), bytes);

    // The tail after the material record, by hand.
    Bytes tail;
    tail.F32(12000.25f).F32(110.5f).I32(0).F32(55.5f).F32(0.75f).F32(61.25f).F32(333).I32(10).I32(7);
    for (int i = 0; i < 10; ++i) tail.F32(0.5f + i);
    for (int i = 0; i < 7; ++i) tail.F32(2.25f * i);
    tail.I32(23).I32(1).F32(3500000).F32(0.2f);
    for (int k : zones) tail.I32(k);
    for (int n : layers) tail.I32(n);
    EXPECT_EQ(Tail(d), tail.Get());
}

// What the file leaves out comes back as the loader's values, not as the
// defaults of a new document nor as what the document held before.
TEST(MedFile, ValuesTheFileLeavesOutReloadAsTheLoadersValues) {
    CCorvexDocData d = NewDocument();
    d.m_performanceFlag = 1;  // no fatigue or rut values stored
    d.m_bottomType = 0;       // no rigid-layer values stored
    d.m_rigidModulus = 1234;
    d.m_rigidPoisson = 0.1f;
    d.m_material.m_layerCount = 3;
    d.m_material.SetDefaults(0);
    for (int i = 0; i < 6; ++i) d.m_layerElements[i] = 20 + i;

    Bytes tail;
    tail.F32(9000)
        .F32(85)
        .I32(1)  // performance flag 1: the four values are absent
        .I32(1)
        .I32(1)
        .F32(0)
        .F32(0)
        .I32(40)
        .I32(0)  // flexible: modulus and Poisson absent
        .I32(1)
        .I32(1)
        .I32(1)
        .I32(1)
        .I32(20)
        .I32(21)
        .I32(22);  // exactly three layer counts
    EXPECT_EQ(Tail(d), tail.Get());

    CCorvexDocData back = NewDocument();
    back.m_rigidModulus = 5;
    back.m_rigidPoisson = 0.3f;
    for (int i = 0; i < 6; ++i) back.m_layerElements[i] = 77;
    Load(back, Store(d));
    EXPECT_EQ(back.m_fatigueDamage, 10.0f);
    EXPECT_EQ(back.m_rutDepth, 0.5f);
    EXPECT_EQ(back.m_airTemperature, 0.0f);
    EXPECT_EQ(back.m_viscosity, 0.0f);
    EXPECT_EQ(back.m_rigidModulus, 2000000.0f);
    EXPECT_EQ(back.m_rigidPoisson, 0.45f);
    const int want[6] = {20, 21, 22, 1, 1, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(back.m_layerElements[i], want[i]) << i;
}

// Factors: pressure and modulus 6.894757 (psi -> kPa), force 4.448222
// (lb -> N), length 25.4 (in -> mm), temperature (F - 32) x 5 / 9.
TEST(MedFile, UnitsBothWays) {
    CCorvexDocData d = NewDocument();
    d.m_bottomType = 1;
    d.m_nHorizontal = 2;
    d.m_nVertical = 1;
    d.m_sectionDepth[0] = 3;
    d.m_sectionDepth[1] = 10;
    d.m_sectionDepth[2] = 7;  // beyond nH: left alone
    d.m_sectionRadius[0] = 12;
    d.m_sectionRadius[1] = 5;  // beyond nV: left alone
    d.m_zoneElements[0] = 11;
    const auto english = d;

    d.ConvertUnits(1);
    EXPECT_EQ(d.m_flags, 0u);  // the callers own the SI flag
    EXPECT_FLOAT_EQ(d.m_tirePressure, 85 * 6.894757f);
    EXPECT_FLOAT_EQ(d.m_wheelLoad, 9000 * 4.448222f);
    EXPECT_FLOAT_EQ(d.m_rigidModulus, 2000000 * 6.894757f);
    EXPECT_FLOAT_EQ(d.m_rutDepth, 0.4f * 25.4f);
    EXPECT_FLOAT_EQ(d.m_airTemperature, (45 - 32) * 5 / 9.0f);
    EXPECT_FLOAT_EQ(d.m_sectionDepth[0], 76.2f);
    EXPECT_FLOAT_EQ(d.m_sectionDepth[1], 254.0f);
    EXPECT_EQ(d.m_sectionDepth[2], 7.0f);
    EXPECT_FLOAT_EQ(d.m_sectionRadius[0], 304.8f);
    EXPECT_EQ(d.m_sectionRadius[1], 5.0f);
    EXPECT_FLOAT_EQ(d.m_material.m_thickness[1], 6 * 25.4f);
    EXPECT_FLOAT_EQ(d.m_material.m_modulus[3], 5000 * 6.894757f);
    EXPECT_FLOAT_EQ(d.m_material.m_density[1], 130 * 27698.69f);
    // Unchanged.
    EXPECT_EQ(d.m_fatigueDamage, 70.0f);
    EXPECT_EQ(d.m_viscosity, 270.0f);
    EXPECT_EQ(d.m_rigidPoisson, 0.45f);
    EXPECT_EQ(d.m_zoneElements[0], 11);
    // Derived for SI: the load in N x 1000 over kPa gives mm.
    // a = sqrt(40033998 / (586.05435 x 3.141592654)) = 147.459 mm = 5.80546 in x 25.4.
    EXPECT_NEAR(d.m_contactRadius, 147.459, 1e-3);
    EXPECT_NEAR(d.m_totalThickness, 60 * 25.4, 1e-3);
    EXPECT_NEAR(d.m_lateralExtent, 40 * 147.459, 0.05);

    d.ConvertUnits(0);
    EXPECT_FLOAT_EQ(d.m_tirePressure, 85.0f);
    EXPECT_FLOAT_EQ(d.m_wheelLoad, 9000.0f);
    EXPECT_FLOAT_EQ(d.m_rigidModulus, 2000000.0f);
    EXPECT_FLOAT_EQ(d.m_rutDepth, 0.4f);
    EXPECT_FLOAT_EQ(d.m_airTemperature, 45.0f);
    EXPECT_FLOAT_EQ(d.m_sectionDepth[1], 10.0f);
    EXPECT_FLOAT_EQ(d.m_sectionRadius[0], 12.0f);
    EXPECT_EQ(d.m_fatigueDamage, 70.0f);
    EXPECT_EQ(d.m_viscosity, 270.0f);
    EXPECT_NEAR(d.m_contactRadius, english.m_contactRadius, 1e-5);

    // An SI document is stored as held and loads back as SI.
    d.ConvertUnits(1);
    d.m_flags |= kFlagSI;
    CCorvexDocData back;
    Load(back, Store(d));
    EXPECT_EQ(back.m_wheelLoad, d.m_wheelLoad);
    EXPECT_NEAR(back.m_contactRadius, 147.459, 1e-3);
}

TEST(MedFile, DerivedValuesStayFiniteAndBounded) {
    CCorvexDocData d = NewDocument();
    d.m_tirePressure = 0;  // no contact area
    d.UpdateDerived(0);
    EXPECT_EQ(d.m_contactRadius, 0.0f);
    EXPECT_EQ(d.m_lateralExtent, 0.0f);

    d.m_tirePressure = 85;
    d.m_wheelLoad = -10;
    d.UpdateDerived(0);
    EXPECT_EQ(d.m_contactRadius, 0.0f);

    // Counts from a file that would overflow a plain int sum.
    for (int k = 0; k < 4; ++k) d.m_zoneElements[k] = INT_MAX;
    for (int i = 0; i < 6; ++i) d.m_layerElements[i] = INT_MIN;
    d.UpdateDerived(0);
    EXPECT_EQ(d.m_radialElements, INT_MAX);
    EXPECT_EQ(d.m_verticalRows, INT_MIN);

    // Only the used layers count: 3 layers of 4, 5, 6 plus 2 x 3.
    d.m_material.m_layerCount = 3;
    d.m_layerElements[0] = 4;
    d.m_layerElements[1] = 5;
    d.m_layerElements[2] = 6;
    d.UpdateDerived(0);
    EXPECT_EQ(d.m_verticalRows, 21);
}

TEST(MedFile, SmallFileByHandLoads) {
    CCorvexDocData d;
    Load(d, SmallFile(2, 3, 2));
    EXPECT_EQ(d.m_baseName, "small");
    EXPECT_EQ(d.m_material.m_layerCount, 2);
    EXPECT_EQ(d.m_material.m_density[1], 120.0f);
    EXPECT_EQ(d.m_nHorizontal, 3);
    EXPECT_EQ(d.m_sectionDepth[2], 2.0f);
    EXPECT_EQ(d.m_sectionRadius[1], 10.0f);
    EXPECT_EQ(d.m_lateralBoundary, 30);
    EXPECT_EQ(d.m_zoneElements[3], 2);
    EXPECT_EQ(d.m_layerElements[1], 3);
    EXPECT_EQ(d.m_layerElements[2], 1);
    EXPECT_EQ(d.m_radialElements, 8);
    EXPECT_EQ(d.m_verticalRows, 3 + 3 + 2 * 2);
    EXPECT_EQ(d.m_totalThickness, 10.0f);
}

// A document that a failed load must leave exactly as it was.
CCorvexDocData Witness() {
    CCorvexDocData d = NewDocument();
    d.m_flags = 1;
    d.m_route = "kept";
    d.m_nHorizontal = 4;
    d.m_sectionDepth[3] = 9;
    d.m_layerElements[2] = 17;
    d.UpdateDerived(0);
    return d;
}

void ExpectRefusedAndUnchanged(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    CCorvexDocData d = Witness();
    const auto before = Store(d);
    auto ar = zk::Archive::ForLoading(bytes);
    try {
        d.Serialize(ar);
        ADD_FAILURE() << "accepted: " << what;
    } catch (const zk::ArchiveError& e) {
        EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos) << what << ": " << e.what();
    }
    EXPECT_EQ(Store(d), before) << what;
    EXPECT_EQ(d.m_route, "kept") << what;
    EXPECT_EQ(d.m_flags, 1u) << what;
    EXPECT_EQ(d.m_verticalRows, Witness().m_verticalRows) << what;
}

TEST(MedFile, DamagedCountsAreRefusedBeforeTheyIndexAnything) {
    struct Case {
        const char* what;
        std::int32_t layers, nH, nV;
    };
    // Each file carries enough values after a bad count that only the
    // count check can refuse it.
    const Case cases[] = {
        {"no horizontal section", 2, 0, 1},
        {"11 horizontal sections", 2, 11, 1},
        {"negative horizontal count", 2, -1, 1},
        {"huge horizontal count", 2, INT_MAX, 1},
        {"no vertical section", 2, 1, 0},
        {"11 vertical sections", 2, 1, 11},
        {"negative vertical count", 2, 3, INT_MIN},
        {"no layer", 0, 1, 1},
        {"7 layers", 7, 1, 1},
        {"negative layers", -3, 1, 1},
    };
    for (const auto& c : cases) {
        auto bytes = SmallFile(c.layers, c.nH, c.nV, 2, 12, 12);
        bytes.resize(bytes.size() + 400, 0);  // plenty left to read past
        ExpectRefusedAndUnchanged(bytes, c.what);
    }
    // The limits themselves are accepted.
    for (auto [nH, nV] : {std::pair{1, 10}, std::pair{10, 1}}) {
        CCorvexDocData d;
        Load(d, SmallFile(6, nH, nV));
        EXPECT_EQ(d.m_nHorizontal, nH);
        EXPECT_EQ(d.m_nVertical, nV);
    }
}

TEST(MedFile, FileCutShortAnywhereIsRefused) {
    CCorvexDocData full = NewDocument();
    full.m_bottomType = 1;
    full.m_nHorizontal = 3;
    full.m_nVertical = 2;
    full.m_material.m_materialType[1] = CCorvexMaterialData::kCohesive;
    const auto bytes = Store(full);
    for (std::size_t n = 0; n < bytes.size(); ++n)
        ExpectRefusedAndUnchanged(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + n),
                                  "cut at " + std::to_string(n));
}

TEST(MedFile, IncompatibleVersionReadsNothingAfterTheHeader) {
    CCorvexDocData old = NewDocument();
    old.m_version = "1.0";
    const auto bytes = Store(old);
    CCorvexDocData d = Witness();
    d.m_version = "2.0";
    const auto before = Store(d);
    auto ar = zk::Archive::ForLoading(bytes);
    EXPECT_THROW(d.Serialize(ar), IncompatibleFileError);
    EXPECT_EQ(ar.Position(), 4u);  // the version text only
    EXPECT_EQ(Store(d), before);
}

TEST(MedFile, StoringOutOfRangeSectionCountsStillGivesALoadableFile) {
    CCorvexDocData d = NewDocument();
    d.m_nHorizontal = 25;
    d.m_nVertical = 0;
    CCorvexDocData back;
    Load(back, Store(d));
    EXPECT_EQ(back.m_nHorizontal, 10);
    EXPECT_EQ(back.m_nVertical, 1);
}

}  // namespace
