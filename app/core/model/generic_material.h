#pragma once
// The layer stack shared by the four material records: up to seven layers of
// name, thickness, modulus and Poisson's ratio, top layer first. All seven
// rows always exist and are always stored; rows at or beyond the layer count
// keep whatever they last held.
//
// Plain C++: the main program and the engine programs (finite-element and
// overlay design) use the same record and the same serial form.
#include <string>

namespace zk {
class Archive;
}

// Unit factors shared by the records (English value x factor = SI value).
namespace zk::units {
constexpr double kLength = 25.4;          // in -> mm
constexpr double kModulus = 6.894757;     // psi -> kPa
constexpr double kForce = 4.448222;       // lb -> N
constexpr double kCohesion = 0.04788026;  // lb/sq.ft -> kPa
// Files written in SI by the earlier program carry densities scaled by this
// factor (not 16.018463), and the finite-element program divides by it again,
// so it stays.
constexpr double kDensity = 27698.69;

// In-place helpers: toSI == 1 multiplies, any other value divides.
inline void Scale(float& v, double factor, int toSI) { v = static_cast<float>(toSI == 1 ? v * factor : v / factor); }
// Degrees F <-> degrees C (toSI == 1: F to C).
inline void ConvertTemperature(float& t, int toSI) {
    t = static_cast<float>(toSI == 1 ? (t - 32.0) * 5.0 / 9.0 : t * 1.8 + 32.0);
}
}  // namespace zk::units

class CGenericMaterialData {
public:
    static constexpr int kMaxLayers = 7;

    CGenericMaterialData();
    CGenericMaterialData(const CGenericMaterialData& other) = default;
    virtual ~CGenericMaterialData() = default;

    // Generic layer stack record: int32 layer count, then seven rows of
    // {string name, float thickness, float modulus, float Poisson}. A loaded
    // layer count outside 1..7 is refused with zk::ArchiveError; a failed load
    // leaves the record as it was.
    virtual void Serialize(zk::Archive& ar);

    // Layer count 1, seven empty names, every value 0.
    void Reset();
    CGenericMaterialData& operator=(const CGenericMaterialData& other);
    // All seven rows, whatever the layer count: 1 = English to SI, any other
    // value back to English. Poisson's ratio has no unit.
    void ConvertUnits(int toSI);
    // The default stack for the current layer count (1 to 6, totalling 60 in),
    // in SI when toSI is non-zero. A count of 7 gets the row-0 values and
    // the last-layer total only; counts outside 1..7 only the row-0 values.
    void SetDefaults(int toSI);

    int m_layerCount = 1;
    std::string m_name[kMaxLayers];
    float m_thickness[kMaxLayers];
    float m_modulus[kMaxLayers];
    float m_poisson[kMaxLayers];

protected:
    // The stack record with the layer count checked against lo..hi, the
    // limit of the record that nests it, before anything uses the count.
    // Loads straight into this record; callers that must keep the record
    // unchanged on failure load into a copy.
    void SerializeStack(zk::Archive& ar, int lo, int hi);
};
