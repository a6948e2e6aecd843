/*
 * Turns "hh:mm:ss" texts into day fractions, and stores, converts and resets the air-temperature
 * data. CTemperatureData handles its own temperatures and times and passes each operation on to
 * its nested thermal record. Loads read into temporaries and assign last, so an exception from the
 * archive leaves the object as it was. No value records its own units, so a caller must convert
 * exactly once per change of units.
 */
#include "app/core/model/temperature_data.h"

#include "platform/archive.h"

#include <cctype>
#include <charconv>

namespace {

// A decimal number at the start of the text (after blanks); 0 when none.
double ReadNumber(const std::string& s) {
    std::size_t k = 0;
    while (k < s.size() && std::isspace(static_cast<unsigned char>(s[k]))) ++k;
    // std::from_chars takes no leading plus sign, so "+5" would read as 0 without this step.
    if (k < s.size() && s[k] == '+') ++k;
    double v = 0.0;
    const char* begin = s.data() + k;
    const auto r = std::from_chars(begin, s.data() + s.size(), v);
    return r.ec == std::errc() ? v : 0.0;
}

void ScaleBy(float& v, double factor, int toSI) { v = static_cast<float>(toSI == 1 ? v * factor : v / factor); }

}  // namespace

// Splits from the right, so the last part is the seconds: "7:12:00" gives (0 / 60 + 12) / 60 + 7 =
// 7.2 hours, / 24 = 0.3. "7:12" is therefore 7 minutes 12 seconds. Nothing limits the parts:
// "25:00:00" gives more than 1.
float CTimeString::GetDayFraction() const {
    std::string rest = m_text;
    double seconds = 0.0, minutes = 0.0, hours = 0.0;
    std::size_t colon = rest.rfind(':');
    if (colon == std::string::npos) {
        seconds = ReadNumber(rest);
    } else {
        seconds = ReadNumber(rest.substr(colon + 1));
        rest.erase(colon);
        colon = rest.rfind(':');
        if (colon == std::string::npos) {
            minutes = ReadNumber(rest);
        } else {
            minutes = ReadNumber(rest.substr(colon + 1));
            hours = ReadNumber(rest.substr(0, colon));
        }
    }
    return static_cast<float>(((seconds / 60.0 + minutes) / 60.0 + hours) / 24.0);
}

void CMoreTemperatureData::Serialize(zk::Archive& ar) {
    // The order of this table is the stored order for both directions; changing it would misread
    // saved documents.
    float* values[11] = {
        &m_diffusivity,  &m_zenithAngle,         &m_transmission,         &m_absorptivity, &m_emissivity,
        &m_conductivity, &m_surfaceHeatTransfer, &m_atmosphericRadiation, &m_depthX,       &m_diffAtMax,
        &m_diffAtMin};
    if (ar.IsStoring()) {
        ar << m_crossingTime.GetText();
        for (float* v : values) ar << *v;
        return;
    }
    std::string crossing;
    float read[11];
    ar >> crossing;
    for (float& v : read) ar >> v;
    m_crossingTime.SetText(crossing);
    for (int k = 0; k < 11; ++k) *values[k] = read[k];
}

// Unlike the assignment operator, this leaves m_pFlags alone, so the target stays tied to its own
// document.
void CMoreTemperatureData::CopyFrom(const CMoreTemperatureData& o) {
    m_crossingTime = o.m_crossingTime;
    m_diffusivity = o.m_diffusivity;
    m_zenithAngle = o.m_zenithAngle;
    m_transmission = o.m_transmission;
    m_absorptivity = o.m_absorptivity;
    m_emissivity = o.m_emissivity;
    m_conductivity = o.m_conductivity;
    m_surfaceHeatTransfer = o.m_surfaceHeatTransfer;
    m_atmosphericRadiation = o.m_atmosphericRadiation;
    m_depthX = o.m_depthX;
    m_diffAtMax = o.m_diffAtMax;
    m_diffAtMin = o.m_diffAtMin;
}

void CMoreTemperatureData::ConvertUnits(int toSI) {
    ScaleBy(m_diffusivity, kDiffusivityFactor, toSI);
    ScaleBy(m_conductivity, kConductivityFactor, toSI);
    ScaleBy(m_depthX, kDepthFactor, toSI);
    // Differences take the factor without the 32-degree offset: 10.8 F becomes about 6 C.
    ScaleBy(m_diffAtMax, kDifferenceFactor, toSI);
    ScaleBy(m_diffAtMin, kDifferenceFactor, toSI);
}

void CMoreTemperatureData::SetDefaults(int toSI) {
    m_crossingTime.SetText("7:12:00");
    m_diffusivity = 0.03983f;
    m_zenithAngle = 22.0f;
    m_transmission = 0.75f;
    m_absorptivity = 0.9f;
    m_emissivity = 0.9f;
    m_conductivity = 0.8f;
    m_surfaceHeatTransfer = 3.5f;
    m_atmosphericRadiation = 0.7f;
    m_depthX = 0.1875f;
    m_diffAtMax = 10.8f;
    m_diffAtMin = 5.4f;
    // Passes 1 rather than toSI, because ConvertUnits divides for any other value.
    if (toSI) ConvertUnits(1);
}

void CTemperatureData::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) {
        ar << m_maxAirTemperature << m_minAirTemperature << m_timeOfMax.GetText() << m_timeOfMin.GetText();
        m_more.Serialize(ar);
        return;
    }
    // Starts as a copy of this object so that the flags pointers, which are not in the archive,
    // survive the final assignment.
    CTemperatureData loaded(*this);
    std::string tmax, tmin;
    ar >> loaded.m_maxAirTemperature >> loaded.m_minAirTemperature >> tmax >> tmin;
    loaded.m_timeOfMax.SetText(tmax);
    loaded.m_timeOfMin.SetText(tmin);
    loaded.m_more.Serialize(ar);
    *this = loaded;
}

void CTemperatureData::ConvertUnits(int toSI) {
    zk::units::ConvertFwdTemperature(m_maxAirTemperature, toSI);
    zk::units::ConvertFwdTemperature(m_minAirTemperature, toSI);
    m_more.ConvertUnits(toSI);
}

void CTemperatureData::SetDefaults() {
    m_maxAirTemperature = 0.0f;
    m_minAirTemperature = 0.0f;
    m_timeOfMax.SetText("");
    m_timeOfMin.SetText("");
    m_more.SetDefaults(0);
}
