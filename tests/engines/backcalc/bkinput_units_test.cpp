// Units of the backcalculation core: the label table, the per-value output
// conversions and the in-place conversion of a whole run, checked against
// the factors written out here (1 in = 25.4 mm, 1 psi = 6.894757 kPa,
// 1 lb = 4.448222 N, C = (F - 32) x 5/9).

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engines/backcalc/bkinput.h"
#include "engines/backcalc/bkunits.h"
#include "platform/ftnio.h"
#include "tests/engines/backcalc/bkinput_files.h"

namespace zk::rendal {
namespace {

using testfiles::Build;
using testfiles::InputValues;

// setunits must run before any lookup, because it fills both the labels and the factors. The
// labels are compared whole, trailing blanks included, so a label padded to another width fails
// even if its text is right.
TEST(BkUnits, LabelTableBytes) {
    BkUnits u;
    setunits(u);
    struct Row {
        BkQuantity q;
        const char* english;
        const char* si;
    };
    // The temperature labels are split into two literals because a hex escape takes in all the hex
    // digits that follow it. F and C are hex digits, so "\xF8F" in one piece would be read as a
    // single, too large character code.
    const Row rows[] = {
        {BkQuantity::Length, "inches ", "mm     "},
        {BkQuantity::Modulus, "psi    ", "kPa    "},
        {BkQuantity::Deflection, "mils   ", "microns"},
        {BkQuantity::Load, "lbs    ", "Newtons"},
        {BkQuantity::Temperature,
         "\xF8"
         "F     ",
         "\xF8"
         "C     "},
        {BkQuantity::LargeModulus, "ksi    ", "MPa    "},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(u.Label(r.q, 1), r.english);
        EXPECT_EQ(u.Label(r.q, 2), r.si);
        EXPECT_EQ(u.Label(r.q, 1).size(), 7u);
        EXPECT_EQ(u.Label(r.q, 2).size(), 7u);
    }
    // Plain char may be signed, and 0xF8 would then be negative and turn into a huge number when
    // compared with an unsigned value. The cast keeps it at 248.
    EXPECT_EQ(static_cast<unsigned char>(u.Label(BkQuantity::Temperature, 2)[0]), 0xF8u);
    // Exact comparison is right here, since the table should hold these constants with no
    // arithmetic done on them. Temperature is not checked because its conversion also has an
    // offset of 32, which one factor cannot express.
    EXPECT_EQ(u.factor[static_cast<int>(BkQuantity::Length)], 25.4);
    EXPECT_EQ(u.factor[static_cast<int>(BkQuantity::Modulus)], 6.894757);
    // Deflection shares the length factor: a mil is 0.001 inch and a micron 0.001 mm, so the
    // thousandths cancel.
    EXPECT_EQ(u.factor[static_cast<int>(BkQuantity::Deflection)], 25.4);
    EXPECT_EQ(u.factor[static_cast<int>(BkQuantity::Load)], 4.448222);
    EXPECT_EQ(u.factor[static_cast<int>(BkQuantity::LargeModulus)], 6.894757);
}

TEST(BkUnits, OutputConversionsOfOneValue) {
    // English runs print values as they are.
    for (double v : {0.0, -3.5, 12.25, 1e6}) {
        // With code 1 the value must come back bit for bit, so these checks use EXPECT_EQ and
        // allow no rounding.
        EXPECT_EQ(cvlen(1, v), v);
        EXPECT_EQ(cvmod(1, v), v);
        EXPECT_EQ(cvdefl(1, v), v);
        EXPECT_EQ(cvload(1, v), v);
        EXPECT_EQ(cvtemp(1, v), v);
    }
    EXPECT_DOUBLE_EQ(cvlen(2, 12.0), 304.8);
    EXPECT_DOUBLE_EQ(cvmod(2, 500000.0), 3447378.5);
    EXPECT_DOUBLE_EQ(cvdefl(2, 12.5), 317.5);
    EXPECT_DOUBLE_EQ(cvload(2, 9000.0), 40033.998);
    // The offset has to come off before scaling: (212 - 32) x 5/9 = 100. Scaling first would give
    // about 85.8.
    EXPECT_DOUBLE_EQ(cvtemp(2, 212.0), 100.0);
    EXPECT_DOUBLE_EQ(cvtemp(2, 32.0), 0.0);
    // At -40 both scales read the same: (-40 - 32) x 5/9 = -40. This also covers a negative input.
    EXPECT_DOUBLE_EQ(cvtemp(2, -40.0), -40.0);
    EXPECT_DOUBLE_EQ(cvtemp(2, 77.0), 25.0);
}

// A run with a distinct value in every slot that convunits touches, and
// one slot (the stiff Poisson's ratio) it must leave alone.
void Fill(BkRunData& r) {
    BkRun& in = r.in;
    in.plateRadius = 5.9;
    in.stiffDepth = 240;
    in.stiffModulus = 1e6;
    in.stiffPoisson = 0.35;
    in.targetLoad = 9000;
    // All the layer slots are filled, not just those of a real pavement, and the layer count is
    // never set. The conversion therefore cannot depend on that count and still pass.
    for (int i = 0; i < kMaxLayers; ++i) {
        in.thickness[i] = 1.0 + i;
        in.seedModulus[i] = 1e5 * (i + 1);
        in.minModulus[i] = 1e4 * (i + 1);
        in.maxModulus[i] = 1e6 * (i + 1);
        r.work.moduli[i] = 2e5 + i;
    }
    for (int j = 0; j < kMaxSensors; ++j) {
        in.offset[j] = 6.0 * j;
        in.weight[j] = 1.0;
        // The working basin is in inches, while the deflections of the data sets below are in
        // mils. Both scale by 25.4, to mm and to microns.
        r.work.basin[j] = 0.001 * (j + 1);
    }
    for (int p = 0; p < kMaxDataSets; ++p) {
        in.data[p].load = 9000 + p;
        // The remainder keeps the temperatures between 50 and 109 F however large p gets.
        in.data[p].temperature = 50 + p % 60;
        in.data[p].time = 0.5;
        for (int j = 0; j < kMaxSensors; ++j) in.data[p].deflection[j] = 10.0 + j + p;
        for (int i = 0; i < kMaxLayers; ++i) r.work.resultModuli[p][i] = 1000.0 * (p + i + 1);
        r.work.resultDepth[p] = 100.0 + p;
    }
    r.work.load = 8800;
    r.work.temperature = 95;
}

TEST(BkUnits, ConvertsEverySlotToSIAndBack) {
    auto eng = std::make_unique<BkRunData>();
    Fill(*eng);
    // The run is a copy, so eng keeps the English values for the round trip and for the last case.
    auto run = std::make_unique<BkRunData>(*eng);
    // The unit code names the system to convert to, so it has to be set before the call.
    run->in.units = 2;
    convunits(*run);
    const BkRun& in = run->in;
    const BkWorking& w = run->work;
    EXPECT_DOUBLE_EQ(in.plateRadius, 5.9 * 25.4);
    EXPECT_DOUBLE_EQ(in.stiffDepth, 240 * 25.4);
    EXPECT_DOUBLE_EQ(in.stiffModulus, 1e6 * 6.894757);
    EXPECT_EQ(in.stiffPoisson, 0.35);
    EXPECT_DOUBLE_EQ(in.targetLoad, 9000 * 4.448222);
    for (int i = 0; i < kMaxLayers; ++i) {
        EXPECT_DOUBLE_EQ(in.thickness[i], (1.0 + i) * 25.4);
        EXPECT_DOUBLE_EQ(in.seedModulus[i], 1e5 * (i + 1) * 6.894757);
        EXPECT_DOUBLE_EQ(in.minModulus[i], 1e4 * (i + 1) * 6.894757);
        EXPECT_DOUBLE_EQ(in.maxModulus[i], 1e6 * (i + 1) * 6.894757);
        EXPECT_DOUBLE_EQ(w.moduli[i], (2e5 + i) * 6.894757);
    }
    for (int j = 0; j < kMaxSensors; ++j) {
        EXPECT_DOUBLE_EQ(in.offset[j], 6.0 * j * 25.4);
        EXPECT_EQ(in.weight[j], 1.0);
        EXPECT_DOUBLE_EQ(w.basin[j], 0.001 * (j + 1) * 25.4);
    }
    EXPECT_DOUBLE_EQ(w.load, 8800 * 4.448222);
    EXPECT_DOUBLE_EQ(w.temperature, 35.0);  // 95 F
    for (int p : {0, 1, 250, 499}) {        // every position, used or not
        SCOPED_TRACE(p);
        EXPECT_DOUBLE_EQ(in.data[p].load, (9000 + p) * 4.448222);
        // For p = 250 the remainder is 10, so 60 F becomes 28 x 5/9 = 15.56 C.
        EXPECT_DOUBLE_EQ(in.data[p].temperature, (50 + p % 60 - 32) * 5.0 / 9.0);
        EXPECT_EQ(in.data[p].time, 0.5);
        // Fill stored 10 + j + p, which is 19 + p for the last sensor checked, j = 9.
        EXPECT_DOUBLE_EQ(in.data[p].deflection[9], (19.0 + p) * 25.4);
        EXPECT_DOUBLE_EQ(w.resultModuli[p][4], 1000.0 * (p + 5) * 6.894757);
        EXPECT_DOUBLE_EQ(w.resultDepth[p], (100.0 + p) * 25.4);
    }

    // Back to English, as the driver does after each location.
    run->in.units = 1;
    convunits(*run);
    // Converting there and back rounds more than once, so exact equality is too strict. The
    // tolerance is relative above 1 and a flat 1e-12 below it, and a NaN fails because its
    // comparison is false.
    auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::fmax(1.0, std::fabs(b)); };
    EXPECT_TRUE(near(run->in.plateRadius, 5.9));
    EXPECT_TRUE(near(run->work.temperature, 95.0));
    EXPECT_TRUE(near(run->in.stiffModulus, 1e6));
    // ASSERT stops at the first bad position, so one broken conversion does not print a failure
    // for each data set.
    for (int p = 0; p < kMaxDataSets; ++p) {
        ASSERT_TRUE(near(run->in.data[p].temperature, eng->in.data[p].temperature)) << p;
        ASSERT_TRUE(near(run->in.data[p].deflection[3], eng->in.data[p].deflection[3])) << p;
        ASSERT_TRUE(near(run->work.resultModuli[p][0], eng->work.resultModuli[p][0])) << p;
    }

    // A code that is neither converts nothing.
    auto same = std::make_unique<BkRunData>(*eng);
    same->in.units = 7;
    convunits(*same);
    EXPECT_EQ(same->in.plateRadius, 5.9);
    EXPECT_EQ(same->work.temperature, 95.0);
}

TEST(BkUnits, AnSIFileIsReadAsWrittenAndConvertsToTheEnglishRun) {
    // The English test section of the reader tests, written in SI by hand:
    // 4.5 in = 114.3 mm, 5.9 in = 149.86 mm, 500000 psi = 3447378.5 kPa,
    // 9000 lb = 40033.998 N, 77 F = 25 C, 12.5 mils = 317.5 microns.
    InputValues values;
    values.units = 2;
    values.radius = 149.86;
    values.thickness = {114.3, 254, 0, 0, 0};
    // The other two seeds are 40000 and 15000 psi times 6.894757.
    values.seed = {3447378.5, 275790.28, 103421.355, 0, 0};
    values.offsets = {0, 203.2, 304.8, 457.2, 609.6, 914.4, 1524, 0, 0, 0};
    values.records = {{0, 40033.998, 25, 0.4, {317.5, 256.54, 223.52, 177.8, 142.24, 99.06, 55.88}}};
    values.first = values.last = 0;
    auto in = zk::ftn::RecordReader::FromText(Build(values).Text(), "si");
    auto run = std::make_unique<BkRunData>();
    ReadBkInput(*in, *run);
    EXPECT_EQ(run->in.units, 2);
    EXPECT_EQ(run->in.plateRadius, 149.86);        // nothing converted on reading
    EXPECT_DOUBLE_EQ(run->work.basin[0], 0.3175);  // microns / 1000 = mm

    // The values are in SI at this point, so code 1 asks for English. Setting the code back to 2
    // afterwards converts nothing; it only records again that the user's units are SI, while the
    // stored values stay English.
    run->in.units = 1;  // the driver's way in
    convunits(*run);
    run->in.units = 2;
    EXPECT_NEAR(run->in.plateRadius, 5.9, 1e-6);
    EXPECT_NEAR(run->in.thickness[0], 4.5, 1e-6);
    EXPECT_NEAR(run->in.thickness[1], 10.0, 1e-6);
    // "%g" keeps 6 digits: 3447378.5 is written 3.44738e+06 = 500000.2 psi.
    EXPECT_NEAR(run->in.seedModulus[0], 500000.0, 0.5);
    // The start moduli come from the seeds. Six digits turn 275790.28 into 275790 kPa, which is
    // 39999.96 psi, hence the tolerance of 0.05.
    EXPECT_NEAR(run->work.moduli[1], 40000.0, 0.05);
    EXPECT_NEAR(run->in.offset[6], 60.0, 1e-6);
    EXPECT_NEAR(run->work.load, 9000.0, 1e-3);
    EXPECT_NEAR(run->work.temperature, 77.0, 1e-9);
    // The reader had already divided by 1000, so 0.3175 mm / 25.4 = 0.0125 inch.
    EXPECT_NEAR(run->work.basin[0], 0.0125, 1e-12);         // inches
    EXPECT_NEAR(run->in.data[0].deflection[6], 2.2, 1e-9);  // mils
}

}  // namespace
}  // namespace zk::rendal
