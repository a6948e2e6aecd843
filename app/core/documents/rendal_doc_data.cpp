#include "app/core/documents/rendal_doc_data.h"

#include "app/core/logic/doc_types.h"
#include "platform/archive.h"

namespace {
constexpr double kModulusFactor = 6.894757;  // psi -> kPa
constexpr double kLengthFactor = 25.4;       // in -> mm

void Scale(float& v, double factor, int toSI) {
    v = static_cast<float>(toSI == 1 ? v * factor : v / factor);
}
}  // namespace

CRendalDocData::CRendalDocData() {
    m_material.Reset();
    PointTemperatureRecordsAtFlags();
}

CRendalDocData::CRendalDocData(const CRendalDocData& other) : CZelkDocData(other) {
    *this = other;
}

CRendalDocData& CRendalDocData::operator=(const CRendalDocData& other) {
    if (this == &other) return *this;
    CZelkDocData::operator=(other);
    m_deflectionDecimals = other.m_deflectionDecimals;
    m_gradientInterval = other.m_gradientInterval;
    m_maxIterations = other.m_maxIterations;
    m_modulusTolerance = other.m_modulusTolerance;
    m_rmsTolerance = other.m_rmsTolerance;
    m_pavementType = other.m_pavementType;
    m_stiffModulus = other.m_stiffModulus;
    m_stiffPoisson = other.m_stiffPoisson;
    m_stiffDepth = other.m_stiffDepth;
    m_segmentFirst = other.m_segmentFirst;
    m_segmentLast = other.m_segmentLast;
    m_material = other.m_material;
    m_stationData = other.m_stationData;
    PointTemperatureRecordsAtFlags();
    return *this;
}

void CRendalDocData::PointTemperatureRecordsAtFlags() {
    // The temperature records read the units and the prediction model from
    // the flags word; int and uint32 share their representation.
    m_stationData.m_temperatureData.SetOwnerFlags(reinterpret_cast<const int*>(&m_flags));
}

std::string CRendalDocData::TypeName() const { return zk_doctypes::kDocTypes[2].typeName; }
std::string CRendalDocData::VersionKey() const { return zk_doctypes::kDocTypes[2].versionKey; }

void CRendalDocData::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) {
        CZelkDocData::Serialize(ar);
        ar << m_deflectionDecimals << m_gradientInterval << m_maxIterations << m_modulusTolerance
           << m_rmsTolerance << m_pavementType << m_stiffModulus << m_stiffPoisson << m_stiffDepth
           << m_segmentFirst << m_segmentLast;
        m_material.Serialize(ar);
        m_stationData.Serialize(ar);
        return;
    }
    // Everything is read into a copy and taken over only when the whole
    // file was read: a refused file leaves no trace in the document.
    CRendalDocData loaded(*this);
    loaded.CZelkDocData::Serialize(ar);
    ar >> loaded.m_deflectionDecimals >> loaded.m_gradientInterval >> loaded.m_maxIterations >>
        loaded.m_modulusTolerance >> loaded.m_rmsTolerance >> loaded.m_pavementType >>
        loaded.m_stiffModulus >> loaded.m_stiffPoisson >> loaded.m_stiffDepth >>
        loaded.m_segmentFirst >> loaded.m_segmentLast;
    loaded.m_material.Serialize(ar);
    // Empties the readings and the deletion list first.
    loaded.m_stationData.Serialize(ar);
    *this = loaded;
}

void CRendalDocData::ConvertUnits(int toSI) {
    CZelkDocData::ConvertUnits(toSI);
    m_material.ConvertUnits(toSI);
    m_stationData.ConvertUnits(toSI);
    Scale(m_stiffModulus, kModulusFactor, toSI);
    // -1 (not set) becomes -25.4 and comes back as -1: still negative.
    Scale(m_stiffDepth, kLengthFactor, toSI);
}

void CRendalDocData::SetDefaults() {
    CZelkDocData::SetDefaults();
    m_deflectionDecimals = 2;
    m_gradientInterval = 3;
    m_maxIterations = 10;
    m_modulusTolerance = 1.0f;
    m_rmsTolerance = 1.0f;
    m_material.m_layerCount = 3;
    m_material.SetDefaults(0);
    m_stationData.m_fwdType = "Torv FWD";
    m_stationData.SetSensorCount(7);  // widens the deflection rows
    m_stationData.m_plateRadius = 5.91f;
    m_stationData.SetDefaultLayout(1);
    m_stationData.SetDefaultWeights();
    m_pavementType = 0;
    m_segmentFirst = 0;
    m_segmentLast = 0;
    m_stiffModulus = 2000000.0f;
    m_stiffPoisson = 0.45f;
    m_stiffDepth = -1.0f;
}
