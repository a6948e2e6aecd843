// The Mechanistic Design file (.mdd), which the overlay design program also
// reads and writes back: the bytes of a new document written out by hand,
// the bottom boundary, units and damaged files.
#include "app/core/documents/doriviz_doc_data.h"
#include "platform/archive.h"
#include "tests/app/core/bytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using zk_core_test::Bytes;

namespace {

std::vector<std::uint8_t> Store(CDorivizDocData& d) {
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    return ar.Buffer();
}

void Load(CDorivizDocData& d, const std::vector<std::uint8_t>& bytes) {
    zk::Archive ar = zk::Archive::ForLoading(bytes);
    d.Serialize(ar);
    EXPECT_EQ(ar.Remaining(), 0u);
}

Bytes EmptyHeader(const std::string& base, std::int32_t flags = 0) {
    Bytes b;
    b.Str("").I32(flags).Str(base);
    for (int i = 0; i < 7; ++i) b.Str("");
    return b;
}

CDorivizDocData NewDocument() {
    CDorivizDocData d;
    d.InitNew("Untitled2");
    d.SetDefaults();
    return d;
}

// The record of a new document: the overlay row, four pavement layers.
Bytes DefaultRecord() {
    Bytes b;
    b.I32(4)
        .Str("Doriviz AC")
        .F32(0.5f)
        .F32(390000)
        .F32(0.35f)
        .Str("AC")
        .F32(13.5f)
        .F32(390000)
        .F32(0.35f)
        .Str("Base")
        .F32(6)
        .F32(23000)
        .F32(0.4f)
        .Str("Subbase")
        .F32(18)
        .F32(13000)
        .F32(0.4f)
        .Str("Roadbed")
        .F32(0)
        .F32(5000)
        .F32(0.45f)  // the roadbed has no thickness
        .Str("")
        .F32(0)
        .F32(0)
        .F32(0)
        .Str("")
        .F32(0)
        .F32(0)
        .F32(0);
    b.F32(0)         // design ESAL
        .F32(120)    // kinematic viscosity
        .F32(45)     // air temperature, F
        .F32(9000)   // wheel load, lb (before the tire pressure)
        .F32(85)     // tire pressure, psi
        .F32(70)     // allowable fatigue damage, %
        .F32(0.4f);  // allowable rut depth, in
    return b;
}

TEST(MddFile, NewDocumentBytes) {
    CDorivizDocData d = NewDocument();
    Bytes want = EmptyHeader("Untitled2");
    want.I32(0);  // flexible bottom: no rigid-layer values
    want.Append(DefaultRecord());
    EXPECT_EQ(Store(d), want.Get());

    CDorivizDocData back;
    Load(back, want.Get());
    EXPECT_EQ(Store(back), want.Get());
}

TEST(MddFile, Defaults) {
    CDorivizDocData d = NewDocument();
    // Whatever the document held before, the defaults replace it whole,
    // rows beyond the stack included.
    d.m_flags = kFlagAccepted | kDorivizFlagOverlay | kDorivizFlagDebug;
    d.m_lane = "2";
    d.m_bottomType = 1;
    d.m_rigidModulus = 1;
    d.m_rigidPoisson = 0.1f;
    d.m_material.m_layerCount = 6;
    d.m_material.m_name[6] = "left over";
    d.m_material.m_thickness[4] = 99;
    d.m_material.m_designEsal = 1e6f;
    d.SetDefaults();
    EXPECT_EQ(d.m_flags, 0u);
    EXPECT_EQ(d.m_lane, "");
    EXPECT_EQ(d.m_bottomType, 0);
    EXPECT_EQ(d.m_rigidModulus, 2000000.0f);
    EXPECT_EQ(d.m_rigidPoisson, 0.45f);
    const CDorivizMaterialData& m = d.m_material;
    EXPECT_EQ(m.m_layerCount, 4);
    const char* names[] = {"Doriviz AC", "AC", "Base", "Subbase", "Roadbed", "", ""};
    const float thick[] = {0.5f, 13.5f, 6, 18, 0, 0, 0};
    const float modulus[] = {390000, 390000, 23000, 13000, 5000, 0, 0};
    const float poisson[] = {0.35f, 0.35f, 0.4f, 0.4f, 0.45f, 0, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(m.m_name[i], names[i]) << i;
        EXPECT_EQ(m.m_thickness[i], thick[i]) << i;
        EXPECT_EQ(m.m_modulus[i], modulus[i]) << i;
        EXPECT_EQ(m.m_poisson[i], poisson[i]) << i;
    }
    EXPECT_EQ(m.m_designEsal, 0.0f);
    EXPECT_EQ(m.m_viscosity, 120.0f);
    EXPECT_EQ(m.m_airTemperature, 45.0f);
    EXPECT_EQ(m.m_tirePressure, 85.0f);
    EXPECT_EQ(m.m_wheelLoad, 9000.0f);
    EXPECT_EQ(m.m_fatigueDamage, 70.0f);
    EXPECT_EQ(m.m_rutDepth, 0.4f);
}

TEST(MddFile, RigidBottomRoundTripOfEveryValue) {
    CDorivizDocData d = NewDocument();
    d.m_version = "1.2";
    d.m_flags = kFlagAccepted | kFlagResults | kFlagSI | kDorivizFlagOverlay | kDorivizFlagBoundaryPage;
    d.m_trialNo = "T9";
    d.m_bottomType = 1;
    d.m_rigidModulus = 12345678.0f;
    d.m_rigidPoisson = 0.15f;
    CDorivizMaterialData& m = d.m_material;
    m.m_layerCount = 6;
    for (int i = 0; i < 7; ++i) {
        m.m_name[i] = "Layer " + std::to_string(i);
        m.m_thickness[i] = 1.25f * (i + 1);
        m.m_modulus[i] = 1000.0f * (i + 3);
        m.m_poisson[i] = 0.05f * (i + 1);
    }
    m.m_designEsal = 2.5e6f;
    m.m_viscosity = 150;
    m.m_airTemperature = 12.5f;
    m.m_wheelLoad = 40000;
    m.m_tirePressure = 690;
    m.m_fatigueDamage = 35;
    m.m_rutDepth = 12.7f;

    Bytes want;
    want.Str("1.2").I32(0x1F).Str("Untitled2");
    for (int i = 0; i < 7; ++i) want.Str(i == 5 ? "T9" : "");
    want.I32(1).F32(12345678.0f).F32(0.15f);
    want.I32(6);
    for (int i = 0; i < 7; ++i)
        want.Str("Layer " + std::to_string(i)).F32(1.25f * (i + 1)).F32(1000.0f * (i + 3)).F32(0.05f * (i + 1));
    want.F32(2.5e6f).F32(150).F32(12.5f).F32(40000).F32(690).F32(35).F32(12.7f);
    const auto bytes = Store(d);
    EXPECT_EQ(bytes, want.Get());

    CDorivizDocData back;
    back.m_version = "1.2";
    Load(back, bytes);
    EXPECT_EQ(back.m_flags, 0x1Fu);
    EXPECT_EQ(back.m_trialNo, "T9");
    EXPECT_EQ(back.m_bottomType, 1);
    EXPECT_EQ(back.m_rigidModulus, 12345678.0f);
    EXPECT_EQ(back.m_rigidPoisson, 0.15f);
    EXPECT_EQ(back.m_material.m_layerCount, 6);
    EXPECT_EQ(back.m_material.m_name[6], "Layer 6");
    EXPECT_EQ(back.m_material.m_designEsal, 2.5e6f);
    // Wheel load and tire pressure in their own fields although the file
    // holds the wheel load first.
    EXPECT_EQ(back.m_material.m_wheelLoad, 40000.0f);
    EXPECT_EQ(back.m_material.m_tirePressure, 690.0f);
    EXPECT_EQ(back.m_material.m_rutDepth, 12.7f);
    EXPECT_EQ(Store(back), bytes);
}

TEST(MddFile, OnlyBottomTypeOneIsRigid) {
    struct Case {
        std::int32_t bottom;
        bool rigid;
    };
    const Case cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        Bytes file = EmptyHeader("b");
        file.I32(c.bottom);
        if (c.rigid) file.F32(4000000).F32(0.25f);
        file.Append(DefaultRecord());

        CDorivizDocData d = NewDocument();
        d.m_rigidModulus = 7;  // what the document held is not kept
        d.m_rigidPoisson = 0.2f;
        Load(d, file.Get());
        EXPECT_EQ(d.m_bottomType, c.bottom);
        EXPECT_EQ(d.m_rigidModulus, c.rigid ? 4000000.0f : 2000000.0f) << c.bottom;
        EXPECT_EQ(d.m_rigidPoisson, c.rigid ? 0.25f : 0.45f) << c.bottom;
        EXPECT_EQ(d.m_material.m_name[0], "Doriviz AC");
        // Written back as read: the overlay program relies on the same layout.
        EXPECT_EQ(Store(d), file.Get()) << c.bottom;
    }
}

// Factors: modulus and pressure 6.894757 (psi -> kPa), force 4.448222
// (lb -> N), length 25.4 (in -> mm), temperature (F - 32) x 5 / 9.
TEST(MddFile, UnitsBothWays) {
    CDorivizDocData d = NewDocument();  // flexible bottom
    d.ConvertUnits(1);
    EXPECT_EQ(d.m_flags, 0u);                                // the callers own the SI flag
    EXPECT_FLOAT_EQ(d.m_rigidModulus, 2000000 * 6.894757f);  // flexible or not
    EXPECT_EQ(d.m_rigidPoisson, 0.45f);
    const CDorivizMaterialData& m = d.m_material;
    EXPECT_FLOAT_EQ(m.m_thickness[0], 0.5f * 25.4f);
    EXPECT_FLOAT_EQ(m.m_thickness[3], 18 * 25.4f);
    EXPECT_FLOAT_EQ(m.m_modulus[2], 23000 * 6.894757f);
    EXPECT_FLOAT_EQ(m.m_tirePressure, 85 * 6.894757f);
    EXPECT_FLOAT_EQ(m.m_wheelLoad, 9000 * 4.448222f);
    EXPECT_FLOAT_EQ(m.m_airTemperature, (45 - 32) * 5 / 9.0f);
    EXPECT_FLOAT_EQ(m.m_rutDepth, 0.4f * 25.4f);
    EXPECT_EQ(m.m_viscosity, 120.0f);
    EXPECT_EQ(m.m_fatigueDamage, 70.0f);
    EXPECT_EQ(m.m_poisson[1], 0.35f);

    d.ConvertUnits(0);
    EXPECT_FLOAT_EQ(d.m_rigidModulus, 2000000.0f);
    EXPECT_FLOAT_EQ(d.m_material.m_tirePressure, 85.0f);
    EXPECT_FLOAT_EQ(d.m_material.m_wheelLoad, 9000.0f);
    EXPECT_FLOAT_EQ(d.m_material.m_airTemperature, 45.0f);
    EXPECT_FLOAT_EQ(d.m_material.m_thickness[1], 13.5f);

    // An SI file with a flexible bottom loads with the number 2,000,000.
    d.ConvertUnits(1);
    d.m_flags |= kFlagSI;
    CDorivizDocData back;
    Load(back, Store(d));
    EXPECT_EQ(back.m_rigidModulus, 2000000.0f);
    EXPECT_FLOAT_EQ(back.m_material.m_wheelLoad, 9000 * 4.448222f);
}

CDorivizDocData Witness() {
    CDorivizDocData d = NewDocument();
    d.m_flags = 1;
    d.m_route = "kept";
    d.m_bottomType = 1;
    d.m_rigidModulus = 3;
    d.m_material.m_wheelLoad = 5;
    return d;
}

void ExpectRefusedAndUnchanged(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    CDorivizDocData d = Witness();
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
    EXPECT_EQ(d.m_rigidModulus, 3.0f) << what;
}

TEST(MddFile, DamagedLayerCountsAreRefused) {
    // Rows 0..n must fit the seven rows: 1 to 6 pavement layers.
    for (std::int32_t count : {0, 7, 8, -1, INT_MAX, INT_MIN}) {
        Bytes file = EmptyHeader("b");
        file.I32(0).I32(count);
        for (int i = 0; i < 7; ++i) file.Str("x").F32(1).F32(1).F32(1);
        for (int k = 0; k < 7; ++k) file.F32(1);
        ExpectRefusedAndUnchanged(file.Get(), "layer count " + std::to_string(count));
    }
    for (std::int32_t count : {1, 6}) {
        Bytes file = EmptyHeader("b");
        file.I32(0).I32(count);
        for (int i = 0; i < 7; ++i) file.Str("x").F32(1).F32(1).F32(1);
        for (int k = 0; k < 7; ++k) file.F32(1);
        CDorivizDocData d;
        Load(d, file.Get());
        EXPECT_EQ(d.m_material.m_layerCount, count);
    }
}

TEST(MddFile, FileCutShortAnywhereIsRefused) {
    CDorivizDocData full = NewDocument();
    full.m_bottomType = 1;
    const auto bytes = Store(full);
    for (std::size_t n = 0; n < bytes.size(); ++n)
        ExpectRefusedAndUnchanged(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + n),
                                  "cut at " + std::to_string(n));
}

TEST(MddFile, IncompatibleVersionReadsNothingAfterTheHeader) {
    CDorivizDocData old = NewDocument();
    old.m_version = "0.9";
    const auto bytes = Store(old);
    CDorivizDocData d = Witness();
    d.m_version = "1.0";
    const auto before = Store(d);
    auto ar = zk::Archive::ForLoading(bytes);
    EXPECT_THROW(d.Serialize(ar), IncompatibleFileError);
    EXPECT_EQ(ar.Position(), 4u);
    EXPECT_EQ(Store(d), before);
}

}  // namespace
