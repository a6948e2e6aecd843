#pragma once
// Layer rows and design inputs of an AASHTO 1993 design. Rows 0, 1 and 2 are
// the asphalt layer split into surface, leveling and base course, rows 3 to n
// the further layers and row n + 1 the roadbed modulus; the record keeps one
// name per layer (n names), not one per row. Poisson's ratio is not used.
#include "app/core/model/generic_material.h"

class CAASHTOData : public CGenericMaterialData {
public:
    // Names are kept for six layers; a stored layer count above that is a
    // damaged file.
    static constexpr int kMaxNamedLayers = 6;

    CAASHTOData() { Reset(); }
    CAASHTOData(const CAASHTOData&) = default;

    // int32 layer count; seven rows of {modulus, drainage, layer coefficient,
    // thickness, calculated thickness}; ESAL, Pi, Pt, reliability, So; then
    // one name per layer. The generic stack record is not part of it. A
    // loaded count outside 0..6 is refused; a failed load changes nothing.
    void Serialize(zk::Archive& ar) override;

    // Layer count 1, the five row arrays and the design inputs 0, six names
    // empty.
    void Reset();
    // Layer count, the five row arrays, the design inputs and six names.
    CAASHTOData& operator=(const CAASHTOData& other);
    // Rows 0 to 6: thickness and calculated thickness (length), modulus.
    void ConvertUnits(int toSI);
    // Keeps the layer count; design inputs and drainage defaults; the layer
    // rows only for 4 layers.
    void SetDefaults(int toSI);

    float m_drainage[kMaxLayers];
    float m_layerCoefficient[kMaxLayers];
    float m_calcThickness[kMaxLayers];
    float m_esal = 0.0f;         // design 18-kip ESAL
    float m_pi = 0.0f;           // initial serviceability
    float m_pt = 0.0f;           // terminal serviceability
    float m_reliability = 0.0f;  // percent
    float m_so = 0.0f;           // overall standard deviation

private:
    void Exchange(zk::Archive& ar);
};
