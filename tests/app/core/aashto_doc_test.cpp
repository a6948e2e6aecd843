// The AASHTO Design document and its .asd file: bytes written out by hand,
// round trips in both unit systems, and damaged files refused with the
// document left as it was.
#include "app/core/documents/aashto_doc_data.h"
#include "platform/archive.h"
#include "tests/app/core/bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using zk_core_test::Bytes;

namespace {

std::vector<std::uint8_t> Store(CAashtoDocData& d) {
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    return ar.Buffer();
}

// Header of a document with no version, flags `flags`, base name `base`
// and empty job titles.
Bytes Header(std::int32_t flags, const std::string& base) {
    Bytes b;
    b.Str("").I32(flags).Str(base);
    for (int i = 0; i < 7; ++i) b.Str("");
    return b;
}

// A document with every field of its own set to a distinct value.
CAashtoDocData Sample(int layers) {
    CAashtoDocData d;
    d.InitNew("Untitled2");
    d.m_flags = 0x5B;
    d.m_route = "US-30";
    d.m_description = "two\r\nlines";
    CAASHTOData& r = d.m_data;
    r.m_layerCount = layers;
    for (int i = 0; i < 7; ++i) {
        r.m_modulus[i] = 1000.0f * (i + 1) + 0.25f;
        r.m_drainage[i] = 0.8f + 0.05f * i;
        r.m_layerCoefficient[i] = 0.44f - 0.04f * i;
        r.m_thickness[i] = 1.5f + i;
        r.m_calcThickness[i] = 2.25f + i;
    }
    for (int i = 0; i < layers; ++i) r.m_name[i] = "L" + std::to_string(i);
    r.m_esal = 3.5e6f;
    r.m_pi = 4.2f;
    r.m_pt = 2.0f;
    r.m_reliability = 90.0f;
    r.m_so = 0.45f;
    for (int i = 0; i < 24; ++i) d.m_seasonalModulus[i] = 4000.0f + 100.0f * i;
    d.m_adt = 12000.0f;
    d.m_commercial = 0.15f;
    d.m_laneDistribution = 0.9f;
    d.m_directionalSplit = 0.55f;
    d.m_growthFactor = 0.03f;
    d.m_esalFactor = 1.2f;
    d.m_years = 15.0f;
    d.m_roundingUnit = 0.5f;
    d.m_roadbedModulusBeyondRows = 6500.0f;
    return d;
}

// Every value of the kind, compared exactly.
void ExpectSame(const CAashtoDocData& a, const CAashtoDocData& b) {
    EXPECT_EQ(a.m_flags, b.m_flags);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(a.JobTitle(i), b.JobTitle(i)) << i;
    EXPECT_EQ(a.m_baseName, b.m_baseName);
    EXPECT_EQ(a.m_data.m_layerCount, b.m_data.m_layerCount);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(a.m_data.m_modulus[i], b.m_data.m_modulus[i]);
        EXPECT_EQ(a.m_data.m_drainage[i], b.m_data.m_drainage[i]);
        EXPECT_EQ(a.m_data.m_layerCoefficient[i], b.m_data.m_layerCoefficient[i]);
        EXPECT_EQ(a.m_data.m_thickness[i], b.m_data.m_thickness[i]);
        EXPECT_EQ(a.m_data.m_calcThickness[i], b.m_data.m_calcThickness[i]);
    }
    for (int i = 0; i < a.m_data.m_layerCount; ++i) EXPECT_EQ(a.m_data.m_name[i], b.m_data.m_name[i]);
    EXPECT_EQ(a.m_data.m_esal, b.m_data.m_esal);
    EXPECT_EQ(a.m_data.m_pi, b.m_data.m_pi);
    EXPECT_EQ(a.m_data.m_pt, b.m_data.m_pt);
    EXPECT_EQ(a.m_data.m_reliability, b.m_data.m_reliability);
    EXPECT_EQ(a.m_data.m_so, b.m_data.m_so);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(a.m_seasonalModulus[i], b.m_seasonalModulus[i]) << i;
    EXPECT_EQ(a.m_adt, b.m_adt);
    EXPECT_EQ(a.m_commercial, b.m_commercial);
    EXPECT_EQ(a.m_laneDistribution, b.m_laneDistribution);
    EXPECT_EQ(a.m_directionalSplit, b.m_directionalSplit);
    EXPECT_EQ(a.m_growthFactor, b.m_growthFactor);
    EXPECT_EQ(a.m_esalFactor, b.m_esalFactor);
    EXPECT_EQ(a.m_years, b.m_years);
    EXPECT_EQ(a.m_roundingUnit, b.m_roundingUnit);
    EXPECT_EQ(a.RoadbedModulus(), b.RoadbedModulus());
}

TEST(AashtoFile, NewDocumentSavedAtOnce) {
    CAashtoDocData d;
    d.InitNew("Untitled1");
    d.SetDefaults();
    EXPECT_EQ(d.TypeName(), "AASHTO Design");
    EXPECT_EQ(d.VersionKey(), "AASHTO_Version");

    Bytes want = Header(0, "Untitled1");
    want.I32(4);  // layers, roadbed soil included
    // Rows: modulus, drainage, layer coefficient, thickness, calculated thickness.
    want.F32(390000).F32(1).F32(0).F32(1.5f).F32(0);     // AC - Surface
    want.F32(390000).F32(1).F32(0).F32(2.0f).F32(0);     // AC - Leveling
    want.F32(275000).F32(1).F32(0).F32(0).F32(0);        // AC - Base
    want.F32(30000).F32(1).F32(0).F32(6.0f).F32(0);      // Agg. Base
    want.F32(13500).F32(1).F32(0).F32(18.0f).F32(0);     // Sand Sub.
    want.F32(5000).F32(1).F32(0).F32(41.5f).F32(0);      // roadbed: its modulus
    want.F32(0).F32(0).F32(0).F32(0).F32(0);             // unused
    want.F32(0).F32(4.5f).F32(2.5f).F32(95).F32(0.49f);  // ESAL, Pi, Pt, R, So
    want.Str("AC").Str("Agg. Base").Str("Sand Sub.").Str("Roadbed Soil");
    for (int i = 0; i < 24; ++i) want.F32(0);  // seasonal moduli
    want.F32(7000).F32(0.10f).F32(0.87f).F32(0.5f).F32(0.04f).F32(0.58f).F32(20).F32(1.0f);
    EXPECT_EQ(Store(d), want.Get());
    EXPECT_EQ(d.RoadbedModulus(), 5000.0f);
}

TEST(AashtoFile, RoundTripKeepsEveryValue) {
    for (int layers = 0; layers <= 6; ++layers) {
        SCOPED_TRACE(layers);
        CAashtoDocData d = Sample(layers);
        d.m_version = "3.0";
        const auto bytes = Store(d);

        CAashtoDocData back;
        back.m_version = "3.0";
        auto ar = zk::Archive::ForLoading(bytes);
        back.Serialize(ar);
        EXPECT_EQ(ar.Remaining(), 0u);
        ExpectSame(back, d);
        EXPECT_EQ(Store(back), bytes);
    }
}

TEST(AashtoFile, TwoLayersWriteSevenRowsAndTwoNamesThenTheTrafficBlock) {
    CAashtoDocData d = Sample(2);
    const auto bytes = Store(d);
    Bytes head;
    head.Str("").I32(0x5B).Str("Untitled2");
    // Job titles in storage order: Control Section, Region, Job No., Lane,
    // Route, Trial No., Description.
    head.Str("").Str("").Str("").Str("").Str("US-30").Str("").Str("two\r\nlines");
    head.I32(2);
    const std::size_t record = head.Get().size() + 7 * 5 * 4 + 5 * 4 + 3 + 3;
    ASSERT_EQ(bytes.size(), record + 24 * 4 + 8 * 4);  // no roadbed trailer below 6 layers
    EXPECT_TRUE(std::equal(head.Get().begin(), head.Get().end(), bytes.begin()));
    Bytes tail;
    tail.Str("L0").Str("L1");
    for (int i = 0; i < 24; ++i) tail.F32(4000.0f + 100.0f * i);
    tail.F32(12000).F32(0.15f).F32(0.9f).F32(0.55f).F32(0.03f).F32(1.2f).F32(15).F32(0.5f);
    EXPECT_TRUE(std::equal(tail.Get().begin(), tail.Get().end(), bytes.end() - tail.Get().size()));
    // The roadbed is row n + 1 = 3.
    EXPECT_EQ(d.RoadbedModulus(), d.m_data.m_modulus[3]);
}

TEST(AashtoFile, RoadbedModulusOfSixLayersFollowsTheRecord) {
    CAashtoDocData d = Sample(6);
    EXPECT_EQ(d.RoadbedModulus(), 6500.0f);
    d.SetRoadbedModulus(7200.0f);
    for (int i = 0; i < 7; ++i) EXPECT_NE(d.m_data.m_modulus[i], 7200.0f) << i;
    const auto bytes = Store(d);
    Bytes last;
    last.F32(0.5f).F32(7200.0f);  // rounding unit, then the roadbed
    EXPECT_TRUE(std::equal(last.Get().begin(), last.Get().end(), bytes.end() - 8));

    // A 6-layer file that ends with the rounding unit reads as no modulus.
    std::vector<std::uint8_t> older(bytes.begin(), bytes.end() - 4);
    CAashtoDocData back = Sample(6);
    auto ar = zk::Archive::ForLoading(older);
    back.Serialize(ar);
    EXPECT_EQ(back.RoadbedModulus(), 0.0f);
    EXPECT_EQ(back.m_roundingUnit, 0.5f);

    // One layer: the roadbed is row 2, the base course of the first layer.
    CAashtoDocData one = Sample(1);
    one.SetRoadbedModulus(4800.0f);
    EXPECT_EQ(one.m_data.m_modulus[2], 4800.0f);
}

TEST(AashtoFile, SiRoundTripMovesLengthsAndModuliOnly) {
    CAashtoDocData d = Sample(6);
    const CAashtoDocData english = d;
    d.ConvertUnits(1);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(d.m_data.m_modulus[i], english.m_data.m_modulus[i] * 6.894757f) << i;
        EXPECT_FLOAT_EQ(d.m_data.m_thickness[i], english.m_data.m_thickness[i] * 25.4f) << i;
        EXPECT_FLOAT_EQ(d.m_data.m_calcThickness[i], english.m_data.m_calcThickness[i] * 25.4f) << i;
        EXPECT_EQ(d.m_data.m_layerCoefficient[i], english.m_data.m_layerCoefficient[i]) << i;
        EXPECT_EQ(d.m_data.m_drainage[i], english.m_data.m_drainage[i]) << i;
    }
    EXPECT_FLOAT_EQ(d.m_seasonalModulus[23], 6300.0f * 6.894757f);
    EXPECT_FLOAT_EQ(d.m_roundingUnit, 12.7f);
    EXPECT_FLOAT_EQ(d.RoadbedModulus(), 6500.0f * 6.894757f);

    // Stored and read in SI, then back to English: every value as it was
    // within float rounding, the traffic inputs exactly.
    d.m_flags |= kFlagSI;
    const auto bytes = Store(d);
    CAashtoDocData si;
    auto ar = zk::Archive::ForLoading(bytes);
    si.Serialize(ar);
    si.ConvertUnits(0);
    auto near = [](float got, float want) { EXPECT_NEAR(got, want, std::fabs(want) * 2e-7f); };
    for (int i = 0; i < 7; ++i) {
        near(si.m_data.m_modulus[i], english.m_data.m_modulus[i]);
        near(si.m_data.m_thickness[i], english.m_data.m_thickness[i]);
        near(si.m_data.m_calcThickness[i], english.m_data.m_calcThickness[i]);
    }
    for (int i = 0; i < 24; ++i) near(si.m_seasonalModulus[i], english.m_seasonalModulus[i]);
    near(si.m_roundingUnit, english.m_roundingUnit);
    near(si.RoadbedModulus(), english.RoadbedModulus());
    EXPECT_EQ(si.m_adt, english.m_adt);
    EXPECT_EQ(si.m_commercial, english.m_commercial);
    EXPECT_EQ(si.m_laneDistribution, english.m_laneDistribution);
    EXPECT_EQ(si.m_directionalSplit, english.m_directionalSplit);
    EXPECT_EQ(si.m_growthFactor, english.m_growthFactor);
    EXPECT_EQ(si.m_esalFactor, english.m_esalFactor);
    EXPECT_EQ(si.m_years, english.m_years);
    EXPECT_EQ(si.m_data.m_esal, english.m_data.m_esal);
}

// A document the failed loads must leave untouched.
CAashtoDocData Untouched() {
    CAashtoDocData d = Sample(3);
    d.m_region = "kept";
    return d;
}

TEST(AashtoFile, DamagedLayerCountIsRefusedBeforeAnyRowIsRead) {
    for (std::int32_t count : {7, 8, 40, -1, 0x7FFFFFFF}) {
        SCOPED_TRACE(count);
        Bytes file = Header(0, "b");
        file.I32(count);
        for (int i = 0; i < 7 * 5 + 5 + 24 + 8; ++i) file.F32(1.0f);
        CAashtoDocData d = Untouched();
        auto ar = zk::Archive::ForLoading(file.Get());
        EXPECT_THROW(d.Serialize(ar), zk::ArchiveError);
        ExpectSame(d, Untouched());
        EXPECT_EQ(d.m_region, "kept");
    }
}

TEST(AashtoFile, FileEndingEarlyAnywhereChangesNothing) {
    CAashtoDocData full = Sample(4);
    full.m_region = "from the file";
    full.m_roundingUnit = 2.0f;
    full.m_seasonalModulus[0] = 1.0f;
    const auto bytes = Store(full);
    // Every cut short of the whole file, the header's included.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        CAashtoDocData d = Untouched();
        auto ar = zk::Archive::ForLoading(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + n));
        EXPECT_THROW(d.Serialize(ar), zk::ArchiveError) << n;
        EXPECT_EQ(d.m_region, "kept") << n;
        EXPECT_EQ(d.m_data.m_layerCount, 3) << n;
        EXPECT_EQ(d.m_roundingUnit, 0.5f) << n;
        EXPECT_EQ(d.m_seasonalModulus[0], 4000.0f) << n;
    }
}

TEST(AashtoFile, OtherVersionIsRefusedAndNothingOfTheKindRead) {
    CAashtoDocData file = Sample(4);
    file.m_version = "1.0";
    const auto bytes = Store(file);
    CAashtoDocData d = Untouched();
    d.m_version = "2.0";
    auto ar = zk::Archive::ForLoading(bytes);
    EXPECT_THROW(d.Serialize(ar), IncompatibleFileError);
    EXPECT_EQ(ar.Position(), 4u);  // the version text only
    ExpectSame(d, Untouched());
}

TEST(AashtoFile, OnlyTheHeaderAndTheRecordAreWhatOtherDocumentsRead) {
    // The importers read the header and the layer record and stop: the
    // record ends where the seasonal moduli begin.
    CAashtoDocData d = Sample(5);
    const auto bytes = Store(d);
    auto ar = zk::Archive::ForLoading(bytes);
    CZelkDocData header;
    header.Serialize(ar);
    CAASHTOData record;
    record.Serialize(ar);
    EXPECT_EQ(record.m_layerCount, 5);
    EXPECT_EQ(record.m_name[4], "L4");
    EXPECT_EQ(ar.Remaining(), 24u * 4 + 8 * 4);
}

}  // namespace
