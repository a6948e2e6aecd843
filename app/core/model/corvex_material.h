#pragma once
// Layer record of a mechanistic analysis: 1 to 6 layers, each linear,
// granular or cohesive with its model constants, plus the three asphalt
// sublayers (surface, leveling, base) whose thickness-weighted means make
// up layer 1 when it is linear. Shared with the finite-element program.
#include "app/core/model/generic_material.h"

class CCorvexMaterialData : public CGenericMaterialData {
public:
    static constexpr int kMaxCorvexLayers = 6;
    static constexpr int kSublayers = 3;
    enum MaterialType { kLinear = 0, kGranular = 1, kCohesive = 2 };

    CCorvexMaterialData() { Reset(); }
    CCorvexMaterialData(const CCorvexMaterialData&) = default;

    // The generic stack record; per layer below the count the int32 material
    // type and that type's values; then the three sublayers once (thickness,
    // modulus, density, Poisson, Ko each). A loaded count outside 1..6 is
    // refused; a failed load changes nothing.
    void Serialize(zk::Archive& ar) override;

    void Reset();
    CCorvexMaterialData& operator=(const CCorvexMaterialData& other);
    // The generic conversion (seven rows), densities, K1 to K4, cohesion of
    // all six layers, the sublayers; then layer 1's combined values again.
    void ConvertUnits(int toSI);
    // Keeps the layer count (1 or more); the generic stack, the sublayers,
    // the combined layer 1, densities and Ko by layer count.
    void SetDefaults(int toSI);

    // Layer 1 (row 0) from the sublayers, only while layer 1 is linear. The
    // means need a positive total sublayer thickness; with none they leave
    // the combined values as they are.
    void CombineThickness();
    void CombineModulus();
    void CombineDensity();
    void CombinePoisson();
    void CombineKo();

    int m_materialType[kMaxCorvexLayers];
    float m_density[kMaxCorvexLayers];  // lb/cu.ft; SI = English x 27698.69
    float m_ko[kMaxCorvexLayers];       // lateral earth pressure coefficient
    float m_k1[kMaxCorvexLayers];
    float m_k2[kMaxCorvexLayers];
    float m_k3[kMaxCorvexLayers];
    float m_k4[kMaxCorvexLayers];
    float m_frictionAngle[kMaxCorvexLayers];  // degrees
    float m_cohesion[kMaxCorvexLayers];       // lb/sq.ft or kPa
    int m_granularModel[kMaxCorvexLayers];    // 0 or 1

    float m_subThickness[kSublayers];
    float m_subModulus[kSublayers];
    float m_subDensity[kSublayers];
    float m_subPoisson[kSublayers];
    float m_subKo[kSublayers];

private:
    void Exchange(zk::Archive& ar);
    // Thickness-weighted mean of a sublayer array into `target`, when the
    // sublayers have a positive total thickness.
    void CombineInto(float& target, const float (&values)[kSublayers]) const;
};
