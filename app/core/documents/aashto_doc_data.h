#pragma once
// Data of the AASHTO Design document kind: the common header, the layer
// rows and design inputs, the seasonal roadbed moduli, the traffic inputs
// and the rounding unit. Plain C++, serialised without the windows.
#include "app/core/logic/zelk_doc_data.h"
#include "app/core/model/aashto_data.h"

class CAashtoDocData : public CZelkDocData {
public:
    static constexpr int kSeasons = 24;

    // Flags word bits of this kind, besides those of the common header
    // (here kFlagResults means a design was accepted).
    enum : std::uint32_t {
        kFlagRoadbedPage = 8,        // the Roadbed Modulus page is in the data sheet
        kFlagEsalPage = 0x10,        // the ESAL page is in the data sheet
        kFlagNoSync = 0x20,          // modulus and layer coefficient NOT kept in step
        kFlagRoundThickness = 0x40,  // calculated thicknesses rounded to m_roundingUnit
    };

    CAashtoDocData() { SetKindDefaults(); }

    std::string TypeName() const override;
    std::string VersionKey() const override;
    // The .asd file: the common header; the layer record; the 24 seasonal
    // moduli; m_adt, m_commercial, m_laneDistribution, m_directionalSplit,
    // m_growthFactor, m_esalFactor, m_years, m_roundingUnit. A 6-layer
    // document then adds its roadbed modulus, which has no row in the
    // record; a 6-layer file without it reads as 0. All values in the
    // document's units. A load that fails changes nothing.
    void Serialize(zk::Archive& ar) override;
    // Moduli (rows, seasons, the 6-layer roadbed), thicknesses and the
    // rounding unit; the traffic inputs have no units.
    void ConvertUnits(int toSI) override;
    // The common defaults, then 4 layers of the AASHTO defaults in English
    // units, no seasonal moduli and the default traffic and rounding unit.
    void SetDefaults() override;

    // The roadbed (effective) modulus: the modulus of row n + 1 of the
    // record, or for 6 layers the place kept beyond its seven rows.
    float RoadbedModulus() const;
    void SetRoadbedModulus(float modulus);

    CAASHTOData m_data;
    float m_seasonalModulus[kSeasons];  // 0 = not given
    float m_adt;                        // average daily traffic
    float m_commercial;                 // fraction of commercial vehicles
    float m_laneDistribution;
    float m_directionalSplit;
    float m_growthFactor;              // annual growth, fraction
    float m_esalFactor;                // 18-kip ESALs per commercial vehicle
    float m_years;                     // design period
    float m_roundingUnit;              // inches or mm
    float m_roadbedModulusBeyondRows;  // 6 layers only: row 7 is not in the record

private:
    void SetKindDefaults();
};
