// Serial forms, defaults, unit conversions and the import mapping of the FWD
// test data records.
#include "app/core/model/station_data.h"

#include "libs/fwdimport/fwd_import_record.h"
#include "tests/app/core/model/byte_builder.h"
#include "tests/app/core/model/record_io.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using zk_test::Bytes;

// ------------------------------------------------------------ CTimeString

struct DayFractionCase {
    const char* text;
    double fraction;
};

TEST(TimeString, DayFraction) {
    const DayFractionCase cases[] = {
        {"12:30:00", 12.5 / 24},   // 0.5208333
        {"0:0:30", 30.0 / 86400},  // 0.000347222
        {"", 0.0},
        {"7:12:00", 0.3},  // 7.2 h
        {"00:00:00", 0.0},
        {"23:59:59", 86399.0 / 86400},
        {"45", 45.0 / 86400},    // no ':' = seconds
        {"1:30", 90.0 / 86400},  // minutes and seconds
        {"8:05:07.5", (8 * 3600 + 5 * 60 + 7.5) / 86400},
        {" 8: 5: 7", (8 * 3600 + 5 * 60 + 7) / 86400.0},  // blanks before a number
        {"ab:cd:ef", 0.0},                                // no number in any part
    };
    for (const DayFractionCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(CTimeString(c.text).GetDayFraction(), c.fraction, 1e-7);
    }
    EXPECT_NEAR(CTimeString("12:30:00").GetDayFraction(), 0.5208333, 1e-7);
    EXPECT_NEAR(CTimeString("0:0:30").GetDayFraction(), 0.000347222, 1e-9);
}

// ------------------------------------------------------------ CSensorData

TEST(SensorData, DefaultLayoutsInInchesOrMillimetres) {
    CSensorData s;
    s.m_sensorCount = 7;
    ASSERT_EQ(s.SetDefaultLayout(1), 0);
    const float layout1[7] = {0, 8, 12, 18, 24, 36, 60};
    for (int j = 0; j < 7; ++j) EXPECT_EQ(s.m_location[j], layout1[j]);
    for (int j = 7; j < 10; ++j) EXPECT_EQ(s.m_location[j], 1.0f);

    ASSERT_EQ(s.SetDefaultLayout(2), 0);
    for (int j = 0; j < 7; ++j) EXPECT_EQ(s.m_location[j], 12.0f * j);

    // An SI document: the same layout in millimetres, as a unit switch of
    // the English layout would give (60 in = 1524 mm, 8 in = 203.2 mm).
    CSensorData si;
    si.m_sensorCount = 7;
    ASSERT_EQ(si.SetDefaultLayout(1, 1), 0);
    EXPECT_FLOAT_EQ(si.m_location[6], 1524.0f);
    EXPECT_FLOAT_EQ(si.m_location[1], 203.2f);
    CSensorData en;
    en.m_sensorCount = 7;
    en.SetDefaultLayout(1, 0);
    en.ConvertUnits(1);
    for (int j = 0; j < 10; ++j) EXPECT_EQ(si.m_location[j], en.m_location[j]) << j;
}

TEST(SensorData, DefaultLayoutNeedsSevenSensors) {
    for (int count : {6, 5, 10}) {
        SCOPED_TRACE(count);
        CSensorData s;
        s.m_sensorCount = count;
        for (int j = 0; j < 10; ++j) s.m_location[j] = 3.0f + j;
        const CSensorData before = s;
        EXPECT_EQ(s.SetDefaultLayout(1), -1);
        EXPECT_EQ(s.SetDefaultLayout(2, 1), -1);
        for (int j = 0; j < 10; ++j) EXPECT_EQ(s.m_location[j], before.m_location[j]);
    }
}

TEST(SensorData, DefaultWeightsAndConversionCoverTheSensorsInUse) {
    CSensorData s;
    s.m_sensorCount = 5;
    s.m_plateRadius = 5.91f;
    for (int j = 0; j < 10; ++j) {
        s.m_location[j] = 10.0f * j;
        s.m_weight[j] = 0.5f;
    }
    s.SetDefaultWeights();
    for (int j = 0; j < 5; ++j) EXPECT_EQ(s.m_weight[j], 1.0f);
    for (int j = 5; j < 10; ++j) EXPECT_EQ(s.m_weight[j], 0.5f);

    s.ConvertUnits(1);
    EXPECT_FLOAT_EQ(s.m_plateRadius, 5.91f * 25.4f);
    EXPECT_FLOAT_EQ(s.m_location[4], 40.0f * 25.4f);
    EXPECT_EQ(s.m_location[5], 50.0f);  // not in use: not converted
    EXPECT_EQ(s.m_weight[0], 1.0f);
    s.ConvertUnits(0);
    EXPECT_FLOAT_EQ(s.m_plateRadius, 5.91f);
    EXPECT_FLOAT_EQ(s.m_location[4], 40.0f);
}

TEST(SensorData, SerialFormInterleavesOffsetsAndWeights) {
    CSensorData s;
    s.m_sensorCount = 3;
    s.m_plateRadius = 5.91f;
    const float loc[3] = {0, 8, 12}, w[3] = {1, 0.5f, 2};
    for (int j = 0; j < 3; ++j) {
        s.m_location[j] = loc[j];
        s.m_weight[j] = w[j];
    }
    s.m_location[3] = 99.0f;  // beyond the count: not written
    Bytes b;
    b.I32(3).F32(5.91f).F32(0).F32(1).F32(8).F32(0.5f).F32(12).F32(2);
    EXPECT_EQ(zk_test::Store(s), b.Get());

    CSensorData back;
    EXPECT_EQ(zk_test::Load(back, b.Get()), 0u);
    EXPECT_EQ(back.m_sensorCount, 3);
    EXPECT_EQ(back.m_location[2], 12.0f);
    EXPECT_EQ(back.m_weight[1], 0.5f);
    EXPECT_EQ(back.m_location[3], 0.0f);
}

TEST(SensorData, DamagedSensorCountIsRefused) {
    for (int bad : {0, 11, -1, 1 << 20}) {
        SCOPED_TRACE(bad);
        Bytes b;
        b.I32(bad).F32(5.91f);
        for (int j = 0; j < 12; ++j) b.F32(1).F32(1);
        CSensorData s;
        s.m_sensorCount = 7;
        EXPECT_THROW(zk_test::Load(s, b.Get()), zk::ArchiveError);
        EXPECT_EQ(s.m_sensorCount, 7);
        EXPECT_EQ(s.m_plateRadius, 1.0f);
    }
}

// ------------------------------------------------------------ temperature data

TEST(TemperatureData, DefaultsAndSiFactors) {
    CMoreTemperatureData en;
    EXPECT_EQ(en.m_crossingTime.GetText(), "7:12:00");
    EXPECT_EQ(en.m_diffusivity, 0.03983f);
    EXPECT_EQ(en.m_zenithAngle, 22.0f);
    EXPECT_EQ(en.m_transmission, 0.75f);
    EXPECT_EQ(en.m_absorptivity, 0.9f);
    EXPECT_EQ(en.m_emissivity, 0.9f);
    EXPECT_EQ(en.m_conductivity, 0.8f);
    EXPECT_EQ(en.m_surfaceHeatTransfer, 3.5f);
    EXPECT_EQ(en.m_atmosphericRadiation, 0.7f);
    EXPECT_EQ(en.m_depthX, 0.1875f);
    EXPECT_EQ(en.m_diffAtMax, 10.8f);
    EXPECT_EQ(en.m_diffAtMin, 5.4f);

    CMoreTemperatureData si;
    si.SetDefaults(1);
    EXPECT_FLOAT_EQ(si.m_diffusivity, 0.03983f * 0.0929f);
    EXPECT_FLOAT_EQ(si.m_conductivity, 0.8f * 5.678f);
    EXPECT_FLOAT_EQ(si.m_depthX, 0.05715f);  // 0.1875 ft = 2.25 in = 57.15 mm
    EXPECT_NEAR(si.m_diffAtMax, 6.0, 1e-5);  // a 10.8 F difference is 6 C
    EXPECT_NEAR(si.m_diffAtMin, 3.0, 1e-5);
    EXPECT_EQ(si.m_zenithAngle, 22.0f);
    EXPECT_EQ(si.m_emissivity, 0.9f);
    si.ConvertUnits(0);
    EXPECT_FLOAT_EQ(si.m_diffusivity, 0.03983f);
    EXPECT_FLOAT_EQ(si.m_diffAtMax, 10.8f);

    CTemperatureData t;
    t.m_maxAirTemperature = 45.0f;
    t.m_minAirTemperature = 32.0f;
    t.ConvertUnits(1);
    EXPECT_NEAR(t.m_maxAirTemperature, 7.2222, 1e-4);
    EXPECT_NEAR(t.m_minAirTemperature, 0.0, 1e-6);
    EXPECT_FLOAT_EQ(t.m_more.m_conductivity, 0.8f * 5.678f);
    t.ConvertUnits(0);
    EXPECT_NEAR(t.m_maxAirTemperature, 45.0, 1e-4);
    EXPECT_NEAR(t.m_minAirTemperature, 32.0, 1e-5);
}

TEST(TemperatureData, CopyFromLeavesTheOwnerPointer) {
    int flagsA = 4, flagsB = 0;
    CMoreTemperatureData a, b;
    a.m_pFlags = &flagsA;
    b.m_pFlags = &flagsB;
    b.m_crossingTime.SetText("6:00:00");
    b.m_emissivity = 0.5f;
    a.CopyFrom(b);
    EXPECT_EQ(a.m_pFlags, &flagsA);
    EXPECT_EQ(a.m_crossingTime.GetText(), "6:00:00");
    EXPECT_EQ(a.m_emissivity, 0.5f);
}

// ------------------------------------------------------------ CStationData

TEST(StationData, NewRecordHoldsOneEmptyLocation) {
    CStationData s;
    s.m_fwdType = "Torv FWD";
    s.m_fwdFilePath = "/data/a.fwd";
    s.SetDefaults();
    EXPECT_EQ(s.m_fwdType, "Torv FWD");  // kept
    EXPECT_EQ(s.m_fwdFilePath, "");
    EXPECT_EQ(s.GetSensorCount(), 1);
    EXPECT_EQ(s.m_plateRadius, 1.0f);
    EXPECT_EQ(s.m_normalLoad, 9000.0f);
    ASSERT_EQ(s.GetStationCount(), 1);
    EXPECT_EQ(s.m_testTimes[0].GetText(), "00:00:00");
    EXPECT_EQ(s.m_deflections, std::vector<float>{0.0f});
    EXPECT_EQ(s.m_loads, std::vector<float>{0.0f});
    EXPECT_EQ(s.m_cacheFirst, -1);
    EXPECT_EQ(s.m_temperatureData.m_more.m_crossingTime.GetText(), "7:12:00");
}

TEST(StationData, SensorCountReshapesTheRows) {
    CStationData s;
    s.ClearStations();
    ASSERT_TRUE(s.SetSensorCount(7));
    for (int i = 0; i < 3; ++i) {
        std::vector<float> row;
        for (int j = 0; j < 7; ++j) row.push_back(10.0f * (i + 1) + j);
        s.AppendLocation(CTimeString("10:00:00"), 70, 0, 9000, row);
    }
    int first = 0, last = 2, mask = 0;
    float lo, hi;
    std::vector<float> loc, defl;
    s.GetStationBasin(loc, defl, 0, first, last, mask, lo, hi);
    EXPECT_EQ(s.m_cacheFirst, 0);

    ASSERT_TRUE(s.SetSensorCount(5));
    EXPECT_EQ(s.m_cacheFirst, -1);  // the cache is reset
    const std::vector<float> five = {10, 11, 12, 13, 14, 20, 21, 22, 23, 24, 30, 31, 32, 33, 34};
    EXPECT_EQ(s.m_deflections, five);

    ASSERT_TRUE(s.SetSensorCount(7));
    const std::vector<float> seven = {10, 11, 12, 13, 14, 0, 0, 20, 21, 22, 23, 24, 0, 0, 30, 31, 32, 33, 34, 0, 0};
    EXPECT_EQ(s.m_deflections, seven);
    EXPECT_EQ(s.GetDeflection(2, 4), 34.0f);

    // Counts the record cannot hold change nothing.
    EXPECT_FALSE(s.SetSensorCount(11));
    EXPECT_FALSE(s.SetSensorCount(0));
    EXPECT_EQ(s.GetSensorCount(), 7);
    EXPECT_EQ(s.m_deflections, seven);
}

TEST(StationData, SensorDataInAndOut) {
    CStationData s;  // one location, one sensor
    CSensorData in;
    in.m_sensorCount = 3;
    in.m_plateRadius = 5.91f;
    for (int j = 0; j < 10; ++j) {
        in.m_location[j] = 2.0f * j;
        in.m_weight[j] = 1.0f + j;
    }
    ASSERT_TRUE(s.SetSensorData(in));
    EXPECT_EQ(s.m_deflections.size(), 3u);
    CSensorData out;
    s.GetSensorData(out);
    EXPECT_EQ(out.m_sensorCount, 3);
    EXPECT_EQ(out.m_plateRadius, 5.91f);
    for (int j = 0; j < 10; ++j) {
        EXPECT_EQ(out.m_location[j], 2.0f * j);
        EXPECT_EQ(out.m_weight[j], 1.0f + j);
    }
}

CStationData ThreeLocations() {
    CStationData s;
    s.ClearStations();
    s.SetSensorCount(3);
    s.m_plateRadius = 5.91f;
    s.m_location[1] = 12.0f;
    s.m_location[2] = 24.0f;
    s.AppendLocation(CTimeString("10:00:00"), 68.0f, 0.0f, 9000.0f, {10.0f, 6.0f, 3.0f});
    s.AppendLocation(CTimeString("11:00:00"), 77.0f, 100.0f, 9500.0f, {12.0f, 7.0f, 2.5f});
    s.AppendLocation(CTimeString("12:00:00"), 86.0f, 200.0f, 4500.0f, {4.0f, 2.5f, 1.0f});
    s.m_deletions.push_back({1, 0b010});
    s.m_lastBasin[0] = 10.0f;
    return s;
}

TEST(StationData, SiRoundTripOfLoadsDeflectionsAndTemperatures) {
    CStationData s = ThreeLocations();
    s.m_temperatureData.m_maxAirTemperature = 95.0f;
    const CStationData en = s;
    s.ConvertUnits(1);
    EXPECT_NEAR(s.m_normalLoad, 40034.0, 0.01);    // 9000 lb
    EXPECT_NEAR(s.m_loads[2], 20017.0, 0.01);      // 4500 lb
    EXPECT_FLOAT_EQ(s.m_deflections[0], 254.0f);   // 10 mils in microns
    EXPECT_NEAR(s.m_temperatures[0], 20.0, 1e-4);  // 68 F
    EXPECT_NEAR(s.m_temperatures[2], 30.0, 1e-4);  // 86 F
    EXPECT_NEAR(s.m_temperatureData.m_maxAirTemperature, 35.0, 1e-4);
    EXPECT_FLOAT_EQ(s.m_plateRadius, 5.91f * 25.4f);
    EXPECT_FLOAT_EQ(s.m_location[2], 609.6f);
    EXPECT_FLOAT_EQ(s.m_lastBasin[0], 254.0f);
    EXPECT_EQ(s.m_distances, en.m_distances);  // as delivered: no unit here

    s.ConvertUnits(0);
    EXPECT_FLOAT_EQ(s.m_normalLoad, en.m_normalLoad);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(s.m_loads[i], en.m_loads[i]);
        EXPECT_NEAR(s.m_temperatures[i], en.m_temperatures[i], 1e-4);
    }
    for (std::size_t k = 0; k < s.m_deflections.size(); ++k) EXPECT_FLOAT_EQ(s.m_deflections[k], en.m_deflections[k]);
    EXPECT_NEAR(s.m_temperatureData.m_maxAirTemperature, 95.0, 1e-4);
}

TEST(StationData, SerialFormLeavesReadingsOut) {
    CStationData s = ThreeLocations();
    s.SetSensorCount(2);
    s.m_location[1] = 12.0f;
    s.m_weight[1] = 0.5f;
    s.m_fwdType = "Torv FWD";
    s.m_fwdFilePath = "/data/r1.fwd";
    s.m_station = "St 1";
    s.m_startMilePost = "10";
    s.m_endMilePost = "12.5";
    s.m_normalLoad = 9000.0f;
    CTemperatureData& t = s.m_temperatureData;
    t.m_maxAirTemperature = 85.0f;
    t.m_minAirTemperature = 55.0f;
    t.m_timeOfMax.SetText("15:00:00");
    t.m_timeOfMin.SetText("6:30:00");

    Bytes b;
    b.I32(2).F32(5.91f).F32(0).F32(1).F32(12).F32(0.5f);
    b.Str("Torv FWD").Str("/data/r1.fwd").Str("St 1").Str("10").Str("12.5");
    b.F32(9000);
    b.F32(85).F32(55).Str("15:00:00").Str("6:30:00");
    b.Str("7:12:00").F32(0.03983f).F32(22).F32(0.75f).F32(0.9f).F32(0.9f).F32(0.8f);
    b.F32(3.5f).F32(0.7f).F32(0.1875f).F32(10.8f).F32(5.4f);
    EXPECT_EQ(zk_test::Store(s), b.Get());

    // Loading empties the readings and deletions; everything stored returns.
    CStationData back = ThreeLocations();
    EXPECT_EQ(zk_test::Load(back, b.Get()), 0u);
    EXPECT_EQ(back.GetStationCount(), 0);
    EXPECT_TRUE(back.m_deflections.empty());
    EXPECT_TRUE(back.m_deletions.empty());
    EXPECT_EQ(back.GetSensorCount(), 2);
    EXPECT_EQ(back.m_weight[1], 0.5f);
    EXPECT_EQ(back.m_fwdFilePath, "/data/r1.fwd");
    EXPECT_EQ(back.m_endMilePost, "12.5");
    EXPECT_EQ(back.m_temperatureData.m_timeOfMin.GetText(), "6:30:00");
    EXPECT_EQ(back.m_temperatureData.m_more.m_depthX, 0.1875f);
    EXPECT_EQ(zk_test::Store(back), b.Get());
}

TEST(StationData, DamagedFileChangesNothing) {
    CStationData good = ThreeLocations();
    const auto full = zk_test::Store(good);
    // A sensor count of 11 in place of 3.
    std::vector<std::uint8_t> bad = full;
    bad[0] = 11;
    CStationData s = ThreeLocations();
    EXPECT_THROW(zk_test::Load(s, bad), zk::ArchiveError);
    EXPECT_EQ(s.GetStationCount(), 3);
    EXPECT_EQ(s.m_deletions.size(), 1u);
    // Cut short inside the thermal parameters.
    std::vector<std::uint8_t> cut(full.begin(), full.end() - 6);
    EXPECT_THROW(zk_test::Load(s, cut), zk::ArchiveError);
    EXPECT_EQ(s.GetStationCount(), 3);
    EXPECT_EQ(s.m_temperatureData.m_more.m_diffAtMin, 5.4f);
}

// ------------------------------------------------------------ import mapping

std::unique_ptr<FwdImportRecord> ImportRecord(int units) {
    auto r = std::make_unique<FwdImportRecord>();
    std::memset(r.get(), 0, sizeof *r);
    r->units = units;
    r->stations = 2;
    r->sensors = 7;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 7; ++j) r->deflection[i][j] = 20.0f - 2.0f * j + i;
        r->distance[i] = 100.0f * i;
    }
    std::memcpy(r->label[0], "09:15:00", 9);
    std::memcpy(r->label[1], "09:20:30", 9);
    if (units == 0) {  // inches, lb, mils, F
        r->targetLoad = 9000.0f;
        r->plateRadius = 5.91f;
        const float off[7] = {0, 8, 12, 18, 24, 36, 60};
        for (int j = 0; j < 7; ++j) r->sensorOffset[j] = off[j];
        r->load[0] = 9100.0f;
        r->load[1] = 8900.0f;
        r->temperature[0] = 68.0f;
        r->temperature[1] = 77.0f;
    } else {  // millimetres, N, microns, C
        r->targetLoad = 40034.0f;
        r->plateRadius = 150.0f;
        const float off[7] = {0, 200, 300, 450, 600, 900, 1500};
        for (int j = 0; j < 7; ++j) r->sensorOffset[j] = off[j];
        r->load[0] = 40000.0f;
        r->load[1] = 41000.0f;
        r->temperature[0] = 20.0f;
        r->temperature[1] = 25.0f;
    }
    return r;
}

TEST(StationImport, InchFileIntoAnEnglishDocument) {
    auto rec = ImportRecord(0);
    CStationData s = ThreeLocations();
    ASSERT_TRUE(s.MapImportRecord(*rec, 0));
    EXPECT_EQ(s.GetSensorCount(), 7);
    EXPECT_EQ(s.GetStationCount(), 2);
    EXPECT_TRUE(s.m_deletions.empty());
    EXPECT_EQ(s.m_normalLoad, 9000.0f);
    EXPECT_EQ(s.m_plateRadius, 5.91f);
    EXPECT_EQ(s.m_location[6], 60.0f);
    EXPECT_EQ(s.m_loads, (std::vector<float>{9100, 8900}));
    EXPECT_EQ(s.m_temperatures, (std::vector<float>{68, 77}));
    EXPECT_EQ(s.m_distances, (std::vector<float>{0, 100}));
    EXPECT_EQ(s.GetDeflection(1, 0), 21.0f);
    EXPECT_EQ(s.GetDeflection(0, 6), 8.0f);
    EXPECT_EQ(s.m_testTimes[1].GetText(), "09:20:30");
    EXPECT_EQ(s.m_cacheFirst, -1);
}

TEST(StationImport, CentimetreFileIntoAnEnglishDocument) {
    auto rec = ImportRecord(1);
    CStationData s;
    ASSERT_TRUE(s.MapImportRecord(*rec, 0));
    EXPECT_NEAR(s.m_normalLoad, 9000.0, 0.01);   // 40034 N
    EXPECT_NEAR(s.m_loads[0], 8992.4, 0.05);     // 40000 N
    EXPECT_NEAR(s.m_plateRadius, 5.9055, 1e-4);  // 150 mm
    EXPECT_NEAR(s.m_location[6], 59.055, 1e-3);  // 1500 mm
    EXPECT_FLOAT_EQ(s.m_location[1], 200.0f / 25.4f);
    EXPECT_NEAR(s.m_temperatures[0], 68.0, 1e-4);           // 20 C
    EXPECT_NEAR(s.m_temperatures[1], 77.0, 1e-4);           // 25 C
    EXPECT_FLOAT_EQ(s.GetDeflection(0, 0), 20.0f / 25.4f);  // microns to mils
    EXPECT_EQ(s.m_distances, (std::vector<float>{0, 100}));
}

TEST(StationImport, CentimetreFileIntoAnSiDocument) {
    auto rec = ImportRecord(1);
    CStationData s;
    ASSERT_TRUE(s.MapImportRecord(*rec, 1));
    EXPECT_EQ(s.m_normalLoad, 40034.0f);
    EXPECT_EQ(s.m_loads[1], 41000.0f);
    EXPECT_EQ(s.m_plateRadius, 150.0f);
    EXPECT_EQ(s.m_location[6], 1500.0f);
    EXPECT_EQ(s.m_temperatures[1], 25.0f);
    EXPECT_EQ(s.GetDeflection(1, 1), 19.0f);
}

TEST(StationImport, InchFileIntoAnSiDocument) {
    auto rec = ImportRecord(0);
    CStationData s;
    ASSERT_TRUE(s.MapImportRecord(*rec, 1));
    EXPECT_NEAR(s.m_normalLoad, 40034.0, 0.01);
    EXPECT_FLOAT_EQ(s.m_location[6], 1524.0f);
    EXPECT_NEAR(s.m_temperatures[0], 20.0, 1e-4);
}

TEST(StationImport, RadiusAndOffsetsNotSuppliedStayAsTheyWere) {
    auto rec = ImportRecord(1);
    rec->plateRadius = -1.0f;
    rec->sensorOffset[0] = -1.0f;
    CStationData s;
    s.SetSensorCount(7);
    s.m_plateRadius = 5.91f;
    s.SetDefaultLayout(1);
    ASSERT_TRUE(s.MapImportRecord(*rec, 0));
    EXPECT_EQ(s.m_plateRadius, 5.91f);  // English, untouched by the conversion
    EXPECT_EQ(s.m_location[6], 60.0f);
    EXPECT_NEAR(s.m_loads[0], 8992.4, 0.05);  // the readings are converted
}

TEST(StationImport, LabelFillingItsSlotIsCutAtEightCharacters) {
    auto rec = ImportRecord(0);
    std::memcpy(rec->label[0], "12:34:56X", 9);  // no terminator in the slot
    CStationData s;
    ASSERT_TRUE(s.MapImportRecord(*rec, 0));
    EXPECT_EQ(s.m_testTimes[0].GetText(), "12:34:56");
}

TEST(StationImport, CountsBeyondTheLimitsAreRefused) {
    struct Bad {
        int sensors, stations;
        const char* word;
    };
    const Bad cases[] = {{11, 2, "sensors"},
                         {0, 2, "sensors"},
                         {-3, 2, "sensors"},
                         {7, 501, "test locations"},
                         {7, -1, "test locations"}};
    for (const Bad& c : cases) {
        SCOPED_TRACE(std::to_string(c.sensors) + "/" + std::to_string(c.stations));
        auto rec = ImportRecord(0);
        rec->sensors = c.sensors;
        rec->stations = c.stations;
        CStationData s = ThreeLocations();
        std::string error;
        EXPECT_FALSE(s.MapImportRecord(*rec, 0, &error));
        EXPECT_NE(error.find(c.word), std::string::npos) << error;
        EXPECT_EQ(s.GetStationCount(), 3);
        EXPECT_EQ(s.GetSensorCount(), 3);
        EXPECT_EQ(s.m_deletions.size(), 1u);
    }
    // The limits themselves are accepted.
    auto rec = ImportRecord(0);
    rec->sensors = 10;
    rec->stations = 500;
    CStationData s;
    ASSERT_TRUE(s.MapImportRecord(*rec, 0));
    EXPECT_EQ(s.GetStationCount(), 500);
    EXPECT_EQ(s.m_deflections.size(), 5000u);
}

}  // namespace
