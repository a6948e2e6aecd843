// The heat-transfer model's results on a fixed table of locations, as this
// implementation computed them before the model was made faster. Any later
// change to the model's arithmetic may move them by rounding only.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engines/backcalc/actemp.h"

namespace zk::rendal {
namespace {

// Relative tolerance of a temperature or factor against its recorded value.
constexpr double kRelative = 1e-9;

HeatTransferInputs weatherOf(int record) {
    switch (record) {
        case 0:  // a summer day
            return HeatTransferInputs::fromValues({30.0, 15.0, 14.0 / 24, 6.0 / 24, 9.0 / 24, 0.0025, 20.0, 0.7, 0.9,
                                                   0.9, 0.7, 3.0, 0.7, 0.05, 5.0, 2.0});
        case 1:  // the values the main program's run command writes by default
            return HeatTransferInputs::fromValues(
                {30, 15, 0.625, 0.25, 0.3, 0.0035, 45, 0.8, 0.9, 0.92, 0.7, 2.5, 0.75, 0.025, 3.5, -1.5});
        case 2:  // a cool spring day, measured at the mid-depth of a 3-in layer
            return HeatTransferInputs::fromValues(
                {18, 4, 15.0 / 24, 5.5 / 24, 8.0 / 24, 0.0030, 35, 0.75, 0.85, 0.9, 0.8, 2.8, 0.72, 0.0381, 4.0, 1.0});
        default:  // strong conduction: the differences keep moving for six passes
            return HeatTransferInputs::fromValues(
                {30.0, 15.0, 14.0 / 24, 6.0 / 24, 9.0 / 24, 0.0025, 20.0, 0.7, 0.9, 0.9, 2.0, 3.0, 0.7, 0.2, 5.0, 2.0});
    }
}

struct Recorded {
    int weather;
    double surfaceF, thicknessIn, testTime;
    double temperature, factor;
    int passes;
};

const Recorded kRecorded[] = {
    {0, 95, 6, 11.0 / 24, 29.531510508785264, 1.6349551190528739, 2},
    {0, 88, 2.5, 8.5 / 24, 28.174679906477017, 1.5244487548383698, 2},
    {0, 104, 9, 13.25 / 24, 31.712097893408814, 1.8295782671440382, 2},
    {0, 99, 4, 14.9 / 24, 34.953234040238016, 2.1624817077961058, 2},
    {0, 82, 12, 7.1 / 24, 28.752609485390451, 1.5705741765022567, 2},
    {0, 110, 3.2, 12.4 / 24, 37.63722503791243, 2.4835553354950881, 2},
    {0, 91.5, 7.5, 10.05 / 24, 28.078264121405642, 1.5168866051534458, 2},
    {1, 77, 4.5, 0.40, 24.216980718786704, 1.2429692024948504, 2},
    {1, 78, 5, 0.41, 24.471568978297352, 1.259398422897275, 2},
    {1, 85, 8, 0.47, 25.842112868104067, 1.3516471351412951, 2},
    {1, 92, 3, 0.52, 30.607100834938542, 1.7282201271714921, 2},
    {1, 70, 10, 0.33, 24.390743043308039, 1.2541591302961286, 2},
    {1, 100, 6.5, 0.58, 31.589356620671477, 1.8180322726750153, 2},
    {2, 55, 3, 0.42, 11.488176683807742, 0.64466658159567636, 1},
    {2, 61, 3, 0.5, 14.15398589680688, 0.73968921082449923, 1},
    {2, 48, 5, 0.3, 9.4537214667235343, 0.58044805577605374, 1},
    {2, 66, 8, 0.58, 14.505575612528677, 0.75322529074273525, 1},
    {3, 95, 6, 11.0 / 24, 33.778495985490594, 2.0353462908377353, 6},
    {3, 86, 3.5, 9.4 / 24, 31.391090476025497, 1.799535533672294, 6},
    {3, 101, 10, 12.8 / 24, 34.770894447190784, 2.1422395629684403, 6},
};

TemperatureCorrection recordOf(int weather) {
    TemperatureCorrection rec;
    rec.model = 2;
    rec.referenceTemp = 20.0;
    rec.heat = weatherOf(weather);
    return rec;
}

void expectRecorded(const Recorded& want, const ActempResult& got) {
    EXPECT_TRUE(got.ok);
    EXPECT_EQ(got.passes, want.passes);
    EXPECT_NEAR(got.temperature, want.temperature, kRelative * std::fabs(want.temperature));
    EXPECT_NEAR(got.factor, want.factor, kRelative * want.factor);
}

TEST(HeatTransferReference, EachLocationOnItsOwn) {
    for (const Recorded& want : kRecorded) {
        SCOPED_TRACE("weather " + std::to_string(want.weather) + ", " + std::to_string(want.surfaceF) + " F, " +
                     std::to_string(want.thicknessIn) + " in, at " + std::to_string(want.testTime * 24) + " h");
        int warnings = 0;
        AsphaltTemperatureModel model(recordOf(want.weather), [&warnings](const std::string&) { ++warnings; });
        expectRecorded(want, model.actemp({want.surfaceF, want.thicknessIn, want.testTime, 1}));
        EXPECT_EQ(warnings, 0);
    }
}

// One model for a whole run: locations in turn, some twice and out of
// order, as a run with repeated inputs calls it.
TEST(HeatTransferReference, OneModelForManyLocations) {
    for (int weather = 0; weather < 4; ++weather) {
        AsphaltTemperatureModel model(recordOf(weather));
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < static_cast<int>(std::size(kRecorded)); ++i) {
                const Recorded& want = kRecorded[round == 0 ? i : std::size(kRecorded) - 1 - i];
                if (want.weather != weather) continue;
                SCOPED_TRACE("round " + std::to_string(round) + ", row " + std::to_string(i));
                expectRecorded(want, model.actemp({want.surfaceF, want.thicknessIn, want.testTime, 1}));
            }
        }
    }
}

}  // namespace
}  // namespace zk::rendal
