#pragma once
// Small Backcalculation documents built field by field for the run tests.
#include "app/core/documents/rendal_doc_data.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace bk_test {

struct Location {
    const char* time;
    float temperature;
    float load;
    std::vector<float> deflections;
};

// Three layers, three sensors, two locations, English units, path
// /data/jobs/road.bkd. Every value the input file carries is set here.
inline CRendalDocData SmallEnglishDoc() {
    CRendalDocData doc;
    doc.SetDefaults();
    doc.SetPathName("/data/jobs/road.bkd");
    doc.m_flags = kFlagDeflectionData | kFlagConvergence | kFlagStiffLayer;
    doc.m_route = "US 59";
    doc.m_region = "Tyler";
    doc.m_controlSection = "0176-02";
    doc.m_lane = "K1";
    doc.m_jobNo = "17";
    doc.m_trialNo = "3";
    doc.m_description = "ab\r\nsecond line";
    doc.m_gradientInterval = 3;
    doc.m_maxIterations = 10;
    doc.m_modulusTolerance = 1.0f;
    doc.m_rmsTolerance = 1.5f;
    doc.m_pavementType = 0;
    doc.m_stiffModulus = 2000000.0f;
    doc.m_stiffPoisson = 0.45f;
    doc.m_stiffDepth = 240.5f;

    CRendalMaterialData& m = doc.m_material;
    m.m_layerCount = 3;
    const char* names[] = {"AC", "BASE", "SUBGRADE", "", ""};
    const float thickness[] = {4, 10, 0, 0, 0};
    const float poisson[] = {0.35f, 0.4f, 0.45f, 0, 0};
    const float seed[] = {500000, 40000, 15000, 0, 0};
    const float minimum[] = {100000, 5000, 5000, 0, 0};
    const float maximum[] = {2000000, 150000, 50000, 0, 0};
    for (int i = 0; i < 5; ++i) {
        m.m_name[i] = names[i];
        m.m_thickness[i] = thickness[i];
        m.m_poisson[i] = poisson[i];
        m.m_seedModulus[i] = seed[i];
        m.m_minModulus[i] = minimum[i];
        m.m_maxModulus[i] = maximum[i];
    }
    m.m_improveAC = 1;

    CStationData& st = doc.m_stationData;
    st.ClearStations();
    st.SetSensorCount(3);
    st.m_plateRadius = 5.9f;
    const float offsets[] = {0, 12, 24, 1, 1, 1, 1, 1, 1, 1};
    for (int j = 0; j < 10; ++j) {
        st.m_location[j] = offsets[j];
        st.m_weight[j] = 1.0f;
    }
    st.m_fwdFilePath.clear();
    st.m_station = "12";
    st.m_startMilePost = "1.5";
    st.m_endMilePost = "2.25";
    st.m_normalLoad = 9000.0f;
    st.AppendLocation(CTimeString("10:30:00"), 75.2f, 0.0f, 9012.5f, {12.34f, 8.5f, 3.25f});
    st.AppendLocation(CTimeString("12:00:00"), 76.0f, 0.0f, 8900.0f, {11.0f, 7.75f, 3.0f});
    st.m_deletions.push_back({1, 0x5});  // sensors 0 and 2 of location 1
    return doc;
}

// Seven sensors in the default layout over `locations`.
inline void SetSevenSensors(CRendalDocData& doc, const std::vector<Location>& locations) {
    CStationData& st = doc.m_stationData;
    st.ClearStations();
    st.SetSensorCount(7);
    st.SetDefaultLayout(1, doc.DocSI());
    st.SetDefaultWeights();
    for (const Location& l : locations)
        st.AppendLocation(CTimeString(l.time), l.temperature, 0.0f, l.load, l.deflections);
}

}  // namespace bk_test
