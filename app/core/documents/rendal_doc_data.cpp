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
// A later version may add fields after these. This one reads its own and
// keeps the rest as it read it, with the version: a save writes them back
// unchanged after its own fields, under that version. A later version thus
// finds its additions again, beside whatever this one changed before them.
//
// Readers of the layout alone never see the trailer: a document is read
// record by record and nothing looks at what remains once the station data
// have been read (CZelkDoc::DoOpenDocument does not, nor do the other
// kinds' importers, which read only up to the layer record), so such a
// reader opens a file with a trailer as it always did, without readings.
//
// Bytes after the station data that are no readable trailer (damaged, cut
// short, or not begun by the tag) do not refuse the file: its records are
// whole. The document opens without the readings and deletions the trailer
// may have kept, and says so (TrailerUnread).
constexpr char kTrailerTag[8] = {'Z', 'K', 'B', 'K', 'D', 'T', 'R', 'L'};
constexpr std::int32_t kTrailerVersion = 1;
constexpr std::int32_t kNoReadings = -1;
constexpr std::int32_t kAllSensorBits = (1 << CSensorData::kMaxSensors) - 1;

// Typed readings are kept; readings of an FWD file come from the file.
bool KeepsReadings(const CRendalDocData& d) {
    return d.m_stationData.m_fwdFilePath.empty() && (d.m_flags & kFlagDeflectionData) != 0;
}

void StoreTrailer(zk::Archive& ar, const CRendalDocData& d) {
    const CStationData& st = d.m_stationData;
    const bool readings = KeepsReadings(d);
    const CRendalDocData::LaterTrailerFields& later = d.LaterTrailer();
    // Nothing the layout does not hold.
    if (!readings && st.m_deletions.empty() && later.bytes.empty()) return;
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
    if (!later.bytes.empty()) body.WriteBytes(later.bytes.data(), later.bytes.size());
    ar.WriteBytes(kTrailerTag, sizeof kTrailerTag);
    ar << (later.version > kTrailerVersion ? later.version : kTrailerVersion)
       << static_cast<std::int32_t>(body.Buffer().size());
    ar.WriteBytes(body.Buffer().data(), body.Buffer().size());
}

// The trailer's readings and deletions, read into `readings` (no readings,
// no deletions) and `later`; false when the bytes are no readable trailer,
// which leaves both unusable.
bool ReadTrailer(zk::Archive& ar, CStationData& readings, CRendalDocData::LaterTrailerFields& later) {
    char tag[sizeof kTrailerTag];
    if (ar.Remaining() < sizeof tag) return false;
    ar.ReadBytes(tag, sizeof tag);
    if (std::memcmp(tag, kTrailerTag, sizeof tag) != 0) return false;
    try {
        std::int32_t version = 0, size = 0;
        ar >> version >> size;
        if (version < 1 || size < 0 || static_cast<std::size_t>(size) != ar.Remaining()) return false;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        ar.ReadBytes(bytes.data(), bytes.size());
        zk::Archive body = zk::Archive::ForLoading(std::move(bytes));
        std::int32_t n = 0;
        body >> n;
        if (n != kNoReadings) {
            if (n < 0 || n > CStationData::kMaxStations) return false;
            const std::int32_t m = body.ReadCount(1, CSensorData::kMaxSensors, "sensor count");
            if (m != readings.GetSensorCount()) return false;
            for (std::int32_t i = 0; i < n; ++i) {
                std::string time;
                float temperature = 0, distance = 0, load = 0;
                body >> time >> temperature >> distance >> load;
                std::vector<float> row(static_cast<std::size_t>(m));
                for (float& v : row) body >> v;
                readings.AppendLocation(CTimeString(time), temperature, distance, load, row);
            }
        }
        const std::int32_t count = body.ReadCount(0, CStationData::kMaxStations, "deletion count");
        for (std::int32_t k = 0; k < count; ++k) {
            std::int32_t location = 0, mask = 0;
            body >> location >> mask;
            if (location < 0 || location >= CStationData::kMaxStations || mask < 0 || mask > kAllSensorBits)
                return false;
            readings.m_deletions.push_back({location, mask});
        }
        // This version's fields fill a trailer of its own version exactly;
        // a later one's fields after them are kept.
        if (version == kTrailerVersion && body.Remaining() != 0) return false;
        later = CRendalDocData::LaterTrailerFields{};
        if (version > kTrailerVersion) {
            later.version = version;
            later.bytes.resize(body.Remaining());
            body.ReadBytes(later.bytes.data(), later.bytes.size());
        }
    } catch (const zk::ArchiveError&) {
        return false;
    }
    return true;
}
}  // namespace

std::string UnreadTrailerText(const std::string& path) {
    return "The end of the file\n" + path +
           "\nwhich keeps the readings typed by hand and the deleted readings,\ncannot be read, so the document "
           "opens without them.\n\nThe file is left as it is until you save the document.";
}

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
    m_trailerUnread = other.m_trailerUnread;
    m_laterTrailer = other.m_laterTrailer;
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
    loaded.m_trailerUnread = false;
    loaded.m_laterTrailer = LaterTrailerFields{};
    if (ar.Remaining() > 0) {
        // Read into a copy: a trailer that cannot be read gives nothing.
        CStationData withTrailer = loaded.m_stationData;
        LaterTrailerFields later;
        if (ReadTrailer(ar, withTrailer, later)) {
            withTrailer.ResetCache();
            loaded.m_stationData = withTrailer;
            loaded.m_laterTrailer = std::move(later);
        } else {
            loaded.m_trailerUnread = true;
            std::vector<std::uint8_t> rest(ar.Remaining());
            ar.ReadBytes(rest.data(), rest.size());
        }
    }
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
