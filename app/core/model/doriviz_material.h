#pragma once
// Layer record of a mechanistic (overlay) design: row 0 is the overlay
// layer, rows 1 to n the pavement layers (the layer count n counts those, so
// rows 0..n are used), plus the load, climate and performance inputs.
// Shared with the overlay design program.
#include "app/core/model/generic_material.h"

class CDorivizMaterialData : public CGenericMaterialData {
public:
    // Rows 0..n must fit the seven rows.
    static constexpr int kMaxDorivizLayers = kMaxLayers - 1;

    CDorivizMaterialData() { SetDefaults(0); }
    CDorivizMaterialData(const CDorivizMaterialData&) = default;

    // The generic stack record, then design ESAL, kinematic viscosity, air
    // temperature, wheel load, tire pressure, allowable fatigue damage,
    // allowable rut depth (wheel load before tire pressure). A loaded count
    // outside 1..6 is refused; a failed load changes nothing.
    void Serialize(zk::Archive& ar) override;

    // The generic reset and the seven values 0.
    void Reset();
    CDorivizMaterialData& operator=(const CDorivizMaterialData& other);
    // The generic conversion; air temperature, tire pressure, wheel load,
    // allowable rut depth.
    void ConvertUnits(int toSI);
    // Does not reset: the seven values, the overlay row 0 and, for 3 to 5
    // pavement layers, rows 1 up. Other rows keep their values.
    void SetDefaults(int toSI);

    float m_designEsal = 0.0f;
    float m_viscosity = 0.0f;       // kinematic viscosity, centistokes
    float m_airTemperature = 0.0f;  // degrees F or C
    float m_tirePressure = 0.0f;    // psi or kPa
    float m_wheelLoad = 0.0f;       // lb or N
    float m_fatigueDamage = 0.0f;   // allowable, percent
    float m_rutDepth = 0.0f;        // allowable, in or mm

private:
    void Exchange(zk::Archive& ar);
};
