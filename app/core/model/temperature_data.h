#pragma once
// Time-of-day text and the air-temperature data of the asphalt temperature
// correction, kept with the FWD test data of a backcalculation.
#include <string>

namespace zk {
class Archive;
}

// A time of day as "hh:mm:ss" (hours may have one digit). Stored by its
// owners as a plain string.
class CTimeString {
public:
    CTimeString() = default;
    CTimeString(const std::string& text) : m_text(text) {}  // NOLINT: a text is a time
    CTimeString(const CTimeString&) = default;
    CTimeString& operator=(const CTimeString&) = default;
    virtual ~CTimeString() = default;

    void SetText(const std::string& text) { m_text = text; }
    const std::string& GetText() const { return m_text; }

    // The time as a fraction of a day: "7:12:00" is 0.3. A text without ':'
    // is seconds; an empty text is 0. Each part is read as a decimal number
    // (0 when it holds none).
    float GetDayFraction() const;

private:
    std::string m_text;
};

// Thermal parameters of the heat-transfer temperature prediction.
class CMoreTemperatureData {
public:
    CMoreTemperatureData() { SetDefaults(0); }
    CMoreTemperatureData(const CMoreTemperatureData&) = default;
    CMoreTemperatureData& operator=(const CMoreTemperatureData&) = default;
    virtual ~CMoreTemperatureData() = default;

    // String crossing time, then the eleven floats in the order below.
    virtual void Serialize(zk::Archive& ar);
    // Crossing time and the eleven values; not the owner pointer.
    void CopyFrom(const CMoreTemperatureData& other);
    // Multiplies (1) or divides (otherwise) the five values with units.
    void ConvertUnits(int toSI);
    // Crossing time "7:12:00" and the English defaults; converted to SI when
    // toSI is non-zero.
    void SetDefaults(int toSI);
    void Reset() { SetDefaults(0); }

    // English x factor = SI.
    static constexpr double kDiffusivityFactor = 0.0929;    // ft^2/hr -> m^2/hr
    static constexpr double kConductivityFactor = 5.678;    // Btu/hr*ft^2*F -> W/m^2*C
    static constexpr double kDepthFactor = 0.3048;          // ft -> m
    static constexpr double kDifferenceFactor = 0.5555556;  // F -> C, a difference

    const int* m_pFlags = nullptr;  // the owning document's flags word; not stored
    CTimeString m_crossingTime;
    float m_diffusivity;           // 1 thermal diffusivity
    float m_zenithAngle;           // 2
    float m_transmission;          // 3 transmission coefficient
    float m_absorptivity;          // 4 solar absorptivity
    float m_emissivity;            // 5
    float m_conductivity;          // 6 thermal conductivity
    float m_surfaceHeatTransfer;   // 7 surface heat transfer coefficient
    float m_atmosphericRadiation;  // 8 atmospheric radiation coefficient
    float m_depthX;                // 9 depth at which Tx is measured
    float m_diffAtMax;             // 10 temperature difference at the maximum air temperature
    float m_diffAtMin;             // 11 temperature difference at the minimum air temperature
};

class CTemperatureData {
public:
    CTemperatureData() { SetDefaults(); }
    CTemperatureData(const CTemperatureData&) = default;
    CTemperatureData& operator=(const CTemperatureData&) = default;
    virtual ~CTemperatureData() = default;

    // Float maximum, float minimum, string time of maximum, string time of
    // minimum, then the thermal parameters.
    virtual void Serialize(zk::Archive& ar);
    // Both air temperatures (F <-> C), then the thermal parameters.
    void ConvertUnits(int toSI);
    // Temperatures 0, times empty, thermal parameters to English defaults.
    void SetDefaults();
    // Points both records at the document's flags word.
    void SetOwnerFlags(const int* flags) {
        m_pFlags = flags;
        m_more.m_pFlags = flags;
    }

    const int* m_pFlags = nullptr;     // bit 4: SI units; bit 0x200: prediction model
    float m_maxAirTemperature = 0.0f;  // yesterday's maximum
    float m_minAirTemperature = 0.0f;  // today's minimum
    CTimeString m_timeOfMax;
    CTimeString m_timeOfMin;
    CMoreTemperatureData m_more;
};

namespace zk::units {
// Degrees of a temperature reading, with the factor the FWD data use.
inline void ConvertFwdTemperature(float& t, int toSI) {
    t = static_cast<float>(toSI == 1 ? (t - 32.0) * 0.5555556 : t * 1.8 + 32.0);
}
}  // namespace zk::units
