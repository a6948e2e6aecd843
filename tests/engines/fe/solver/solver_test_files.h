#pragma once
// Solver input files for the tests: a small document written by the run
// document's own writer, and a small file written by hand line by line.
#include "app/core/documents/corvex_doc_data.h"
#include "engines/fe/cvx_input_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fe_solver_test {

// Three layers, one of each model, fatigue data wanted, a rigid bottom.
inline CCorvexDocData ThreeLayerDocument() {
    CCorvexDocData d;
    d.SetDefaults();
    d.m_baseName = "Trial One";
    d.m_route = "US-59";
    d.m_region = "North";
    d.m_controlSection = "0176-02";
    d.m_lane = "K1";
    d.m_jobNo = "J7";
    d.m_trialNo = "3";
    d.m_description = "Overlay check\r\nsecond line";
    d.m_wheelLoad = 9000.0f;
    d.m_tirePressure = 80.0f;
    d.m_performanceFlag = 0;
    d.m_fatigueDamage = 70.0f;
    d.m_rutDepth = 0.5f;
    d.m_airTemperature = 59.0f;
    d.m_viscosity = 270.0f;
    CCorvexMaterialData& m = d.m_material;
    m.m_layerCount = 3;
    m.m_materialType[0] = CCorvexMaterialData::kLinear;
    m.m_name[0] = "Asphalt";
    m.m_thickness[0] = 4.0f;
    m.m_modulus[0] = 500000.0f;
    m.m_poisson[0] = 0.35f;
    m.m_density[0] = 145.0f;
    m.m_ko[0] = 0.5f;
    // A linear top layer is the blend of its sublayers: one sublayer
    // carries it all, so the blend gives the same values back.
    for (int k = 0; k < CCorvexMaterialData::kSublayers; ++k) {
        m.m_subThickness[k] = k == 0 ? 4.0f : 0.0f;
        m.m_subModulus[k] = 500000.0f;
        m.m_subDensity[k] = 145.0f;
        m.m_subPoisson[k] = 0.35f;
        m.m_subKo[k] = 0.5f;
    }
    m.m_materialType[1] = CCorvexMaterialData::kGranular;
    m.m_name[1] = "Crushed stone base";  // longer than 12 characters
    m.m_thickness[1] = 10.0f;
    m.m_cohesion[1] = 0.0f;
    m.m_poisson[1] = 0.4f;
    m.m_frictionAngle[1] = 45.0f;
    m.m_density[1] = 125.0f;
    m.m_ko[1] = 0.6f;
    m.m_k1[1] = 3000.0f;
    m.m_k2[1] = 0.5f;
    m.m_granularModel[1] = 1;
    m.m_materialType[2] = CCorvexMaterialData::kCohesive;
    m.m_name[2] = "Subgrade";
    m.m_thickness[2] = 200.0f;
    m.m_cohesion[2] = 1000.0f;
    m.m_poisson[2] = 0.45f;
    m.m_frictionAngle[2] = 10.0f;
    m.m_density[2] = 120.0f;
    m.m_ko[2] = 0.6f;
    m.m_k1[2] = 6.2f;
    m.m_k2[2] = 7680.0f;
    m.m_k3[2] = 1100.0f;
    m.m_k4[2] = 178.0f;
    d.m_nHorizontal = 2;
    d.m_sectionDepth[0] = 2.0f;
    d.m_sectionDepth[1] = 14.0f;
    d.m_nVertical = 1;
    d.m_sectionRadius[0] = 0.0f;
    d.m_lateralBoundary = 40;
    d.m_bottomType = CCorvexDocData::kBottomRigid;
    d.m_rigidModulus = 2000000.0f;
    d.m_rigidPoisson = 0.45f;
    const int zones[4] = {4, 3, 3, 4};
    for (int k = 0; k < 4; ++k) d.m_zoneElements[k] = zones[k];
    d.m_layerElements[0] = 2;
    d.m_layerElements[1] = 3;
    d.m_layerElements[2] = 8;
    d.UpdateDerived(0);
    return d;
}

inline std::string InputText(const CCorvexDocData& d, const std::string& medPath = "/data/Trial One.med") {
    std::string text, error;
    EXPECT_TRUE(zk::fe::BuildCorvexInput(d, medPath, &text, &error)) << error;
    return text;
}

// Two layers (asphalt over granular), no fatigue data, flexible bottom,
// one element per zone and per layer. One entry per line.
inline std::vector<std::string> HandLines() {
    return {"9000",    "80",   "/d/x.med", "x",      "x.cxo", "x.cxs", "1",   "R1",  "Reg",  "CS",  "L",
            "J",       "T",    "Test run",
            "1",                                                               // no fatigue data
            "2",                                                               // layers
            "0",       "AC",   "4",        "500000", "0.35",  "145",   "0.5",  // asphalt
            "1",       "Base", "10",       "0",      "0.4",   "40",    "125", "0.6", "3000", "0.5", "0",  // granular
            "1",       "1",    "2",        "0",                                                           // sections
            "40",      "0",                                         // lateral factor, bottom
            "1",       "1",    "1",        "1",      "1",     "1",  // element counts
            "5.98413", "14",   "239.365",  "4",      "6"};
}

inline std::string Join(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string s;
    for (const auto& l : lines) s += l + end;
    return s;
}

inline std::string Pad(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

}  // namespace fe_solver_test
