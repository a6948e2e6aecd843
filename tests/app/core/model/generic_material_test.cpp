#include "app/core/model/generic_material.h"

#include "tests/app/core/model/byte_builder.h"
#include "tests/app/core/model/record_io.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zk_test::Bytes;

void ExpectSameStack(const CGenericMaterialData& a, const CGenericMaterialData& b) {
    EXPECT_EQ(a.m_layerCount, b.m_layerCount);
    for (int i = 0; i < CGenericMaterialData::kMaxLayers; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.m_name[i], b.m_name[i]);
        EXPECT_EQ(a.m_thickness[i], b.m_thickness[i]);
        EXPECT_EQ(a.m_modulus[i], b.m_modulus[i]);
        EXPECT_EQ(a.m_poisson[i], b.m_poisson[i]);
    }
}

// A stack with a distinct value in every field, rows beyond the count included.
CGenericMaterialData Sample(int count) {
    CGenericMaterialData g;
    g.m_layerCount = count;
    for (int i = 0; i < CGenericMaterialData::kMaxLayers; ++i) {
        g.m_name[i] = "L" + std::to_string(i);
        g.m_thickness[i] = 1.0f + i;
        g.m_modulus[i] = 1000.0f * (i + 1);
        g.m_poisson[i] = 0.3f + 0.01f * i;
    }
    return g;
}

TEST(GenericMaterial, ResetGivesOneEmptyLayer) {
    CGenericMaterialData g = Sample(5);
    g.Reset();
    EXPECT_EQ(g.m_layerCount, 1);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(g.m_name[i], "");
        EXPECT_EQ(g.m_thickness[i], 0.0f);
        EXPECT_EQ(g.m_modulus[i], 0.0f);
        EXPECT_EQ(g.m_poisson[i], 0.0f);
    }
}

struct StackCase {
    int count;
    std::vector<std::string> names;
    std::vector<float> thickness, modulus, poisson;
};

// The default stacks written out in full (in, psi); the last thickness of
// each is 60 minus the layers above: 60, 46.5, 40.5, 22.5, 25.5, 19.5.
const StackCase kDefaultStacks[] = {
    {1, {"Roadbed Soil"}, {60}, {390000}, {0.3f}},
    {2, {"AC", "Roadbed Soil"}, {13.5f, 46.5f}, {390000, 23000}, {0.3f, 0.4f}},
    {3, {"AC", "Aggregate Base", "Roadbed Soil"}, {13.5f, 6, 40.5f}, {390000, 23000, 13000}, {0.3f, 0.4f, 0.4f}},
    {4,
     {"AC", "Aggregate Base", "Sand Subbase", "Roadbed Soil"},
     {13.5f, 6, 18, 22.5f},
     {390000, 23000, 13000, 5000},
     {0.3f, 0.4f, 0.4f, 0.45f}},
    {5,
     {"AC", "Rubblized Concrete", "Aggregate Base", "Sand Subbase", "Roadbed Soil"},
     {13.5f, 6, 9, 6, 25.5f},
     {390000, 23000, 13000, 23000, 5000},
     {0.3f, 0.4f, 0.4f, 0.4f, 0.45f}},
    {6,
     {"AC", "Rubblized Concrete", "", "Aggregate Base", "Sand Subbase", "Roadbed Soil"},
     {13.5f, 6, 9, 6, 6, 19.5f},
     {390000, 23000, 13000, 23000, 23000, 5000},
     {0.3f, 0.4f, 0.4f, 0.45f, 0.4f, 0.45f}},
};

TEST(GenericMaterial, DefaultStacksForOneToSixLayers) {
    for (const StackCase& c : kDefaultStacks) {
        SCOPED_TRACE(c.count);
        CGenericMaterialData g = Sample(c.count);
        g.SetDefaults(0);
        ASSERT_EQ(g.m_layerCount, c.count);
        double total = 0;
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(g.m_name[i], c.names[i]);
            EXPECT_FLOAT_EQ(g.m_thickness[i], c.thickness[i]);
            EXPECT_FLOAT_EQ(g.m_modulus[i], c.modulus[i]);
            EXPECT_FLOAT_EQ(g.m_poisson[i], c.poisson[i]);
            total += g.m_thickness[i];
        }
        EXPECT_DOUBLE_EQ(total, 60.0);
        // Rows below the stack keep what they held.
        const CGenericMaterialData before = Sample(c.count);
        for (int i = c.count; i < 7; ++i) {
            EXPECT_EQ(g.m_name[i], before.m_name[i]);
            EXPECT_EQ(g.m_thickness[i], before.m_thickness[i]);
            EXPECT_EQ(g.m_modulus[i], before.m_modulus[i]);
            EXPECT_EQ(g.m_poisson[i], before.m_poisson[i]);
        }
    }
}

TEST(GenericMaterial, DefaultsOutsideTheTableNeverTouchRowMinusOne) {
    CGenericMaterialData g = Sample(0);
    g.SetDefaults(0);  // only the row-0 values
    EXPECT_EQ(g.m_thickness[0], 13.5f);
    EXPECT_EQ(g.m_modulus[0], 390000.0f);
    EXPECT_EQ(g.m_name[0], "L0");
    EXPECT_EQ(g.m_thickness[6], 7.0f);

    // Seven layers: no table row, but the last layer still closes the
    // stack at 60 in: 60 - (13.5 + 2 + 3 + 4 + 5 + 6) = 26.5.
    CGenericMaterialData seven = Sample(7);
    seven.SetDefaults(0);
    EXPECT_EQ(seven.m_name[1], "L1");
    EXPECT_FLOAT_EQ(seven.m_thickness[6], 26.5f);
}

TEST(GenericMaterial, SiDefaultsAreTheEnglishDefaultsConverted) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        CGenericMaterialData si = Sample(n), en = Sample(n);
        si.SetDefaults(1);
        en.SetDefaults(0);
        en.ConvertUnits(1);
        ExpectSameStack(si, en);
    }
    CGenericMaterialData g;
    g.m_layerCount = 1;
    g.SetDefaults(1);
    EXPECT_FLOAT_EQ(g.m_thickness[0], 1524.0f);              // 60 x 25.4
    EXPECT_FLOAT_EQ(g.m_modulus[0], 390000.0f * 6.894757f);  // 2688955 kPa
}

TEST(GenericMaterial, UnitConversionCoversAllSevenRows) {
    CGenericMaterialData g = Sample(2);
    for (int i = 0; i < 7; ++i) g.m_thickness[i] = 1.0f;
    const CGenericMaterialData english = g;
    g.ConvertUnits(1);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(g.m_thickness[i], 25.4f);
        EXPECT_FLOAT_EQ(g.m_modulus[i], english.m_modulus[i] * 6.894757f);
        EXPECT_EQ(g.m_poisson[i], english.m_poisson[i]);
        EXPECT_EQ(g.m_name[i], english.m_name[i]);
    }
    g.ConvertUnits(0);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(g.m_thickness[i], 1.0f);
        EXPECT_FLOAT_EQ(g.m_modulus[i], english.m_modulus[i]);
    }
    // Any argument other than 1 converts back to English.
    g.ConvertUnits(1);
    g.ConvertUnits(2);
    EXPECT_FLOAT_EQ(g.m_thickness[3], 1.0f);
}

TEST(GenericMaterial, SerialFormIsCountThenSevenRows) {
    CGenericMaterialData g;
    g.m_layerCount = 2;
    g.m_name[0] = "AC";
    g.m_thickness[0] = 4.0f;
    g.m_modulus[0] = 390000.0f;
    g.m_poisson[0] = 0.35f;
    g.m_name[1] = "Soil";
    g.m_thickness[1] = 0.5f;
    g.m_modulus[1] = 5000.0f;
    g.m_poisson[1] = 0.45f;
    g.m_name[5] = "kept";  // beyond the count, still written
    g.m_thickness[5] = -1.0f;

    Bytes want;
    want.I32(2);
    want.Str("AC").F32(4.0f).F32(390000.0f).F32(0.35f);
    want.Str("Soil").F32(0.5f).F32(5000.0f).F32(0.45f);
    want.Str("").F32(0).F32(0).F32(0);
    want.Str("").F32(0).F32(0).F32(0);
    want.Str("").F32(0).F32(0).F32(0);
    want.Str("kept").F32(-1.0f).F32(0).F32(0);
    want.Str("").F32(0).F32(0).F32(0);
    EXPECT_EQ(zk_test::Store(g), want.Get());
    // Spot check of the encoding itself: 2 as int32, then "AC" as 02 'A' 'C',
    // then 4.0f = 0x40800000.
    const std::vector<std::uint8_t> head = {2, 0, 0, 0, 2, 'A', 'C', 0, 0, 0x80, 0x40};
    const auto& got = want.Get();
    EXPECT_TRUE(std::equal(head.begin(), head.end(), got.begin()));

    CGenericMaterialData back;
    EXPECT_EQ(zk_test::Load(back, want.Get()), 0u);
    ExpectSameStack(back, g);
}

TEST(GenericMaterial, ReloadEqualsCopy) {
    CGenericMaterialData g = Sample(7);
    CGenericMaterialData copy;
    copy = g;
    CGenericMaterialData loaded;
    EXPECT_EQ(zk_test::Load(loaded, zk_test::Store(g)), 0u);
    ExpectSameStack(loaded, copy);
    ExpectSameStack(loaded, g);
}

TEST(GenericMaterial, DamagedLayerCountIsRefusedAndNothingIsKept) {
    const CGenericMaterialData good = Sample(3);
    for (int bad : {0, 8, -1, 1 << 30}) {
        SCOPED_TRACE(bad);
        Bytes b;
        b.I32(bad);
        for (int i = 0; i < 7; ++i) b.Str("x").F32(1).F32(2).F32(3);
        CGenericMaterialData g = good;
        EXPECT_THROW(zk_test::Load(g, b.Get()), zk::ArchiveError);
        ExpectSameStack(g, good);
    }
}

TEST(GenericMaterial, RefusalNamesTheLayerCount) {
    Bytes b;
    b.I32(8);
    CGenericMaterialData g;
    try {
        zk_test::Load(g, b.Get());
        FAIL() << "a count of 8 was accepted";
    } catch (const zk::ArchiveError& e) {
        EXPECT_NE(std::string(e.what()).find("number of layers is 8"), std::string::npos) << e.what();
    }
}

TEST(GenericMaterial, ShortFileIsRefusedAndNothingIsKept) {
    CGenericMaterialData src = Sample(4);
    const auto full = zk_test::Store(src);
    for (std::size_t cut : {std::size_t{1}, std::size_t{13}, full.size() - 3}) {
        SCOPED_TRACE(cut);
        std::vector<std::uint8_t> part(full.begin(), full.end() - static_cast<long>(cut));
        CGenericMaterialData g = Sample(2);
        EXPECT_THROW(zk_test::Load(g, part), zk::ArchiveError);
        ExpectSameStack(g, Sample(2));
    }
}

}  // namespace
