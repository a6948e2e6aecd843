#pragma once
// What tests/data/fwdimport/sample_in.fwd holds, worked out by hand from its
// rows: three locations of three recorded drops at height 2 (the seating
// drop at height 1 is not recorded), eight sensors of which the last is in
// front of the plate and not selected.
#include <gtest/gtest.h>

#include <string>

#include "libs/fwdimport/fwd_import_record.h"

namespace torv_test {

inline std::string SamplePath() { return std::string(ZELKOR_TEST_DATA_DIR) + "/fwdimport/sample_in.fwd"; }

inline void ExpectSampleRecord(const FwdImportRecord& r) {
    EXPECT_STREQ(r.message,
                 "There are some locations at which loads are outside 10% of target load.\n"
                 "Check Error Log for detail.");
    EXPECT_EQ(r.units, 0);
    EXPECT_EQ(r.stations, 3);
    EXPECT_EQ(r.sensors, 7);
    EXPECT_FLOAT_EQ(r.targetLoad, 9000.0f);
    EXPECT_FLOAT_EQ(r.plateRadius, 5.91f);
    const float offsets[] = {0, 8, 12, 18, 24, 36, 60};
    for (int j = 0; j < 7; ++j) EXPECT_FLOAT_EQ(r.sensorOffset[j], offsets[j]) << j;
    // (9012 + 8994 + 9021) / 3, (9005 + 10010 + 8985) / 3, (8050 + 9000 + 9100) / 3
    EXPECT_FLOAT_EQ(r.load[0], 9009.0f);
    EXPECT_FLOAT_EQ(r.load[1], 28000.0f / 3);
    EXPECT_FLOAT_EQ(r.load[2], 26150.0f / 3);
    // Location 0, sensors 1 to 7: means of three readings each.
    const double first[] = {30.90 / 3, 25.38 / 3, 21.45 / 3, 16.92 / 3, 13.03 / 3, 8.48 / 3, 4.56 / 3};
    for (int j = 0; j < 7; ++j) EXPECT_NEAR(r.deflection[0][j], first[j], 1e-5) << j;
    EXPECT_NEAR(r.deflection[1][0], 34.10 / 3, 1e-5);  // 11.00 + 12.20 + 10.90
    EXPECT_NEAR(r.deflection[2][0], 29.10 / 3, 1e-5);  // 9.00 + 10.00 + 10.10
    EXPECT_NEAR(r.deflection[2][6], 4.30 / 3, 1e-5);   // 1.30 + 1.50 + 1.50
    EXPECT_EQ(r.deflection[0][7], 0.0f);               // the front sensor's 9.00 is not taken
    const float distance[] = {0, 100, 200};
    const float temperature[] = {71.6f, 72.5f, 73.0f};  // from each location's first drop
    const char* label[] = {"08:30:09", "08:31:23", "08:32:38"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(r.distance[i], distance[i]) << i;
        EXPECT_FLOAT_EQ(r.temperature[i], temperature[i]) << i;
        EXPECT_STREQ(r.label[i], label[i]) << i;
    }
}

// The warning log after its "Time: " line: 10010 lb is 11.2 % above 9000 lb
// (slot 3 of location 1), 8050 lb is 10.6 % below (slot 2 of location 2).
inline std::string SampleWarningAfterTime() {
    return "Test location(s) at which loads are outside 10%\n"
           "of target load of  9000 are listed below:\n\n"
           "Location     Location     Drop     Difference from\n"
           " Number      Distance    Number    Target Load (%)\n"
           "   1           100         3             11.2\n"
           "   2           200         2             -10.6\n"
           "\n";
}

}  // namespace torv_test
