#include "app/core/documents/rendal_doc_data.h"

#include "app/core/logic/doc_types.h"
#include "platform/archive.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr double kModulusFactor = 6.894757;  // psi -> kPa
constexpr double kLengthFactor = 25.4;       // in -> mm

void Scale(float& v, double factor, int toSI) { v = static_cast<float>(toSI == 1 ? v * factor : v / factor); }

// ---- what the file keeps after the station data record
//
// The records up to the station data are the .bkd layout every reader of
// the kind knows, and they stay exactly so. What that layout leaves out,
// the readings typed by hand (a document without an FWD file) and the
// deletion list, follows them in a trailer:
//
//   8 bytes  tag "ZKBKDTRL"
//   int32    version (1)
//   int32    size of the rest in bytes
//   int32    readings: -1 none kept (they come from the FWD file), else
//            the location count n (0..500), then int32 sensor count m
//            (that of the station data) and per location: string test
//            time, float temperature, float distance, float load, m float
//            deflections
//   int32    deletion count (0..500), then per entry int32 location
//            (0..499) and int32 sensor mask (10 bits)
//
// A later version may add fields after these; this one skips them by the
// size. Readers of the layout alone never see the trailer: a document is
// read record by record and nothing looks at what remains once the station
// data have been read (CZelkDoc::DoOpenDocument does not, nor do the other
// kinds' importers, which read only up to the layer record), so such a
// reader opens a file with a trailer as it always did, without readings.
constexpr char kTrailerTag[8] = {'Z', 'K', 'B', 'K', 'D', 'T', 'R', 'L'};
constexpr std::int32_t kTrailerVersion = 1;
constexpr std::size_t kTrailerHead = sizeof kTrailerTag + 2 * sizeof(std::int32_t);
constexpr std::int32_t kNoReadings = -1;
constexpr std::int32_t kAllSensorBits = (1 << CSensorData::kMaxSensors) - 1;

// Typed readings are kept; readings of an FWD file come from the file.
bool KeepsReadings(const CRendalDocData& d) {
    return d.m_stationData.m_fwdFilePath.empty() && (d.m_flags & kFlagDeflectionData) != 0;
}

void StoreTrailer(zk::Archive& ar, const CRendalDocData& d) {
    const CStationData& st = d.m_stationData;
    const bool readings = KeepsReadings(d);
    if (!readings && st.m_deletions.empty()) return;  // nothing the layout does not hold
    zk::Archive body = zk::Archive::ForStoring();
    if (readings) {
        const int n = st.GetStationCount();
        const int m = st.GetSensorCount();
        body << static_cast<std::int32_t>(n) << static_cast<std::int32_t>(m);
        for (int i = 0; i < n; ++i) {
            body << st.m_testTimes[i].GetText() << st.m_temperatures[i] << st.m_distances[i] << st.m_loads[i];
            for (int j = 0; j < m; ++j) body << st.GetDeflection(i, j);
        }
    } else {
        body << kNoReadings;
    }
    body << static_cast<std::int32_t>(st.m_deletions.size());
    for (const DELETION& e : st.m_deletions)
        body << static_cast<std::int32_t>(e.location) << static_cast<std::int32_t>(e.mask);
    ar.WriteBytes(kTrailerTag, sizeof kTrailerTag);
    ar << kTrailerVersion << static_cast<std::int32_t>(body.Buffer().size());
    ar.WriteBytes(body.Buffer().data(), body.Buffer().size());
}

// Into station data just read (no readings, no deletions). Bytes that do
// not begin with the tag are left alone, as a reader of the layout leaves
// them; a trailer that does but cannot be read refuses the file.
void LoadTrailer(zk::Archive& ar, CStationData& st) {
    const char* damaged = "The typed readings and deletions kept at the end of the file are damaged.";
    if (ar.Remaining() == 0) return;
    // A file cut inside the tag is a damaged trailer, not foreign bytes.
    char tag[sizeof kTrailerTag];
    const std::size_t seen = std::min(ar.Remaining(), sizeof tag);
    ar.ReadBytes(tag, seen);
    if (std::memcmp(tag, kTrailerTag, seen) != 0) return;  // not ours
    if (seen < sizeof tag || ar.Remaining() < kTrailerHead - sizeof tag) throw zk::ArchiveError(damaged);
    std::int32_t version = 0, size = 0;
    ar >> version >> size;
    if (version < 1 || size < 0 || static_cast<std::size_t>(size) > ar.Remaining()) throw zk::ArchiveError(damaged);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    ar.ReadBytes(bytes.data(), bytes.size());
    zk::Archive body = zk::Archive::ForLoading(std::move(bytes));
    try {
        std::int32_t n = 0;
        body >> n;
        if (n != kNoReadings) {
            if (n < 0 || n > CStationData::kMaxStations) throw zk::ArchiveError(damaged);
            const std::int32_t m = body.ReadCount(1, CSensorData::kMaxSensors, "sensor count");
            if (m != st.GetSensorCount()) throw zk::ArchiveError(damaged);
            for (std::int32_t i = 0; i < n; ++i) {
                std::string time;
                float temperature = 0, distance = 0, load = 0;
                body >> time >> temperature >> distance >> load;
                std::vector<float> row(static_cast<std::size_t>(m));
                for (float& v : row) body >> v;
                st.AppendLocation(CTimeString(time), temperature, distance, load, row);
            }
        }
        const std::int32_t count = body.ReadCount(0, CStationData::kMaxStations, "deletion count");
        for (std::int32_t k = 0; k < count; ++k) {
            std::int32_t location = 0, mask = 0;
            body >> location >> mask;
            if (location < 0 || location >= CStationData::kMaxStations || mask < 0 || mask > kAllSensorBits)
                throw zk::ArchiveError(damaged);
            st.m_deletions.push_back({location, mask});
        }
    } catch (const zk::ArchiveError&) {
        throw zk::ArchiveError(damaged);
    }
    st.ResetCache();
}
}  // namespace

CRendalDocData::CRendalDocData() {
    m_material.Reset();
    PointTemperatureRecordsAtFlags();
}

CRendalDocData::CRendalDocData(const CRendalDocData& other) : CZelkDocData(other) { *this = other; }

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

std::string CRendalDocData::TypeName() const { return zk::doctypes::DocTypeOf(zk::DocKind::Backcalculation).typeName; }
std::string CRendalDocData::VersionKey() const {
    return zk::doctypes::DocTypeOf(zk::DocKind::Backcalculation).versionKey;
}

void CRendalDocData::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) {
        CZelkDocData::Serialize(ar);
        ar << m_deflectionDecimals << m_gradientInterval << m_maxIterations << m_modulusTolerance << m_rmsTolerance
           << m_pavementType << m_stiffModulus << m_stiffPoisson << m_stiffDepth << m_segmentFirst << m_segmentLast;
        m_material.Serialize(ar);
        m_stationData.Serialize(ar);
        StoreTrailer(ar, *this);
        return;
    }
    // Everything is read into a copy and taken over only when the whole
    // file was read: a refused file leaves no trace in the document.
    CRendalDocData loaded(*this);
    loaded.CZelkDocData::Serialize(ar);
    ar >> loaded.m_deflectionDecimals >> loaded.m_gradientInterval >> loaded.m_maxIterations >>
        loaded.m_modulusTolerance >> loaded.m_rmsTolerance >> loaded.m_pavementType >> loaded.m_stiffModulus >>
        loaded.m_stiffPoisson >> loaded.m_stiffDepth >> loaded.m_segmentFirst >> loaded.m_segmentLast;
    loaded.m_material.Serialize(ar);
    // Empties the readings and the deletion list first.
    loaded.m_stationData.Serialize(ar);
    LoadTrailer(ar, loaded.m_stationData);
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
