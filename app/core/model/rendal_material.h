#pragma once
// Layer record of a backcalculation: 3 to 5 layers with seed, maximum and
// minimum moduli. A base modulus of -1 (any negative value once converted)
// marks a layer whose modulus is still to be found.
#include "app/core/model/generic_material.h"

class CRendalMaterialData : public CGenericMaterialData {
public:
    static constexpr int kMinRendalLayers = 3;
    static constexpr int kMaxRendalLayers = 5;

    CRendalMaterialData() { Reset(); }
    CRendalMaterialData(const CRendalMaterialData&) = default;

    // The generic stack record, then per layer below the count: seed,
    // maximum, minimum modulus, int32 improve-AC answer, thickness variation.
    // A loaded count outside 1..5 is refused (the arrays hold five layers;
    // the imports of other documents' stacks may leave fewer than three, and
    // such a file must open again); a failed load changes nothing.
    void Serialize(zk::Archive& ar) override;

    // The generic reset, base moduli of rows 0 to 4 = -1, the three modulus
    // arrays 0, answer 0, variation 0.
    void Reset();
    CRendalMaterialData& operator=(const CRendalMaterialData& other);
    // Rows below the layer count only (thickness, modulus, seed, maximum,
    // minimum), and the thickness variation.
    void ConvertUnits(int toSI);
    // Keeps the layer count; the defaults of 3, 4 or 5 layers.
    void SetDefaults(int toSI);

    int m_improveAC = 0;             // 0 = yes, 1 = no
    float m_thicknessVariation = 0;  // in or mm
    float m_seedModulus[kMaxRendalLayers];
    float m_maxModulus[kMaxRendalLayers];
    float m_minModulus[kMaxRendalLayers];

private:
    void Exchange(zk::Archive& ar);
    int UsedLayers() const;
};
