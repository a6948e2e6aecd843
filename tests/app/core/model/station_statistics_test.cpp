// Statistics over the test locations, checked against values worked out by
// hand in the comments.
#include "app/core/model/station_data.h"
#include "libs/fwdimport/fwd_import_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Three sensors at 0, 12 and 24 in, Pn = 9000 lb:
//   location 0: P = 9000, d = 12, 8, 4       normalised 12, 8, 4
//   location 1: P = 9000, d = 10, 6, 3       normalised 10, 6, 3
//   location 2: P = 4500, d = 4, 2.5, 1      normalised  8, 5, 2
class Stations : public ::testing::Test {
protected:
    void SetUp() override {
        s.ClearStations();
        s.SetSensorCount(3);
        s.m_location[0] = 0;
        s.m_location[1] = 12;
        s.m_location[2] = 24;
        s.m_normalLoad = 9000;
        Add("10:00:00", 70, 9000, {12, 8, 4});
        Add("11:00:00", 80, 9000, {10, 6, 3});
        Add("12:00:00", 90, 4500, {4, 2.5f, 1});
    }
    void Add(const char* time, float temp, float load, const std::vector<float>& d) {
        s.AppendLocation(CTimeString(time), temp, 0, load, d);
    }
    CStationData s;
    std::vector<float> loc, val;
    float lo = -99, hi = -99;
};

TEST_F(Stations, RepresentativeStationWorkedByHand) {
    // Areas (trapezoids x Pn / P): 0: 20x6 + 12x6 = 192; 1: 16x6 + 9x6 = 150;
    // 2: (6.5x6 + 3.5x6) x 2 = 120. Mean 154:
    //   a = (38/154)^2 = 0.060887, (4/154)^2 = 0.000675, (34/154)^2 = 0.048744.
    // Sensor means of the normalised deflections: 10, 6.3333, 3:
    //   b0 = 0.2^2 + (1.6667/6.3333)^2 + (1/3)^2 = 0.220363
    //   b1 = 0 + (0.3333/6.3333)^2 + 0          = 0.002770
    //   b2 = 0.2^2 + (1.3333/6.3333)^2 + (1/3)^2 = 0.195432
    // Load ratios P^2 / d0 / Pn: 750, 900, 562.5; mean 737.5:
    //   c = (12.5/737.5)^2 = 0.000287, (162.5/737.5)^2 = 0.048549,
    //       (175/737.5)^2 = 0.056306.
    // Sums 0.281538, 0.051994, 0.300482: location 1.
    int first = 0, last = 2;
    EXPECT_EQ(s.FindRepresentativeStation(first, last), 1);

    // Without location 1 the sums are closer; by the same steps over 0 and 2
    // (areas 192, 120; means 10, 6.5, 3; ratios 750, 562.5) each location
    // scores the same deviation in every term, so the earlier one wins.
    first = 0;
    last = 2;
    s.m_loads[1] = 0;  // cannot be normalised: takes no part
    EXPECT_EQ(s.FindRepresentativeStation(first, last), 0);
}

TEST_F(Stations, RepresentativeTieGoesToTheEarlierLocation) {
    // Two locations mirrored about their mean: areas 108 and 72 (mean 90),
    // deflections 12, 6 and 8, 4 (means 10, 5), load ratios 750 and 1125
    // (mean 937.5): every term is 0.2^2 for both, so the sums are equal.
    s.ClearStations();
    s.SetSensorCount(2);
    Add("10:00:00", 70, 9000, {12, 6});
    Add("10:01:00", 70, 9000, {12, 6});
    Add("10:02:00", 70, 9000, {8, 4});
    int first = 1, last = 2;
    EXPECT_EQ(s.FindRepresentativeStation(first, last), 1);
}

TEST_F(Stations, RepresentativeNeedsALocationThatCanBeScored) {
    for (float& p : s.m_loads) p = 0;
    int first = 0, last = 2;
    EXPECT_EQ(s.FindRepresentativeStation(first, last), -1);
    EXPECT_EQ(s.GetRepresentativeBasin(loc, val, first, last, lo, hi), -1);

    CStationData empty;
    empty.ClearStations();
    first = 0;
    last = 5;
    EXPECT_EQ(empty.FindRepresentativeStation(first, last), -1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, -1);
}

TEST_F(Stations, RepresentativeBasinIsThatLocationAlone) {
    int first = -4, last = 99;  // clamped to 0..2
    EXPECT_EQ(s.GetRepresentativeBasin(loc, val, first, last, lo, hi), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(val, (std::vector<float>{10, 6, 3}));
    EXPECT_EQ(loc, (std::vector<float>{0, 12, 24}));
    EXPECT_EQ(lo, 0.0f);  // 3 is above 0
    EXPECT_EQ(hi, 10.0f);
    EXPECT_EQ(s.m_lastBasin[0], 10.0f);
    EXPECT_EQ(s.m_lastBasin[2], 3.0f);
}

TEST_F(Stations, AverageBasinAndItsMinimumRule) {
    int first = 0, last = 2;
    ASSERT_TRUE(s.GetAverageBasin(loc, val, first, last, lo, hi));
    // (12 + 10 + 8) / 3, (8 + 6 + 5) / 3, (4 + 3 + 2) / 3
    ASSERT_EQ(val.size(), 3u);
    EXPECT_FLOAT_EQ(val[0], 10.0f);
    EXPECT_FLOAT_EQ(val[1], 19.0f / 3);
    EXPECT_FLOAT_EQ(val[2], 3.0f);
    EXPECT_EQ(lo, 0.0f);  // all positive: the minimum shows 0
    EXPECT_FLOAT_EQ(hi, 10.0f);
    EXPECT_FLOAT_EQ(s.m_lastBasin[1], 19.0f / 3);

    // A negative mean is the minimum itself.
    s.m_deflections[2] = -9;  // location 0, sensor 2: means (-9 + 3 + 2) / 3
    first = 0;
    last = 2;
    ASSERT_TRUE(s.GetAverageBasin(loc, val, first, last, lo, hi));
    EXPECT_FLOAT_EQ(lo, -4.0f / 3);
}

TEST_F(Stations, AverageBasinCountsDeletedReadingsAndSkipsUnloadedLocations) {
    s.m_deletions.push_back({0, 0b111});
    Add("13:00:00", 60, 0, {100, 100, 100});  // load 0: cannot be normalised
    int first = 0, last = 3;
    ASSERT_TRUE(s.GetAverageBasin(loc, val, first, last, lo, hi));
    EXPECT_FLOAT_EQ(val[0], 10.0f);  // location 0 still counts; 3 does not

    // A range of unloaded locations only: no basin, nothing changed.
    s.m_lastBasin[0] = 42;
    first = 3;
    last = 3;
    EXPECT_FALSE(s.GetAverageBasin(loc, val, first, last, lo, hi));
    EXPECT_EQ(s.m_lastBasin[0], 42.0f);

    // An empty range (first after last) likewise.
    first = 2;
    last = 1;
    EXPECT_FALSE(s.GetAverageBasin(loc, val, first, last, lo, hi));
}

TEST_F(Stations, StationBasinRawValuesMaskAndCachedExtremes) {
    s.m_deletions.push_back({2, 0b100});
    s.m_deletions.push_back({1, 0b011});
    s.m_deletions.push_back({1, 0b111});  // only the first entry for 1 counts
    int first = 1, last = 2, mask = -1;
    ASSERT_TRUE(s.GetStationBasin(loc, val, 1, first, last, mask, lo, hi));
    EXPECT_EQ(val, (std::vector<float>{10, 6, 3}));  // raw, not normalised
    EXPECT_EQ(mask, 0b011);
    EXPECT_EQ(lo, 0.0f);                 // raw minimum 1 over 1..2, shown as 0
    EXPECT_EQ(hi, 10.0f);                // raw maximum over 1..2
    EXPECT_EQ(s.m_lastBasin[0], 10.0f);  // the raw basin of location `first`
    EXPECT_EQ(s.m_cacheFirst, 1);
    EXPECT_EQ(s.m_cacheLast, 2);

    // Location 0 within the same range: extremes from the cache.
    s.m_deflections[3] = 500;  // edited without resetting the cache
    ASSERT_TRUE(s.GetStationBasin(loc, val, 0, first, last, mask, lo, hi));
    EXPECT_EQ(hi, 10.0f);
    EXPECT_EQ(mask, 0);
    s.ResetCache();
    ASSERT_TRUE(s.GetStationBasin(loc, val, 0, first, last, mask, lo, hi));
    EXPECT_EQ(hi, 500.0f);

    // first > last means the whole data; k is clamped.
    first = 2;
    last = 0;
    ASSERT_TRUE(s.GetStationBasin(loc, val, 7, first, last, mask, lo, hi));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(val, (std::vector<float>{4, 2.5f, 1}));
    EXPECT_EQ(mask, 0b100);

    CStationData empty;
    empty.ClearStations();
    EXPECT_FALSE(empty.GetStationBasin(loc, val, 0, first, last, mask, lo, hi));
}

TEST_F(Stations, SensorProfileIsNormalised) {
    int first = 0, last = 2;
    std::vector<int> at;
    EXPECT_EQ(s.GetSensorProfile(1, val, &at, first, last, lo, hi), 3);
    EXPECT_EQ(val, (std::vector<float>{8, 6, 5}));
    EXPECT_EQ(at, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(lo, 2.0f);   // over all sensors: location 2, sensor 2
    EXPECT_EQ(hi, 12.0f);  // location 0, sensor 0

    // An unloaded location is left out; the numbers tell which remain.
    s.m_loads[1] = -5;
    first = 0;
    last = 2;
    EXPECT_EQ(s.GetSensorProfile(0, val, &at, first, last, lo, hi), 2);
    EXPECT_EQ(val, (std::vector<float>{12, 8}));
    EXPECT_EQ(at, (std::vector<int>{0, 2}));

    first = 2;
    last = 1;
    EXPECT_EQ(s.GetSensorProfile(0, val, nullptr, first, last, lo, hi), 0);
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 0.0f);
}

TEST_F(Stations, AverageTemperatureIsThePlainMean) {
    // Loads 9000, 9000, 4500 do not weigh in: (70 + 80 + 90) / 3.
    int first = 0, last = 2;
    EXPECT_FLOAT_EQ(s.GetAverageTemperature(first, last), 80.0f);
    first = 1;
    last = 7;  // clamped to 2
    EXPECT_FLOAT_EQ(s.GetAverageTemperature(first, last), 85.0f);
    EXPECT_EQ(last, 2);
    first = 2;
    last = 1;
    EXPECT_EQ(s.GetAverageTemperature(first, last), 0.0f);
}

TEST_F(Stations, AverageTestTime) {
    int first = 0, last = 2;
    EXPECT_NEAR(s.GetAverageTestTime(first, last), 11.0 / 24, 1e-7);
    first = 2;
    last = 2;
    EXPECT_NEAR(s.GetAverageTestTime(first, last), 0.5, 1e-7);
    EXPECT_NEAR(s.GetTestTime(99), 0.5, 1e-7);  // clamped to the last location
    EXPECT_NEAR(s.GetTestTime(-1), 10.0 / 24, 1e-7);

    CStationData empty;
    empty.ClearStations();
    first = 0;
    last = 0;
    EXPECT_EQ(empty.GetAverageTestTime(first, last), 0.0f);
    EXPECT_EQ(empty.GetTestTime(0), 0.0f);
}

struct DeletionCase {
    int sensors;
    std::vector<int> masks;
    int count;
};

TEST(StationDeletions, CountDeletedReadings) {
    const DeletionCase cases[] = {
        {7, {0b1111111}, 1},  // a whole location
        {7, {0b0000101}, 2},  // two readings
        {5, {0b1100000}, 0},  // bits beyond the sensors
        {5, {0b1111111}, 1},  // all five low bits: a whole location
        {7, {0b1111111, 0b0000101, 0b0111111}, 1 + 2 + 6},
        {10, {0x3FF, 0x200}, 2},
        {7, {}, 0},
    };
    for (const DeletionCase& c : cases) {
        CStationData s;
        s.SetSensorCount(c.sensors);
        for (std::size_t k = 0; k < c.masks.size(); ++k) s.m_deletions.push_back({static_cast<int>(k), c.masks[k]});
        EXPECT_EQ(s.CountDeletedReadings(), c.count) << c.sensors;
    }
}

// ------------------------------------------------------------ missing readings

// The fixture's three locations as an import delivers them when location 1
// has no readable temperature and no readable reading at sensor 2:
//   location 0: P = 9000, d = 12, 8, 4       normalised 12, 8, 4     70 F
//   location 1: P = 9000, d = 10, 6, -      normalised 10, 6, -     -
//   location 2: P = 4500, d = 4, 2.5, 1      normalised  8, 5, 2     90 F
class MissingReadings : public ::testing::Test {
protected:
    void SetUp() override {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        auto r = std::make_unique<FwdImportRecord>();
        std::memset(r.get(), 0, sizeof *r);
        r->stations = 3;
        r->sensors = 3;
        r->targetLoad = 9000;
        r->plateRadius = 5.91f;
        const float offsets[] = {0, 12, 24};
        const float loads[] = {9000, 9000, 4500};
        const float temperatures[] = {70, nan, 90};
        const float d[3][3] = {{12, 8, 4}, {10, 6, nan}, {4, 2.5f, 1}};
        for (int j = 0; j < 3; ++j) r->sensorOffset[j] = offsets[j];
        for (int i = 0; i < 3; ++i) {
            r->load[i] = loads[i];
            r->temperature[i] = temperatures[i];
            for (int j = 0; j < 3; ++j) r->deflection[i][j] = d[i][j];
            std::memcpy(r->label[i], "10:00:00", 9);
        }
        ASSERT_TRUE(s.MapImportRecord(*r, 0));
    }
    CStationData s;
    std::vector<float> loc, val;
    float lo = -99, hi = -99;
};

TEST_F(MissingReadings, StayMissingAndAreNoDeletions) {
    EXPECT_TRUE(s.m_deletions.empty());
    EXPECT_EQ(s.CountDeletedReadings(), 0);
    EXPECT_TRUE(std::isnan(s.GetDeflection(1, 2)));
    EXPECT_TRUE(s.IsMissingDeflection(1, 2));
    EXPECT_FALSE(s.IsMissingDeflection(1, 1));
    EXPECT_TRUE(std::isnan(s.m_temperatures[1]));
    // Through SI and back they stay missing.
    s.ConvertUnits(1);
    s.ConvertUnits(0);
    EXPECT_TRUE(std::isnan(s.GetDeflection(1, 2)));
    EXPECT_TRUE(std::isnan(s.m_temperatures[1]));
    EXPECT_NEAR(s.m_temperatures[2], 90.0f, 1e-4);
}

TEST_F(MissingReadings, AreLeftOutOfTheMeans) {
    int first = 0, last = 2;
    ASSERT_TRUE(s.GetAverageBasin(loc, val, first, last, lo, hi));
    EXPECT_FLOAT_EQ(val[0], 10.0f);         // (12 + 10 + 8) / 3
    EXPECT_FLOAT_EQ(val[1], 19.0f / 3);     // (8 + 6 + 5) / 3
    EXPECT_FLOAT_EQ(val[2], 3.0f);          // (4 + 2) / 2, not (4 + 0 + 2) / 3
    EXPECT_FLOAT_EQ(s.m_lastBasin[2], 3.0f);
    EXPECT_EQ(lo, 0.0f);
    EXPECT_FLOAT_EQ(hi, 10.0f);
    first = 0;
    last = 2;
    EXPECT_FLOAT_EQ(s.GetAverageTemperature(first, last), 80.0f);  // (70 + 90) / 2

    // A sensor no location of the range has read has no mean at all, and the
    // extremes are those of the others.
    first = last = 1;
    ASSERT_TRUE(s.GetAverageBasin(loc, val, first, last, lo, hi));
    EXPECT_FLOAT_EQ(val[0], 10.0f);
    EXPECT_TRUE(std::isnan(val[2]));
    EXPECT_TRUE(std::isnan(s.m_lastBasin[2]));
    EXPECT_FLOAT_EQ(hi, 10.0f);
    EXPECT_EQ(lo, 0.0f);
    first = last = 1;
    EXPECT_TRUE(std::isnan(s.GetAverageTemperature(first, last)));
}

TEST_F(MissingReadings, AreLeftOutOfTheProfileAndTheBasin) {
    int first = 0, last = 2;
    std::vector<int> at;
    EXPECT_EQ(s.GetSensorProfile(2, val, &at, first, last, lo, hi), 2);
    EXPECT_EQ(val, (std::vector<float>{4, 2}));
    EXPECT_EQ(at, (std::vector<int>{0, 2}));
    EXPECT_EQ(lo, 2.0f);  // over the readings: location 2, sensor 2
    EXPECT_EQ(hi, 12.0f);

    int mask = -1;
    first = last = 1;
    ASSERT_TRUE(s.GetStationBasin(loc, val, 1, first, last, mask, lo, hi));
    EXPECT_EQ(mask, 0);  // missing, not deleted
    EXPECT_EQ(val[0], 10.0f);
    EXPECT_TRUE(std::isnan(val[2]));
    EXPECT_EQ(lo, 0.0f);  // the readings 10 and 6: above 0
    EXPECT_EQ(hi, 10.0f);
}

TEST_F(MissingReadings, WeighForNoLocationInTheRepresentativeChoice) {
    // The basins are compared over sensors 0 and 1, which all three read.
    // Areas (offsets 0 and 12, x Pn / P): 120, 96, 39 x 2 = 78; mean 98:
    //   a = (22/98)^2 = 0.050396, (2/98)^2 = 0.000416, (20/98)^2 = 0.041649.
    // Means of the normalised deflections 10 and 6.3333:
    //   b0 = 0.2^2 + (1.6667/6.3333)^2 = 0.109252
    //   b1 = 0     + (0.3333/6.3333)^2 = 0.002770
    //   b2 = 0.2^2 + (1.3333/6.3333)^2 = 0.084321
    // Load ratios 750, 900, 562.5 (mean 737.5): c = 0.000287, 0.048549, 0.056306.
    // Sums 0.159935, 0.051735, 0.182276: location 1. Taken as a 0, the
    // reading would have made location 1's third sensor the farthest from
    // its mean (b1 = 1.002770) and location 2 the choice.
    int first = 0, last = 2;
    EXPECT_EQ(s.FindRepresentativeStation(first, last), 1);

    // A location without a first reading takes no part. Locations 1 and 2
    // then lie the same way about every mean (two of anything do), so the
    // scores tie and the earlier one is chosen.
    s.m_deflections[0] = std::numeric_limits<float>::quiet_NaN();
    first = 0;
    last = 2;
    EXPECT_EQ(s.FindRepresentativeStation(first, last), 1);
    s.m_deflections[3] = std::numeric_limits<float>::quiet_NaN();  // location 1's first reading too
    first = 0;
    last = 2;
    EXPECT_EQ(s.FindRepresentativeStation(first, last), 2);
}

// The deletion list holds what the user deleted; an entry of a reading the
// file did not give (as an earlier import made them) deletes nothing.
TEST_F(MissingReadings, ADeletionOfAMissingReadingCountsForNothing) {
    struct Case {
        std::vector<DELETION> list;
        int count;
    } cases[] = {
        {{{1, 0b100}}, 0},
        {{{1, 0b110}}, 1},
        {{{1, 0b111}}, 1},  // the whole location, as the user deleted it
        {{{0, 0b100}, {1, 0b100}}, 1},
    };
    for (const Case& c : cases) {
        s.m_deletions = c.list;
        EXPECT_EQ(s.CountDeletedReadings(), c.count) << c.list.size() << " " << c.list.back().mask;
    }
}

}  // namespace
