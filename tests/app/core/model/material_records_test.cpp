/*
 * Pins down how four pavement material records behave: their default values, unit conversion,
 * copying, byte layout, and refusal of damaged input. Each section has its own ExpectSame overload
 * and sample builder, and the tests below them lean on both. For the layout, Bytes assembles the
 * expected image by hand; Store must produce it and Load must read it back. Defaults are checked
 * in English units first, then SI defaults are compared with the English ones put through
 * ConvertUnits. Refusal tests load bad bytes into a filled record, expect ArchiveError and compare
 * the record with its earlier state.
 */
#include "app/core/model/aashto_data.h"
#include "app/core/model/corvex_material.h"
#include "app/core/model/doriviz_material.h"
#include "app/core/model/rendal_material.h"

#include "tests/app/core/model/byte_builder.h"
#include "tests/app/core/model/record_io.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using zk_test::Bytes;

constexpr float kL = 25.4f;      // in -> mm
constexpr float kM = 6.894757f;  // psi -> kPa

// ---------------------------------------------------------------- helpers

void ExpectSameStack(const CGenericMaterialData& a, const CGenericMaterialData& b, int rows = 7, bool poisson = true) {
    // Comparison is exact, not within a tolerance. That holds because both sides come from the
    // same bytes, a plain copy or the same arithmetic, so a conversion done in another order of
    // operations could fail here by a single rounding step.
    EXPECT_EQ(a.m_layerCount, b.m_layerCount);
    for (int i = 0; i < rows; ++i) {
        // The EXPECT macros do not stop the function, so one run reports each differing row, and
        // the trace puts the row number into the message.
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(a.m_name[i], b.m_name[i]);
        EXPECT_EQ(a.m_thickness[i], b.m_thickness[i]);
        EXPECT_EQ(a.m_modulus[i], b.m_modulus[i]);
        if (poisson) {
            EXPECT_EQ(a.m_poisson[i], b.m_poisson[i]);
        }
    }
}

// Every field of the base filled with a distinct value.
void FillStack(CGenericMaterialData& g, int count) {
    // The count is only stored; it does not limit the loop. All seven rows get values whatever the
    // count, so a test can see whether rows beyond the count were converted, cleared or left
    // alone.
    g.m_layerCount = count;
    for (int i = 0; i < 7; ++i) {
        g.m_name[i] = "n" + std::to_string(i);
        g.m_thickness[i] = 2.0f + i;
        g.m_modulus[i] = 10000.0f * (i + 1);
        // Runs from 0.25 in row 0 to 0.37 in row 6. Row 2 comes to 0.25 + 2 x 0.02 = 0.29, the
        // literal that the AASHTO reset test looks for.
        g.m_poisson[i] = 0.25f + 0.02f * i;
    }
}

// Writes the count and then seven full rows, each as name, thickness, modulus and Poisson's ratio.
// The count is written unchecked, which lets the refusal tests put 0, 7 or a negative number in
// front of otherwise well-formed rows. The Rendal, Corvex and Doriviz layouts start with this
// block; the AASHTO one does not.
void AddStack(Bytes& b, const CGenericMaterialData& g) {
    b.I32(g.m_layerCount);
    for (int i = 0; i < 7; ++i) b.Str(g.m_name[i]).F32(g.m_thickness[i]).F32(g.m_modulus[i]).F32(g.m_poisson[i]);
}

// ================================================================= AASHTO

void ExpectSame(const CAASHTOData& a, const CAASHTOData& b) {
    // ExpectSameStack does not fit this record: Poisson's ratio and the seventh name are not
    // carried by its assignment, so comparing them would fail for correct copies.
    EXPECT_EQ(a.m_layerCount, b.m_layerCount);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(a.m_thickness[i], b.m_thickness[i]);
        EXPECT_EQ(a.m_modulus[i], b.m_modulus[i]);
        EXPECT_EQ(a.m_drainage[i], b.m_drainage[i]);
        EXPECT_EQ(a.m_layerCoefficient[i], b.m_layerCoefficient[i]);
        EXPECT_EQ(a.m_calcThickness[i], b.m_calcThickness[i]);
    }
    // Six names against seven numeric rows; row 6 has numbers but no name that belongs to the
    // record.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(a.m_name[i], b.m_name[i]);
    EXPECT_EQ(a.m_esal, b.m_esal);
    EXPECT_EQ(a.m_pi, b.m_pi);
    EXPECT_EQ(a.m_pt, b.m_pt);
    EXPECT_EQ(a.m_reliability, b.m_reliability);
    EXPECT_EQ(a.m_so, b.m_so);
}

// Gives every row a nonzero drainage and layer coefficient (row 6 gets 1.4 and 0.14), so a reset
// or a default that skips a row leaves a visible leftover. The count again affects m_layerCount
// alone.
CAASHTOData AashtoSample(int count) {
    CAASHTOData r;
    FillStack(r, count);
    for (int i = 0; i < 7; ++i) {
        r.m_drainage[i] = 0.8f + 0.1f * i;
        r.m_layerCoefficient[i] = 0.44f - 0.05f * i;
        r.m_calcThickness[i] = 3.25f * i;
    }
    r.m_esal = 2.5e6f;
    r.m_pi = 4.2f;
    r.m_pt = 2.5f;
    r.m_reliability = 90.0f;
    r.m_so = 0.45f;
    return r;
}

// The layout is the count, seven rows of five floats, five design floats, then as many names as
// the count says. The numeric part therefore has a fixed length, and only the names vary with the
// count.
TEST(AashtoData, TwoLayersWriteSevenRowsAndTwoNames) {
    CAASHTOData r;
    r.m_layerCount = 2;
    r.m_name[0] = "AC";
    r.m_name[1] = "Soil";
    r.m_name[2] = "not written";
    r.m_modulus[0] = 400000;
    r.m_drainage[0] = 1.0f;
    r.m_layerCoefficient[0] = 0.44f;
    r.m_thickness[0] = 4.0f;
    r.m_calcThickness[0] = 4.5f;
    r.m_modulus[3] = 7500;  // a row beyond the count is written all the same
    r.m_esal = 1e6f;
    r.m_pi = 4.2f;
    r.m_pt = 2.5f;
    r.m_reliability = 95.0f;
    r.m_so = 0.49f;

    Bytes b;
    b.I32(2);
    b.F32(400000).F32(1.0f).F32(0.44f).F32(4.0f).F32(4.5f);  // row 0
    // Within a row the order is modulus, drainage, layer coefficient, thickness, calculated
    // thickness. Row 3 carries its 7500 in the first place; the remaining values are the zeros of
    // a new record.
    for (int i = 1; i < 7; ++i) b.F32(i == 3 ? 7500.0f : 0.0f).F32(0).F32(0).F32(0).F32(0);
    b.F32(1e6f).F32(4.2f).F32(2.5f).F32(95.0f).F32(0.49f);
    b.Str("AC").Str("Soil");
    EXPECT_EQ(zk_test::Store(r), b.Get());
    // Adds up to 4 + 140 + 20 + 3 + 5 = 172 bytes. A short string takes one byte more than its
    // characters: 3 for "AC" and 5 for "Soil".
    EXPECT_EQ(b.Get().size(), 4u + 7 * 5 * 4 + 5 * 4 + 3 + 5);

    CAASHTOData back;
    EXPECT_EQ(zk_test::Load(back, b.Get()), 0u);
    EXPECT_EQ(back.m_name[0], "AC");
    EXPECT_EQ(back.m_name[1], "Soil");
    // "not written" was set in the source but lies beyond the count of 2, so the loaded record
    // still has its own empty name here.
    EXPECT_EQ(back.m_name[2], "");
    EXPECT_EQ(back.m_modulus[3], 7500.0f);
}

TEST(AashtoData, ZeroLayersReadsNoNames) {
    Bytes b;
    b.I32(0);
    // The 40 floats count up from 0, so a value tells its position in the file: row 1 starts at
    // float 5, which is its modulus, and the last float, 39, lands in m_so.
    for (int i = 0; i < 7 * 5 + 5; ++i) b.F32(static_cast<float>(i));
    CAASHTOData r;
    // With a count of 0 no name is read, so a name already in the record survives the load. Zero
    // is a valid count for this record, while the other three records refuse it.
    r.m_name[0] = "kept";
    EXPECT_EQ(zk_test::Load(r, b.Get()), 0u);
    EXPECT_EQ(r.m_layerCount, 0);
    EXPECT_EQ(r.m_name[0], "kept");
    EXPECT_EQ(r.m_modulus[1], 5.0f);
    EXPECT_EQ(r.m_so, 39.0f);
}

TEST(AashtoData, ReloadEqualsCopy) {
    // Covers the whole range that loads: 0 for no names up to 6, the number of names the record
    // owns.
    for (int n = 0; n <= 6; ++n) {
        SCOPED_TRACE(n);
        CAASHTOData src = AashtoSample(n);
        CAASHTOData copy;
        copy = src;
        CAASHTOData loaded = AashtoSample(6);                           // names beyond n come from here...
        for (int i = n; i < 6; ++i) loaded.m_name[i] = copy.m_name[i];  // ...so align them
        EXPECT_EQ(zk_test::Load(loaded, zk_test::Store(src)), 0u);
        ExpectSame(loaded, copy);
    }
}

TEST(AashtoData, ResetAndCopyTouchSixNamesOnly) {
    CAASHTOData r = AashtoSample(6);
    r.Reset();
    EXPECT_EQ(r.m_layerCount, 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.m_name[i], "");
    // Reset clears names 0 to 5 and sets the count to 1, but leaves the seventh name of the base,
    // which still holds what FillStack put there.
    EXPECT_EQ(r.m_name[6], "n6");
    EXPECT_EQ(r.m_poisson[2], 0.29f);  // Poisson's ratio is not the record's
    EXPECT_EQ(r.m_drainage[6], 0.0f);
    EXPECT_EQ(r.m_esal, 0.0f);

    // Declared first and assigned on the next line so that operator= runs; initialising in one
    // statement would construct the object instead and bypass the member-wise copy examined here.
    // The seventh name stays empty because the assignment carries six.
    CAASHTOData c;
    c = AashtoSample(6);
    EXPECT_EQ(c.m_name[5], "n5");
    EXPECT_EQ(c.m_name[6], "");
}

TEST(AashtoData, ConvertsLengthsAndModuliOfAllSevenRows) {
    const CAASHTOData en = AashtoSample(2);
    CAASHTOData r = en;
    // The argument names the target system: 1 for SI, 0 for English. The count is 2 here, yet all
    // seven rows are scaled, unlike the Rendal record, which stops at its layer count.
    r.ConvertUnits(1);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(r.m_thickness[i], en.m_thickness[i] * kL);
        EXPECT_FLOAT_EQ(r.m_calcThickness[i], en.m_calcThickness[i] * kL);
        EXPECT_FLOAT_EQ(r.m_modulus[i], en.m_modulus[i] * kM);
        EXPECT_EQ(r.m_drainage[i], en.m_drainage[i]);
        EXPECT_EQ(r.m_layerCoefficient[i], en.m_layerCoefficient[i]);
        EXPECT_EQ(r.m_poisson[i], en.m_poisson[i]);
    }
    EXPECT_EQ(r.m_esal, en.m_esal);
    EXPECT_EQ(r.m_reliability, en.m_reliability);
    r.ConvertUnits(0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(r.m_thickness[i], en.m_thickness[i]);
        EXPECT_FLOAT_EQ(r.m_calcThickness[i], en.m_calcThickness[i]);
        EXPECT_FLOAT_EQ(r.m_modulus[i], en.m_modulus[i]);
    }
}

TEST(AashtoData, DefaultsForEachLayerCount) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        CAASHTOData r = AashtoSample(n);
        // The sample's values are all different from the defaults of this record or from zero in
        // most fields, so a field that SetDefaults forgets shows up. Only the layer count is taken
        // over from the record.
        r.SetDefaults(0);
        EXPECT_EQ(r.m_layerCount, n);
        EXPECT_EQ(r.m_pi, 4.5f);
        EXPECT_EQ(r.m_pt, 2.5f);
        EXPECT_EQ(r.m_reliability, 95.0f);
        EXPECT_EQ(r.m_so, 0.49f);
        EXPECT_EQ(r.m_esal, 0.0f);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(r.m_drainage[i], 1.0f);
        // Drainage defaults to 1 for six rows only. The sample had 1.4 in row 6, so the 0 shows
        // that the row was cleared and not merely skipped.
        EXPECT_EQ(r.m_drainage[6], 0.0f);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(r.m_layerCoefficient[i], 0.0f);
            EXPECT_EQ(r.m_calcThickness[i], 0.0f);
        }
        // Four layers is the only count with a default stack. For the others, moduli and
        // thicknesses are zero and the names empty, while the design inputs above are the same for
        // all counts.
        if (n == 4) {
            const float mod[7] = {390000, 390000, 275000, 30000, 13500, 5000, 0};
            const float th[7] = {1.5f, 2.0f, 0, 6, 18, 41.5f, 0};
            const char* names[6] = {"AC", "Agg. Base", "Sand Sub.", "Roadbed Soil", "", ""};
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(r.m_modulus[i], mod[i]);
                EXPECT_EQ(r.m_thickness[i], th[i]);
            }
            for (int i = 0; i < 6; ++i) EXPECT_EQ(r.m_name[i], names[i]);
        } else {
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(r.m_modulus[i], 0.0f);
                EXPECT_EQ(r.m_thickness[i], 0.0f);
            }
            for (int i = 0; i < 6; ++i) EXPECT_EQ(r.m_name[i], "");
        }

        // SI defaults must equal the English defaults after conversion, to the last bit. For four
        // layers, for example, the first thickness of 1.5 in becomes 38.1 mm.
        CAASHTOData si = AashtoSample(n);
        si.SetDefaults(1);
        CAASHTOData converted = r;
        converted.ConvertUnits(1);
        ExpectSame(si, converted);
    }
}

TEST(AashtoData, DamagedLayerCountIsRefused) {
    const CAASHTOData good = AashtoSample(3);
    for (int bad : {7, -1, 1000000}) {
        SCOPED_TRACE(bad);
        Bytes b;
        b.I32(bad);
        // Forty floats and seven names make a complete record for a count of 7, so the data does
        // not run out there and the count itself has to be what gets rejected.
        for (int i = 0; i < 40; ++i) b.F32(1.0f);
        for (int i = 0; i < 7; ++i) b.Str("x");
        CAASHTOData r = good;
        EXPECT_THROW(zk_test::Load(r, b.Get()), zk::ArchiveError);
        ExpectSame(r, good);
    }
    // A count in range whose names are missing: refused, nothing kept.
    CAASHTOData src = AashtoSample(3);
    const auto full = zk_test::Store(src);
    CAASHTOData r = good;
    // The last name, "n2", takes 3 bytes, and cutting 2 leaves just its first. By then the count,
    // all numbers and two names have been read, so the record can stay unchanged only if Load
    // stores nothing into it before everything has arrived.
    EXPECT_THROW(zk_test::Load(r, std::vector<std::uint8_t>(full.begin(), full.end() - 2)), zk::ArchiveError);
    ExpectSame(r, good);
}

// ================================================================= Rendal

void ExpectSame(const CRendalMaterialData& a, const CRendalMaterialData& b) {
    ExpectSameStack(a, b);
    // The seed, maximum and minimum arrays have five entries, two fewer than the stack has rows.
    // This is why the record's highest layer count is 5.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("layer " + std::to_string(i));
        EXPECT_EQ(a.m_seedModulus[i], b.m_seedModulus[i]);
        EXPECT_EQ(a.m_maxModulus[i], b.m_maxModulus[i]);
        EXPECT_EQ(a.m_minModulus[i], b.m_minModulus[i]);
    }
    EXPECT_EQ(a.m_improveAC, b.m_improveAC);
    EXPECT_EQ(a.m_thicknessVariation, b.m_thicknessVariation);
}

CRendalMaterialData RendalSample(int count) {
    CRendalMaterialData r;
    FillStack(r, count);
    for (int i = 0; i < 5; ++i) {
        r.m_seedModulus[i] = 50000.0f * (i + 1);
        r.m_maxModulus[i] = 1e6f * (i + 1);
        r.m_minModulus[i] = 1000.0f * (i + 1);
    }
    // Both values differ from the defaults, which are 1 for m_improveAC and 1.0 for the variation,
    // so the defaults test notices if either is not set.
    r.m_improveAC = 0;
    r.m_thicknessVariation = 1.25f;
    return r;
}

TEST(RendalMaterial, SerialFormRepeatsAnswerAndVariationPerLayer) {
    const CRendalMaterialData r = RendalSample(3);
    Bytes b;
    AddStack(b, r);
    // The record holds one m_improveAC and one variation, but the file repeats them after the
    // three moduli of each layer. Each layer thus adds 20 bytes, 60 for the three layers here.
    for (int i = 0; i < 3; ++i)
        b.F32(r.m_seedModulus[i]).F32(r.m_maxModulus[i]).F32(r.m_minModulus[i]).I32(0).F32(1.25f);
    CRendalMaterialData src = r;
    EXPECT_EQ(zk_test::Store(src), b.Get());

    CRendalMaterialData back;
    EXPECT_EQ(zk_test::Load(back, b.Get()), 0u);
    // Entries 3 and 4 of the arrays are not in the file.
    EXPECT_EQ(back.m_seedModulus[3], 0.0f);
    EXPECT_EQ(back.m_seedModulus[2], r.m_seedModulus[2]);
    EXPECT_EQ(back.m_thicknessVariation, 1.25f);
}

TEST(RendalMaterial, ReloadEqualsCopy) {
    // 1 and 2 layers are not offered by the data sheet but an import of a
    // shorter stack leaves them; such a file opens again.
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        CRendalMaterialData src = RendalSample(n);
        CRendalMaterialData copy;
        copy = src;
        CRendalMaterialData loaded = RendalSample(5);  // entries beyond n keep these
        // Entries beyond n are not in the file. They still match the copy because RendalSample
        // derives values from the index alone, so the 5-layer target already holds the same
        // numbers there.
        EXPECT_EQ(zk_test::Load(loaded, zk_test::Store(src)), 0u);
        ExpectSame(loaded, copy);
    }
}

TEST(RendalMaterial, DamagedLayerCountIsRefusedBeforeTheArrays) {
    const CRendalMaterialData good = RendalSample(4);
    // 6 and 7 would fit the seven rows of the stack but overrun the five-entry arrays, so this
    // record needs a tighter limit than the stack does. Zero is refused as well.
    for (int bad : {6, 7, 0, -3}) {
        SCOPED_TRACE(bad);
        CGenericMaterialData stack;
        FillStack(stack, 1);
        stack.m_layerCount = bad;
        Bytes b;
        AddStack(b, stack);
        // Eight layers of data follow, more than the largest bad count of 7 asks for. The end of
        // the data therefore cannot be the cause of the exception.
        for (int i = 0; i < 8; ++i) b.F32(1).F32(2).F32(3).I32(0).F32(1);
        CRendalMaterialData r = good;
        EXPECT_THROW(zk_test::Load(r, b.Get()), zk::ArchiveError);
        ExpectSame(r, good);
    }
}

TEST(RendalMaterial, ConvertsOnlyRowsBelowTheLayerCount) {
    CRendalMaterialData r = RendalSample(3);
    r.m_modulus[1] = -1.0f;  // still to be found
    const CRendalMaterialData en = r;
    r.ConvertUnits(1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(r.m_thickness[i], en.m_thickness[i] * kL);
        EXPECT_FLOAT_EQ(r.m_modulus[i], en.m_modulus[i] * kM);
        EXPECT_FLOAT_EQ(r.m_seedModulus[i], en.m_seedModulus[i] * kM);
        EXPECT_FLOAT_EQ(r.m_maxModulus[i], en.m_maxModulus[i] * kM);
        EXPECT_FLOAT_EQ(r.m_minModulus[i], en.m_minModulus[i] * kM);
        EXPECT_EQ(r.m_poisson[i], en.m_poisson[i]);
    }
    // The marker is scaled like any other modulus, so after conversion it no longer equals -1.
    // Code that looks for an unknown modulus has to test for a negative value, not for -1 exactly.
    EXPECT_FLOAT_EQ(r.m_modulus[1], -6.894757f);
    // Rows from the layer count up keep their numbers, so after a conversion they are still in the
    // old units. Raising the layer count later would expose such rows.
    for (int i = 3; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.m_thickness[i], en.m_thickness[i]);
        EXPECT_EQ(r.m_modulus[i], en.m_modulus[i]);
    }
    for (int i = 3; i < 5; ++i) {
        EXPECT_EQ(r.m_seedModulus[i], en.m_seedModulus[i]);
        EXPECT_EQ(r.m_maxModulus[i], en.m_maxModulus[i]);
        EXPECT_EQ(r.m_minModulus[i], en.m_minModulus[i]);
    }
    // The variation is a length and scales with the thickness factor: 1.25 in becomes 31.75 mm.
    EXPECT_FLOAT_EQ(r.m_thicknessVariation, 1.25f * kL);

    r.ConvertUnits(0);
    EXPECT_FLOAT_EQ(r.m_modulus[1], -1.0f);
    EXPECT_LT(r.m_modulus[1], 0.0f);
    EXPECT_FLOAT_EQ(r.m_thickness[2], en.m_thickness[2]);
    EXPECT_FLOAT_EQ(r.m_thicknessVariation, 1.25f);
}

// Expected English defaults for one layer count. Each vector needs exactly count entries, since
// the test indexes them up to count without a check.
struct RendalCase {
    int count;
    std::vector<std::string> names;
    std::vector<float> thickness, poisson, seed, maximum, minimum;
};

// The minimum is a tenth of the seed throughout. The maximum is ten times the seed only in the
// five-layer stack; with three or four layers it is a separate figure, such as 200000 against a
// seed of 23000. A roadbed thickness of 0 closes each stack.
const RendalCase kRendalDefaults[] = {
    {3,
     {"AC", "Base & Subbase", "Roadbed"},
     {13.5f, 11, 0},
     {0.35f, 0.4f, 0.45f},
     {390000, 23000, 5000},
     {4000000, 200000, 100000},
     {39000, 2300, 500}},
    {4,
     {"AC", "Base", "Subbase", "Roadbed"},
     {13.5f, 6, 18, 0},
     {0.35f, 0.4f, 0.4f, 0.45f},
     {390000, 23000, 13000, 5000},
     {4000000, 200000, 100000, 100000},
     {39000, 2300, 1300, 500}},
    {5,
     {"AC", "Rubblized Concrete", "Base", "Subbase", "Roadbed"},
     {13.5f, 6, 9, 6, 0},
     {0.35f, 0.4f, 0.4f, 0.4f, 0.45f},
     {390000, 23000, 13000, 23000, 5000},
     {3900000, 230000, 130000, 230000, 50000},
     {39000, 2300, 1300, 2300, 500}},
};

TEST(RendalMaterial, DefaultsForThreeToFiveLayers) {
    for (const RendalCase& c : kRendalDefaults) {
        SCOPED_TRACE(c.count);
        CRendalMaterialData r = RendalSample(c.count);
        r.SetDefaults(0);
        EXPECT_EQ(r.m_layerCount, c.count);
        EXPECT_EQ(r.m_improveAC, 1);
        EXPECT_EQ(r.m_thicknessVariation, 1.0f);
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(r.m_name[i], c.names[i]);
            EXPECT_EQ(r.m_thickness[i], c.thickness[i]);
            EXPECT_EQ(r.m_poisson[i], c.poisson[i]);
            EXPECT_EQ(r.m_modulus[i], -1.0f);
            EXPECT_EQ(r.m_seedModulus[i], c.seed[i]);
            EXPECT_EQ(r.m_maxModulus[i], c.maximum[i]);
            EXPECT_EQ(r.m_minModulus[i], c.minimum[i]);
        }
        for (int i = c.count; i < 7; ++i) EXPECT_EQ(r.m_name[i], "");

        // In SI: the English defaults converted, except that the base moduli
        // stay at the plain -1 marker.
        CRendalMaterialData si = RendalSample(c.count);
        si.SetDefaults(1);
        CRendalMaterialData converted = r;
        converted.ConvertUnits(1);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(si.m_modulus[i], -1.0f);
            // ConvertUnits has turned the marker into -6.894757, while SetDefaults(1) leaves -1.
            // Putting -1 back lets the full comparison below cover the remaining fields.
            converted.m_modulus[i] = -1.0f;
        }
        ExpectSame(si, converted);
        EXPECT_FLOAT_EQ(si.m_seedModulus[0], 390000.0f * kM);
        EXPECT_FLOAT_EQ(si.m_thickness[0], 13.5f * kL);
        EXPECT_FLOAT_EQ(si.m_thicknessVariation, kL);
    }
}

// ================================================================= Corvex

void ExpectSame(const CCorvexMaterialData& a, const CCorvexMaterialData& b) {
    ExpectSameStack(a, b);
    // Six entries per layer array against seven stack rows, and three asphalt sublayers that exist
    // once for the record and not per layer.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("layer " + std::to_string(i));
        EXPECT_EQ(a.m_materialType[i], b.m_materialType[i]);
        EXPECT_EQ(a.m_density[i], b.m_density[i]);
        EXPECT_EQ(a.m_ko[i], b.m_ko[i]);
        EXPECT_EQ(a.m_k1[i], b.m_k1[i]);
        EXPECT_EQ(a.m_k2[i], b.m_k2[i]);
        EXPECT_EQ(a.m_k3[i], b.m_k3[i]);
        EXPECT_EQ(a.m_k4[i], b.m_k4[i]);
        EXPECT_EQ(a.m_frictionAngle[i], b.m_frictionAngle[i]);
        EXPECT_EQ(a.m_cohesion[i], b.m_cohesion[i]);
        EXPECT_EQ(a.m_granularModel[i], b.m_granularModel[i]);
    }
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE("sublayer " + std::to_string(j));
        EXPECT_EQ(a.m_subThickness[j], b.m_subThickness[j]);
        EXPECT_EQ(a.m_subModulus[j], b.m_subModulus[j]);
        EXPECT_EQ(a.m_subDensity[j], b.m_subDensity[j]);
        EXPECT_EQ(a.m_subPoisson[j], b.m_subPoisson[j]);
        EXPECT_EQ(a.m_subKo[j], b.m_subKo[j]);
    }
}

// Layers of type 0, 1, 2 and 3 in that order, every value distinct.
CCorvexMaterialData CorvexSample(int count = 4) {
    CCorvexMaterialData r;
    FillStack(r, count);
    for (int i = 0; i < 6; ++i) {
        // Types repeat after four layers, so layers 4 and 5 are linear and granular again. Layer 0
        // is linear in every sample, which means ConvertUnits will rebuild it from the sublayers
        // unless a test changes its type.
        r.m_materialType[i] = i % 4;
        r.m_density[i] = 100.0f + i;
        r.m_ko[i] = 0.5f + 0.1f * i;
        r.m_k1[i] = 1000.0f + i;
        r.m_k2[i] = 0.5f + i;
        r.m_k3[i] = 300.0f + i;
        r.m_k4[i] = 400.0f + i;
        r.m_frictionAngle[i] = 30.0f + i;
        r.m_cohesion[i] = 5.0f + i;
        r.m_granularModel[i] = i % 2;
    }
    // The sublayer thicknesses are 1, 2 and 3 in. Unequal weights make a thickness-weighted mean
    // differ from a plain average.
    for (int j = 0; j < 3; ++j) {
        r.m_subThickness[j] = 1.0f + j;
        r.m_subModulus[j] = 300000.0f + 1000.0f * j;
        r.m_subDensity[j] = 140.0f + j;
        r.m_subPoisson[j] = 0.3f + 0.01f * j;
        r.m_subKo[j] = 1.5f - 0.1f * j;
    }
    return r;
}

TEST(CorvexMaterial, SerialFormOfEachLayerTypeThenSublayersOnce) {
    CCorvexMaterialData r;
    FillStack(r, 4);
    const int types[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        r.m_materialType[i] = types[i];
        r.m_density[i] = 100.0f + i;
        r.m_ko[i] = 0.5f + i;
        r.m_cohesion[i] = 5.0f + i;
        r.m_frictionAngle[i] = 30.0f + i;
        r.m_k1[i] = 1000.0f + i;
        r.m_k2[i] = 0.5f + i;
        r.m_k3[i] = 300.0f + i;
        r.m_k4[i] = 400.0f + i;
    }
    // Set to 1 for the granular layer because a 0 could not be told from a field that was never
    // written.
    r.m_granularModel[1] = 1;
    const float sub[3][5] = {
        {1, 300000, 140, 0.3f, 1.5f}, {2, 301000, 141, 0.31f, 1.4f}, {3, 302000, 142, 0.32f, 1.3f}};
    for (int j = 0; j < 3; ++j) {
        r.m_subThickness[j] = sub[j][0];
        r.m_subModulus[j] = sub[j][1];
        r.m_subDensity[j] = sub[j][2];
        r.m_subPoisson[j] = sub[j][3];
        r.m_subKo[j] = sub[j][4];
    }
    Bytes b;
    AddStack(b, r);
    // Layer 0, linear: type, density, Ko.
    b.I32(0).F32(100).F32(0.5f);
    // Layer 1, granular: type, cohesion, friction, density, Ko, K1, K2, model.
    b.I32(1).F32(6).F32(31).F32(101).F32(1.5f).F32(1001).F32(1.5f).I32(1);
    // Layer 2, cohesive: type, cohesion, friction, density, Ko, K1 to K4.
    b.I32(2).F32(7).F32(32).F32(102).F32(2.5f).F32(1002).F32(2.5f).F32(302).F32(402);
    // Layer 3, an unknown type: the type alone.
    b.I32(3);
    // The three sublayers: thickness, modulus, density, Poisson, Ko.
    b.F32(1).F32(300000).F32(140).F32(0.3f).F32(1.5f);
    b.F32(2).F32(301000).F32(141).F32(0.31f).F32(1.4f);
    b.F32(3).F32(302000).F32(142).F32(0.32f).F32(1.3f);
    EXPECT_EQ(zk_test::Store(r), b.Get());

    // Loading fills exactly the fields that were written.
    CCorvexMaterialData back;
    EXPECT_EQ(zk_test::Load(back, b.Get()), 0u);
    // An unknown type is not an error: it is stored and loaded as it stands, with no values after
    // it. The length of a layer's block depends on its type, so reader and writer must agree on it
    // or all later layers shift.
    EXPECT_EQ(back.m_materialType[3], 3);
    EXPECT_EQ(back.m_density[3], 0.0f);   // type 3 carries no density
    EXPECT_EQ(back.m_k3[1], 0.0f);        // granular layers carry no K3
    EXPECT_EQ(back.m_cohesion[0], 0.0f);  // linear layers no cohesion
    EXPECT_EQ(back.m_k4[2], 402.0f);
    EXPECT_EQ(back.m_granularModel[1], 1);
    EXPECT_EQ(back.m_subKo[2], 1.3f);
    EXPECT_EQ(back.m_materialType[4], 0);  // beyond the count: not in the file
}

TEST(CorvexMaterial, ReloadEqualsCopy) {
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        CCorvexMaterialData src = CorvexSample(n);
        // Only the values each type carries survive a file: give the other
        // fields the values a fresh record holds.
        for (int i = 0; i < 6; ++i) {
            // The type is read before it may be cleared below, so the later conditions still see
            // the original one. For n = 4, layer 1 keeps everything except K3 and K4, layer 2
            // everything except the granular model, and layer 3 only its type.
            const int t = src.m_materialType[i];
            if (i >= n || t == 3) {
                src.m_density[i] = src.m_ko[i] = 0;
                if (i >= n) src.m_materialType[i] = 0;
            }
            if (i >= n || t == 0 || t == 3) src.m_cohesion[i] = src.m_frictionAngle[i] = 0;
            if (i >= n || t == 0 || t == 3) src.m_k1[i] = src.m_k2[i] = 0;
            if (i >= n || t != 2) src.m_k3[i] = src.m_k4[i] = 0;
            if (i >= n || t != 1) src.m_granularModel[i] = 0;
        }
        CCorvexMaterialData copy;
        copy = src;
        // A fresh record is the target so that whatever the file does not carry stays at zero,
        // matching the fields cleared above.
        CCorvexMaterialData loaded;
        EXPECT_EQ(zk_test::Load(loaded, zk_test::Store(src)), 0u);
        ExpectSame(loaded, copy);
    }
}

TEST(CorvexMaterial, DamagedLayerCountIsRefusedBeforeThePerLayerArrays) {
    const CCorvexMaterialData good = CorvexSample(2);
    for (int bad : {7, 0, -1, 65536}) {
        SCOPED_TRACE(bad);
        CGenericMaterialData stack;
        FillStack(stack, 1);
        stack.m_layerCount = bad;
        Bytes b;
        AddStack(b, stack);
        // Type 3 takes a single integer, so ten of them cover even a count of 7, and the 15 floats
        // after them fill the three sublayers. A reader without a count check would not run short
        // at 7.
        for (int i = 0; i < 10; ++i) b.I32(3);
        for (int i = 0; i < 15; ++i) b.F32(1);
        CCorvexMaterialData r = good;
        EXPECT_THROW(zk_test::Load(r, b.Get()), zk::ArchiveError);
        ExpectSame(r, good);
    }
    // A file cut inside the sublayers: refused, nothing kept.
    CCorvexMaterialData src = CorvexSample(3);
    const auto full = zk_test::Store(src);
    CCorvexMaterialData r = good;
    // Four bytes are the last float, the Ko of the third sublayer. Everything before it reads
    // correctly, so the unchanged record shows that partial results are not kept.
    EXPECT_THROW(zk_test::Load(r, std::vector<std::uint8_t>(full.begin(), full.end() - 4)), zk::ArchiveError);
    ExpectSame(r, good);
}

TEST(CorvexMaterial, CombineOnTheAsphaltSublayers) {
    CCorvexMaterialData r;
    r.m_layerCount = 3;
    const float th[3] = {1.5f, 2.0f, 0.0f}, mod[3] = {390000, 390000, 270000};
    for (int j = 0; j < 3; ++j) {
        r.m_subThickness[j] = th[j];
        r.m_subModulus[j] = mod[j];
    }
    // CombineModulus alone also refreshes the layer thickness: 1.5 + 2.0 + 0 = 3.5 in. The modulus
    // is the thickness-weighted mean, (1.5 x 390000 + 2 x 390000) / 3.5 = 390000.
    r.CombineModulus();
    EXPECT_EQ(r.m_thickness[0], 3.5f);
    EXPECT_EQ(r.m_modulus[0], 390000.0f);  // the 0-in base course weighs nothing

    // A hand-worked mean: (1 x 100 + 3 x 200 + 4 x 50) / 8 = 112.5 for the
    // density, (1 x 0.2 + 3 x 0.4 + 4 x 0.3) / 8 = 0.325 for Poisson,
    // (1 x 1 + 3 x 2 + 4 x 0.5) / 8 = 1.125 for Ko.
    const float t2[3] = {1, 3, 4}, d2[3] = {100, 200, 50}, p2[3] = {0.2f, 0.4f, 0.3f}, k2[3] = {1, 2, 0.5f};
    for (int j = 0; j < 3; ++j) {
        r.m_subThickness[j] = t2[j];
        r.m_subDensity[j] = d2[j];
        r.m_subPoisson[j] = p2[j];
        r.m_subKo[j] = k2[j];
    }
    r.CombineDensity();
    r.CombinePoisson();
    r.CombineKo();
    EXPECT_EQ(r.m_thickness[0], 8.0f);
    EXPECT_FLOAT_EQ(r.m_density[0], 112.5f);
    EXPECT_FLOAT_EQ(r.m_poisson[0], 0.325f);
    EXPECT_FLOAT_EQ(r.m_ko[0], 1.125f);

    // Layer 1 granular: nothing changes.
    CCorvexMaterialData g = r;
    // Combining applies only when layer 1 is linear. Otherwise the thickness here would become 100
    // + 3 + 4 = 107, and the modulus would follow the changed sublayers.
    g.m_materialType[0] = CCorvexMaterialData::kGranular;
    g.m_subModulus[0] = 1.0f;
    g.m_subThickness[0] = 100.0f;
    g.CombineThickness();
    g.CombineModulus();
    g.CombineKo();
    EXPECT_EQ(g.m_thickness[0], 8.0f);
    EXPECT_EQ(g.m_modulus[0], r.m_modulus[0]);
    EXPECT_EQ(g.m_ko[0], r.m_ko[0]);
}

TEST(CorvexMaterial, CombineWithoutSublayerThicknessKeepsTheCombinedValues) {
    CCorvexMaterialData r;
    r.m_modulus[0] = 250000;
    r.m_density[0] = 145;
    r.m_poisson[0] = 0.35f;
    r.m_ko[0] = 1.2f;
    r.m_subModulus[0] = 999;  // would matter if the division ran
    // The other two sublayers are zero, so the first one is the whole total. A total of zero or
    // less skips the division and keeps the combined values, but the thickness takes the total all
    // the same, even -2.
    for (float total : {0.0f, -2.0f}) {
        SCOPED_TRACE(total);
        r.m_subThickness[0] = total;
        r.CombineModulus();
        r.CombineDensity();
        r.CombinePoisson();
        r.CombineKo();
        EXPECT_EQ(r.m_thickness[0], total);
        EXPECT_EQ(r.m_modulus[0], 250000.0f);
        EXPECT_EQ(r.m_density[0], 145.0f);
        EXPECT_EQ(r.m_poisson[0], 0.35f);
        EXPECT_EQ(r.m_ko[0], 1.2f);
    }
    // The case that used to leave NaN behind: a reset record switched to SI.
    CCorvexMaterialData fresh;
    // Converting recombines a linear layer 1, and an empty record has a sublayer total of 0, so an
    // unguarded mean would be 0 / 0.
    fresh.ConvertUnits(1);
    fresh.ConvertUnits(0);
    EXPECT_FALSE(std::isnan(fresh.m_modulus[0]));
    EXPECT_FALSE(std::isnan(fresh.m_density[0]));
    EXPECT_FALSE(std::isnan(fresh.m_poisson[0]));
    EXPECT_EQ(fresh.m_modulus[0], 0.0f);
}

TEST(CorvexMaterial, ConvertUnitsWithTheStoredDensityFactor) {
    CCorvexMaterialData r = CorvexSample(3);
    // As a linear layer, row 0 would be overwritten with the sublayer total of 6 in and the
    // sublayer means, and the plain scaling checked below would fail for it.
    r.m_materialType[0] = CCorvexMaterialData::kGranular;  // keep row 0 as set
    const CCorvexMaterialData en = r;
    r.ConvertUnits(1);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(r.m_thickness[i], en.m_thickness[i] * kL);
        EXPECT_FLOAT_EQ(r.m_modulus[i], en.m_modulus[i] * kM);
    }
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Densities, both per layer and per sublayer, use this one factor, and cohesion has a
        // factor of its own. Ko, the friction angle and Poisson's ratio are carried over unscaled.
        EXPECT_FLOAT_EQ(r.m_density[i], en.m_density[i] * 27698.69f);
        EXPECT_FLOAT_EQ(r.m_k1[i], en.m_k1[i] * kM);
        EXPECT_FLOAT_EQ(r.m_k2[i], en.m_k2[i] * kM);
        EXPECT_FLOAT_EQ(r.m_k3[i], en.m_k3[i] * kM);
        EXPECT_FLOAT_EQ(r.m_k4[i], en.m_k4[i] * kM);
        EXPECT_FLOAT_EQ(r.m_cohesion[i], en.m_cohesion[i] * 0.04788026f);
        EXPECT_EQ(r.m_ko[i], en.m_ko[i]);
        EXPECT_EQ(r.m_frictionAngle[i], en.m_frictionAngle[i]);
    }
    for (int j = 0; j < 3; ++j) {
        EXPECT_FLOAT_EQ(r.m_subThickness[j], en.m_subThickness[j] * kL);
        EXPECT_FLOAT_EQ(r.m_subModulus[j], en.m_subModulus[j] * kM);
        EXPECT_FLOAT_EQ(r.m_subDensity[j], en.m_subDensity[j] * 27698.69f);
        EXPECT_EQ(r.m_subPoisson[j], en.m_subPoisson[j]);
        EXPECT_EQ(r.m_subKo[j], en.m_subKo[j]);
    }
    // 150 lb/cu.ft is stored as 4154803.5 in SI files.
    CCorvexMaterialData d;
    d.m_materialType[0] = CCorvexMaterialData::kGranular;
    d.m_density[2] = 150;
    d.ConvertUnits(1);
    EXPECT_NEAR(d.m_density[2], 4154803.5, 1.0);

    r.ConvertUnits(0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(r.m_density[i], en.m_density[i]);
        EXPECT_FLOAT_EQ(r.m_cohesion[i], en.m_cohesion[i]);
        EXPECT_FLOAT_EQ(r.m_k1[i], en.m_k1[i]);
    }
}

TEST(CorvexMaterial, ConvertUnitsRecombinesALinearLayerOne) {
    CCorvexMaterialData r = CorvexSample(3);  // layer 1 linear
    // These values do not match the sublayers. If ConvertUnits merely scaled them, the modulus
    // would come out at 6.894757 instead of about 2077620 kPa.
    r.m_modulus[0] = 1.0f;                    // stale combined values
    r.m_density[0] = 1.0f;
    r.m_poisson[0] = 0.0f;
    r.ConvertUnits(1);
    // (1 x 300000 + 2 x 301000 + 3 x 302000) / 6 = 301333.33 psi, in kPa.
    EXPECT_FLOAT_EQ(r.m_thickness[0], 6.0f * kL);
    EXPECT_NEAR(r.m_modulus[0], 301333.33 * 6.894757, 2.0);
    // (140 + 2 x 141 + 3 x 142) / 6 = 141.333 lb/cu.ft, scaled.
    EXPECT_NEAR(r.m_density[0], 141.33333 * 27698.69, 2.0);
    EXPECT_FLOAT_EQ(r.m_poisson[0], (0.3f + 2 * 0.31f + 3 * 0.32f) / 6);
}

struct CorvexCase {
    int count;
    std::vector<float> thickness, density, ko;
};

// From two layers up, the last one takes what is left of 60 in: with four layers, 60 - 3.5 - 6 -
// 18 = 32.5. With a single layer that is row 0 itself, which gets 60 instead of the 3.5 in of its
// sublayers.
const CorvexCase kCorvexDefaults[] = {
    {1, {60}, {150}, {1.5f}},
    {2, {3.5f, 56.5f}, {150, 130}, {1.5f, 1.0f}},
    {3, {3.5f, 6, 50.5f}, {150, 130, 130}, {1.5f, 1.0f, 0.75f}},
    {4, {3.5f, 6, 18, 32.5f}, {150, 130, 130, 120}, {1.5f, 1.0f, 0.75f, 0.6f}},
    {5, {3.5f, 6, 9, 6, 35.5f}, {150, 130, 130, 130, 120}, {1.5f, 1.0f, 0.75f, 1.0f, 0.6f}},
    {6, {3.5f, 6, 9, 6, 6, 29.5f}, {150, 130, 130, 130, 130, 120}, {1.5f, 1.0f, 0.75f, 0.4f, 1.0f, 0.6f}},
};

TEST(CorvexMaterial, DefaultsForOneToSixLayers) {
    for (const CorvexCase& c : kCorvexDefaults) {
        SCOPED_TRACE(c.count);
        CCorvexMaterialData r = CorvexSample(c.count);
        r.SetDefaults(0);
        EXPECT_EQ(r.m_layerCount, c.count);
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(r.m_materialType[i], 0);
            EXPECT_FLOAT_EQ(r.m_thickness[i], c.thickness[i]);
            EXPECT_FLOAT_EQ(r.m_density[i], c.density[i]);
            EXPECT_FLOAT_EQ(r.m_ko[i], c.ko[i]);
        }
        // Layer 1 from the sublayers: 390000 psi, Poisson 0.3 (the generic
        // stack's row-0 values would be the same modulus and ratio).
        EXPECT_FLOAT_EQ(r.m_modulus[0], 390000.0f);
        EXPECT_FLOAT_EQ(r.m_poisson[0], 0.3f);
        // The third sublayer has no thickness, so its 270000 psi and zero density carry no weight:
        // (1.5 x 150 + 2 x 150) / 3.5 is still 150 for the layer.
        const float th[3] = {1.5f, 2.0f, 0}, mod[3] = {390000, 390000, 270000}, den[3] = {150, 150, 0};
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(r.m_subThickness[j], th[j]);
            EXPECT_EQ(r.m_subModulus[j], mod[j]);
            EXPECT_EQ(r.m_subDensity[j], den[j]);
            EXPECT_EQ(r.m_subPoisson[j], 0.3f);
            EXPECT_EQ(r.m_subKo[j], 1.5f);
        }
        // Names and moduli below layer 1 come from the generic stack.
        CGenericMaterialData generic;
        generic.m_layerCount = c.count;
        generic.SetDefaults(0);
        for (int i = 1; i < c.count; ++i) {
            EXPECT_EQ(r.m_name[i], generic.m_name[i]);
            EXPECT_EQ(r.m_modulus[i], generic.m_modulus[i]);
            EXPECT_EQ(r.m_poisson[i], generic.m_poisson[i]);
        }

        CCorvexMaterialData si = CorvexSample(c.count);
        si.SetDefaults(1);
        CCorvexMaterialData converted = r;
        converted.ConvertUnits(1);
        ExpectSame(si, converted);
        EXPECT_FLOAT_EQ(si.m_subThickness[0], 1.5f * kL);
    }
}

TEST(CorvexMaterial, DefaultsWithNoLayerNeverIndexRowMinusOne) {
    CCorvexMaterialData r = CorvexSample(0);
    r.SetDefaults(0);
    EXPECT_EQ(r.m_layerCount, 0);
    // The thickness that fills up to 60 in goes to row count - 1, which does not exist for a count
    // of 0, so that step has to be skipped. Row 0 keeps the sublayer sum 1.5 + 2.0.
    EXPECT_EQ(r.m_thickness[0], 3.5f);  // the combined layer, no 60-in close
    for (int i = 1; i < 7; ++i) EXPECT_EQ(r.m_thickness[i], 0.0f);
    for (int i = 1; i < 6; ++i) EXPECT_EQ(r.m_density[i], 0.0f);
}

// ================================================================= Doriviz

void ExpectSame(const CDorivizMaterialData& a, const CDorivizMaterialData& b) {
    ExpectSameStack(a, b);
    EXPECT_EQ(a.m_designEsal, b.m_designEsal);
    EXPECT_EQ(a.m_viscosity, b.m_viscosity);
    EXPECT_EQ(a.m_airTemperature, b.m_airTemperature);
    EXPECT_EQ(a.m_tirePressure, b.m_tirePressure);
    EXPECT_EQ(a.m_wheelLoad, b.m_wheelLoad);
    EXPECT_EQ(a.m_fatigueDamage, b.m_fatigueDamage);
    EXPECT_EQ(a.m_rutDepth, b.m_rutDepth);
}

CDorivizMaterialData DorivizSample(int count) {
    CDorivizMaterialData r;
    FillStack(r, count);
    // None of the seven inputs equals its default (a wheel load of 9500 against 9000, for
    // instance), so a default that is not applied is noticed.
    r.m_designEsal = 1.5e6f;
    r.m_viscosity = 250;
    r.m_airTemperature = 60;
    r.m_tirePressure = 100;
    r.m_wheelLoad = 9500;
    r.m_fatigueDamage = 45;
    r.m_rutDepth = 0.5f;
    return r;
}

TEST(DorivizMaterial, SerialFormPutsWheelLoadBeforeTirePressure) {
    CDorivizMaterialData r = DorivizSample(4);
    Bytes b;
    AddStack(b, r);
    // After the stack come design ESAL, viscosity, air temperature, wheel load, tire pressure,
    // fatigue damage and rut depth. Reading the two load fields in the wrong order would give a
    // wheel load of 100.
    b.F32(1.5e6f).F32(250).F32(60).F32(9500).F32(100).F32(45).F32(0.5f);
    EXPECT_EQ(zk_test::Store(r), b.Get());

    CDorivizMaterialData back;
    EXPECT_EQ(zk_test::Load(back, b.Get()), 0u);
    EXPECT_EQ(back.m_wheelLoad, 9500.0f);
    EXPECT_EQ(back.m_tirePressure, 100.0f);
    CDorivizMaterialData copy;
    copy = r;
    ExpectSame(back, copy);
}

TEST(DorivizMaterial, DamagedLayerCountIsRefused) {
    const CDorivizMaterialData good = DorivizSample(4);
    for (int bad : {7, 0, -5}) {
        SCOPED_TRACE(bad);
        CDorivizMaterialData src = DorivizSample(4);
        src.m_layerCount = bad;
        Bytes b;
        AddStack(b, src);
        // The length of this record does not depend on the count, so seven floats complete it
        // whatever the count says. Only a check of the count can refuse these bytes.
        for (int i = 0; i < 7; ++i) b.F32(1);
        CDorivizMaterialData r = good;
        EXPECT_THROW(zk_test::Load(r, b.Get()), zk::ArchiveError);
        ExpectSame(r, good);
    }
}

TEST(DorivizMaterial, UnitConversion) {
    CDorivizMaterialData r = DorivizSample(3);
    r.m_airTemperature = 45;
    const CDorivizMaterialData en = r;
    r.ConvertUnits(1);
    // Temperature is the one value here with an offset as well as a factor. Zero is therefore not
    // preserved, and the 32 must come off before scaling one way and go on after scaling the other
    // way.
    EXPECT_NEAR(r.m_airTemperature, 7.2222, 1e-4);  // (45 - 32) x 5 / 9
    EXPECT_FLOAT_EQ(r.m_tirePressure, 100 * kM);
    EXPECT_FLOAT_EQ(r.m_wheelLoad, 9500 * 4.448222f);
    EXPECT_FLOAT_EQ(r.m_rutDepth, 0.5f * kL);
    EXPECT_EQ(r.m_designEsal, en.m_designEsal);
    EXPECT_EQ(r.m_viscosity, en.m_viscosity);
    EXPECT_EQ(r.m_fatigueDamage, en.m_fatigueDamage);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(r.m_thickness[i], en.m_thickness[i] * kL);
        EXPECT_FLOAT_EQ(r.m_modulus[i], en.m_modulus[i] * kM);
    }
    r.ConvertUnits(0);
    EXPECT_FLOAT_EQ(r.m_airTemperature, 45.0f);
    EXPECT_FLOAT_EQ(r.m_tirePressure, 100.0f);
    EXPECT_FLOAT_EQ(r.m_wheelLoad, 9500.0f);
    EXPECT_FLOAT_EQ(r.m_rutDepth, 0.5f);
    // 0 C is 32 F; -40 is the same on both scales.
    CDorivizMaterialData t;
    t.m_airTemperature = 0;
    // The record was never converted to SI, yet its 0 is taken as Celsius. ConvertUnits assumes
    // the values are in the opposite system and does not check, so calling it twice with the same
    // argument would convert twice.
    t.ConvertUnits(0);
    EXPECT_FLOAT_EQ(t.m_airTemperature, 32.0f);
    t.m_airTemperature = -40;
    t.ConvertUnits(1);
    EXPECT_FLOAT_EQ(t.m_airTemperature, -40.0f);
}

// Row 0 of the record is the overlay, so the expected layers start at row 1 and entry k belongs to
// row k + 1. The count leaves the overlay out: five layers occupy rows 0 to 5.
struct DorivizCase {
    int count;
    std::vector<std::string> names;  // rows 1 up
    std::vector<float> thickness;    // rows 1 up, all but the last
    std::vector<float> modulus, poisson;
};

const DorivizCase kDorivizDefaults[] = {
    {3, {"AC", "Base & Subbase", "Roadbed"}, {13.5f, 11}, {390000, 23000, 13000}, {0.35f, 0.4f, 0.45f}},
    {4, {"AC", "Base", "Subbase", "Roadbed"}, {13.5f, 6, 18}, {390000, 23000, 13000, 5000}, {0.35f, 0.4f, 0.4f, 0.45f}},
    {5,
     {"AC", "Rubblized Concrete", "Base", "Subbase", "Roadbed"},
     {13.5f, 6, 9, 6},
     {390000, 23000, 13000, 23000, 5000},
     {0.35f, 0.4f, 0.4f, 0.4f, 0.45f}},
};

// These English values are the same for every layer count, and a new record has them too. The
// overlay row is included because it is set even when the count has no default stack.
void ExpectDorivizInputs(const CDorivizMaterialData& r) {
    EXPECT_EQ(r.m_designEsal, 0.0f);
    EXPECT_EQ(r.m_viscosity, 120.0f);
    EXPECT_EQ(r.m_airTemperature, 45.0f);
    EXPECT_EQ(r.m_tirePressure, 85.0f);
    EXPECT_EQ(r.m_wheelLoad, 9000.0f);
    EXPECT_EQ(r.m_fatigueDamage, 70.0f);
    EXPECT_EQ(r.m_rutDepth, 0.4f);
    EXPECT_EQ(r.m_name[0], "Doriviz AC");
    EXPECT_EQ(r.m_thickness[0], 0.5f);
    EXPECT_EQ(r.m_modulus[0], 390000.0f);
    EXPECT_EQ(r.m_poisson[0], 0.35f);
}

TEST(DorivizMaterial, DefaultsForThreeToFivePavementLayers) {
    for (const DorivizCase& c : kDorivizDefaults) {
        SCOPED_TRACE(c.count);
        // Kept as a reference, because SetDefaults leaves part of this record as it was; those
        // rows must be compared with their earlier values, not with zero.
        const CDorivizMaterialData before = DorivizSample(c.count);
        CDorivizMaterialData r = before;
        r.SetDefaults(0);
        ExpectDorivizInputs(r);
        for (int k = 0; k < c.count; ++k) {
            SCOPED_TRACE(k + 1);
            EXPECT_EQ(r.m_name[k + 1], c.names[k]);
            EXPECT_EQ(r.m_modulus[k + 1], c.modulus[k]);
            EXPECT_EQ(r.m_poisson[k + 1], c.poisson[k]);
            // The expected thickness vector is one entry shorter than the others, so the last
            // layer must be left out here to avoid reading past its end.
            if (k < c.count - 1) {
                EXPECT_EQ(r.m_thickness[k + 1], c.thickness[k]);
            }
        }
        // The roadbed's thickness and the rows below it are not set.
        EXPECT_EQ(r.m_thickness[c.count], before.m_thickness[c.count]);
        for (int i = c.count + 1; i < 7; ++i) {
            EXPECT_EQ(r.m_name[i], before.m_name[i]);
            EXPECT_EQ(r.m_modulus[i], before.m_modulus[i]);
        }

        // Starts from the same sample, since rows that get no default are still converted. With
        // three layers, the roadbed keeps its 5 in and SetDefaults(1) has to turn that into 127
        // mm.
        CDorivizMaterialData si = before;
        si.SetDefaults(1);
        CDorivizMaterialData converted = r;
        converted.ConvertUnits(1);
        ExpectSame(si, converted);
    }
}

TEST(DorivizMaterial, OtherCountsGetTheInputsAndTheOverlayRowOnly) {
    // No default stack exists for these counts, so names and thicknesses from row 1 down stay as
    // they were instead of being cleared.
    for (int n : {1, 2, 6}) {
        SCOPED_TRACE(n);
        const CDorivizMaterialData before = DorivizSample(n);
        CDorivizMaterialData r = before;
        r.SetDefaults(0);
        ExpectDorivizInputs(r);
        for (int i = 1; i < 7; ++i) {
            EXPECT_EQ(r.m_name[i], before.m_name[i]);
            EXPECT_EQ(r.m_thickness[i], before.m_thickness[i]);
        }
    }
    // A new record is the one-layer defaults.
    CDorivizMaterialData fresh;
    EXPECT_EQ(fresh.m_layerCount, 1);
    ExpectDorivizInputs(fresh);
    EXPECT_EQ(fresh.m_name[1], "");
}

}  // namespace
