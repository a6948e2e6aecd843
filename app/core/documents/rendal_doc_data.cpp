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
//   8 bytes  tag "ZKBKDTR2"
//   int32    version (2)
//   int32    size of the rest in bytes
//   records, each followed by the uint32 CRC-32 of its bytes (the first
//   one's taken on from the CRC-32 of the version word):
//     head      int32 readings: -1 none kept (they come from the FWD file),
//               else the location count n (0..500); int32 sensor count m
//               (that of the station data); int32 deletion count (0..500)
//     n times   string test time, float temperature, float distance,
//               float load, m float deflections
//     per deletion  int32 location (0..499), int32 sensor mask (10 bits)
//
// Version 1 had no check and the tag "ZKBKDTRL": after the size, int32
// readings (-1 or n), when n >= 0 int32 m and the n locations as above,
// then int32 deletion count and the deletions. Such files still open as
// they did. Each layout has its own tag, so that no damaged version word
// makes the one be read as the other.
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
// Bytes after the station data that are no whole trailer (damaged, cut
// short, or not begun by the tag) do not refuse the file: its records are
// whole. The locations and deletions read whole before the damage are
// kept, what follows it is not, and the document says what it lost
// (TrailerUnread, Loss).
constexpr char kUncheckedTrailerTag[8] = {'Z', 'K', 'B', 'K', 'D', 'T', 'R', 'L'};
constexpr char kTrailerTag[8] = {'Z', 'K', 'B', 'K', 'D', 'T', 'R', '2'};
constexpr std::int32_t kTrailerVersion = 2;
constexpr std::int32_t kUncheckedTrailerVersion = 1;
constexpr std::int32_t kNoReadings = -1;
constexpr std::int32_t kAllSensorBits = (1 << CSensorData::kMaxSensors) - 1;

using Loss = CRendalDocData::TrailerLoss;

// Typed readings are kept; readings of an FWD file come from the file.
bool KeepsReadings(const CRendalDocData& d) {
    return d.m_stationData.m_fwdFilePath.empty() && (d.m_flags & kFlagDeflectionData) != 0;
}

std::uint32_t VersionCrc(std::int32_t version) {
    zk::Archive v = zk::Archive::ForStoring();
    v << version;
    return zk::Crc32(v.Buffer().data(), v.Buffer().size());
}

void StoreTrailer(zk::Archive& ar, const CRendalDocData& d) {
    const CStationData& st = d.m_stationData;
    const bool readings = KeepsReadings(d);
    const CRendalDocData::LaterTrailerFields& later = d.LaterTrailer();
    // Nothing the layout does not hold.
    if (!readings && st.m_deletions.empty() && later.bytes.empty()) return;
    const std::int32_t version = later.version > kTrailerVersion ? later.version : kTrailerVersion;
    zk::Archive body = zk::Archive::ForStoring();
    std::uint32_t seed = VersionCrc(version);
    auto record = [&body, &seed](auto write) {
        zk::Archive r = zk::Archive::ForStoring();
        write(r);
        body.WriteBytes(r.Buffer().data(), r.Buffer().size());
        body << zk::Crc32(r.Buffer().data(), r.Buffer().size(), seed);
        seed = 0;
    };
    const int n = readings ? st.GetStationCount() : kNoReadings;
    const int m = st.GetSensorCount();
    record([&](zk::Archive& r) {
        r << static_cast<std::int32_t>(n) << static_cast<std::int32_t>(m)
          << static_cast<std::int32_t>(st.m_deletions.size());
    });
    for (int i = 0; i < n; ++i)
        record([&](zk::Archive& r) {
            r << st.m_testTimes[i].GetText() << st.m_temperatures[i] << st.m_distances[i] << st.m_loads[i];
            for (int j = 0; j < m; ++j) r << st.GetDeflection(i, j);
        });
    for (const DELETION& e : st.m_deletions)
        record([&](zk::Archive& r) { r << static_cast<std::int32_t>(e.location) << static_cast<std::int32_t>(e.mask); });
    if (!later.bytes.empty()) body.WriteBytes(later.bytes.data(), later.bytes.size());
    ar.WriteBytes(kTrailerTag, sizeof kTrailerTag);
    ar << version << static_cast<std::int32_t>(body.Buffer().size());
    ar.WriteBytes(body.Buffer().data(), body.Buffer().size());
}

// One location's values, read whole or not at all.
struct LocationValues {
    std::string time;
    float temperature = 0, distance = 0, load = 0;
    std::vector<float> row;
};

LocationValues ReadLocation(zk::Archive& body, int m) {
    LocationValues v;
    body >> v.time >> v.temperature >> v.distance >> v.load;
    v.row.resize(static_cast<std::size_t>(m));
    for (float& x : v.row) body >> x;
    return v;
}

void Append(CStationData& st, const LocationValues& v) {
    st.AppendLocation(CTimeString(v.time), v.temperature, v.distance, v.load, v.row);
}

bool ValidDeletion(std::int32_t location, std::int32_t mask) {
    return location >= 0 && location < CStationData::kMaxStations && mask >= 0 && mask <= kAllSensorBits;
}

// The fields of an unchecked trailer, as far as they read whole: each
// location and deletion taken as it is read, so a damage keeps what came
// before it. False at the first value that cannot be read or is out of
// range.
bool ReadUncheckedFields(zk::Archive& body, CStationData& readings, Loss& loss) {
    try {
        std::int32_t n = 0;
        body >> n;
        if (n == kNoReadings) {
            loss.readingsInFile = 0;
        } else {
            if (n < 0 || n > CStationData::kMaxStations) return false;
            std::int32_t m = 0;
            body >> m;
            if (m != readings.GetSensorCount()) return false;
            loss.readingsInFile = n;
            for (std::int32_t i = 0; i < n; ++i) {
                Append(readings, ReadLocation(body, m));
                ++loss.readingsKept;
            }
        }
        std::int32_t count = 0;
        body >> count;
        if (count < 0 || count > CStationData::kMaxStations) return false;
        loss.deletionsInFile = count;
        for (std::int32_t k = 0; k < count; ++k) {
            std::int32_t location = 0, mask = 0;
            body >> location >> mask;
            if (!ValidDeletion(location, mask)) return false;
            readings.m_deletions.push_back({location, mask});
            ++loss.deletionsKept;
        }
    } catch (const zk::ArchiveError&) {
        return false;
    }
    return true;
}

// Reads one record with `read` and checks it against the CRC-32 after it.
template <class F>
bool ReadCheckedRecord(zk::Archive& body, std::uint32_t seed, F read) {
    try {
        const std::size_t start = body.Position();
        read();
        const std::size_t end = body.Position();
        std::uint32_t crc = 0;
        body >> crc;
        return crc == zk::Crc32(body.Buffer().data() + start, end - start, seed);
    } catch (const zk::ArchiveError&) {
        return false;
    }
}

// The fields of a checked trailer: each record taken once its check
// holds; false at the first that does not.
bool ReadCheckedFields(zk::Archive& body, std::int32_t version, CStationData& readings, Loss& loss) {
    std::int32_t n = 0, m = 0, count = 0;
    if (!ReadCheckedRecord(body, VersionCrc(version), [&] { body >> n >> m >> count; })) return false;
    if (n != kNoReadings && (n < 0 || n > CStationData::kMaxStations || m != readings.GetSensorCount())) return false;
    if (count < 0 || count > CStationData::kMaxStations) return false;
    loss.readingsInFile = n == kNoReadings ? 0 : n;
    loss.deletionsInFile = count;
    for (std::int32_t i = 0; i < loss.readingsInFile; ++i) {
        LocationValues v;
        if (!ReadCheckedRecord(body, 0, [&] { v = ReadLocation(body, m); })) return false;
        Append(readings, v);
        ++loss.readingsKept;
    }
    for (std::int32_t k = 0; k < count; ++k) {
        std::int32_t location = 0, mask = 0;
        if (!ReadCheckedRecord(body, 0, [&] { body >> location >> mask; }) || !ValidDeletion(location, mask))
            return false;
        readings.m_deletions.push_back({location, mask});
        ++loss.deletionsKept;
    }
    return true;
}

// The trailer's readings and deletions, read into `readings` (no readings,
// no deletions) and `later`. True when the trailer is whole; otherwise
// `readings` holds what was read whole before the damage and `loss` says
// how much the file held, as far as it could tell.
bool ReadTrailer(zk::Archive& ar, CStationData& readings, CRendalDocData::LaterTrailerFields& later, Loss& loss) {
    char tag[sizeof kTrailerTag];
    if (ar.Remaining() < sizeof tag) return false;
    ar.ReadBytes(tag, sizeof tag);
    const bool checked = std::memcmp(tag, kTrailerTag, sizeof tag) == 0;
    if (!checked && std::memcmp(tag, kUncheckedTrailerTag, sizeof tag) != 0) return false;
    if (ar.Remaining() < 8) return false;
    std::int32_t version = 0, size = 0;
    ar >> version >> size;
    if (checked ? version < kTrailerVersion : version != kUncheckedTrailerVersion) return false;
    // A size beyond the file is a file cut short: what there is is read.
    const bool sized = size >= 0 && static_cast<std::size_t>(size) == ar.Remaining();
    const std::size_t available =
        size >= 0 ? std::min(static_cast<std::size_t>(size), ar.Remaining()) : ar.Remaining();
    std::vector<std::uint8_t> bytes(available);
    ar.ReadBytes(bytes.data(), bytes.size());
    zk::Archive body = zk::Archive::ForLoading(std::move(bytes));
    const bool fields =
        checked ? ReadCheckedFields(body, version, readings, loss) : ReadUncheckedFields(body, readings, loss);
    if (!fields || !sized) return false;
    // This version's fields fill a trailer of its own version exactly;
    // a later one's fields after them are kept.
    if (version <= kTrailerVersion && body.Remaining() != 0) return false;
    later = CRendalDocData::LaterTrailerFields{};
    if (version > kTrailerVersion) {
        later.version = version;
        later.bytes.resize(body.Remaining());
        body.ReadBytes(later.bytes.data(), later.bytes.size());
    }
    return true;
}

// "location 3", "locations 3 to 5": 1-based, first..last.
std::string Locations(int first, int last) {
    return first == last ? "location " + std::to_string(first)
                         : "locations " + std::to_string(first) + " to " + std::to_string(last);
}
}  // namespace

bool CRendalDocData::TrailerLoss::LostAnything() const {
    return readingsInFile < 0 || readingsKept < readingsInFile || deletionsInFile < 0 ||
           deletionsKept < deletionsInFile;
}

std::string TrailerLossText(const CRendalDocData::TrailerLoss& loss) {
    std::string readings, deletions;
    if (loss.readingsInFile < 0)
        readings = loss.readingsKept == 0
                       ? "the readings typed by hand"
                       : "the readings typed by hand after " + Locations(loss.readingsKept, loss.readingsKept);
    else if (loss.readingsKept < loss.readingsInFile)
        readings = "the readings typed by hand at " + Locations(loss.readingsKept + 1, loss.readingsInFile);
    if (loss.deletionsInFile < 0)
        deletions = loss.deletionsKept == 0
                        ? "the deleted readings"
                        : "the deleted readings after the first " + std::to_string(loss.deletionsKept) + " deletions";
    else if (loss.deletionsKept == 0 && loss.deletionsInFile > 0)
        deletions = "the deleted readings";
    else if (loss.deletionsKept < loss.deletionsInFile)
        deletions = std::to_string(loss.deletionsInFile - loss.deletionsKept) + " of the " +
                    std::to_string(loss.deletionsInFile) + " deletions";
    if (readings.empty()) return deletions;
    if (deletions.empty()) return readings;
    return readings + " and " + deletions;
}

std::string UnreadTrailerText(const std::string& path, const CRendalDocData::TrailerLoss& loss) {
    const bool keptSome = loss.readingsKept > 0 || loss.deletionsKept > 0;
    return "The end of the file\n" + path +
           "\nwhich keeps the readings typed by hand and the deleted readings, is damaged:\n" +
           TrailerLossText(loss) + " cannot be read, so the document opens without them." +
           (keptSome ? "\nWhat was read before the damage is kept." : "") +
           "\n\nThe file is left as it is until you save the document.";
}

std::string SaveOverDamagedTrailerText(const std::string& path, const CRendalDocData::TrailerLoss& loss) {
    return "The end of the file\n" + path + "\nwas damaged when the document was opened: " + TrailerLossText(loss) +
           " could not be read.\nSaving replaces the file, and they are lost for good.\n\nSave anyway?";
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
    m_trailerLoss = other.m_trailerLoss;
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
    loaded.m_trailerLoss = TrailerLoss{};
    loaded.m_laterTrailer = LaterTrailerFields{};
    if (ar.Remaining() > 0) {
        LaterTrailerFields later;
        TrailerLoss loss;
        // What a damaged trailer held before the damage is kept.
        CStationData& withTrailer = loaded.m_stationData;
        if (ReadTrailer(ar, withTrailer, later, loss)) {
            loaded.m_laterTrailer = std::move(later);
        } else {
            // A damage that cost nothing (bytes after a whole trailer, a
            // wrong size word) is mended by the next save, unasked.
            loaded.m_trailerUnread = loss.LostAnything();
            if (loaded.m_trailerUnread) loaded.m_trailerLoss = loss;
            std::vector<std::uint8_t> rest(ar.Remaining());
            ar.ReadBytes(rest.data(), rest.size());
        }
        withTrailer.ResetCache();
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
