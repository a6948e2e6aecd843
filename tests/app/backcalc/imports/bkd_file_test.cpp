// The Backcalculation file (.bkd): its bytes, round trips in both unit
// systems, refusal of damaged files, and what comes back of the readings.
#include "app/core/documents/rendal_doc_data.h"
#include "platform/archive.h"
#include "tests/app/backcalc/imports/fwd_test_env.h"
#include "tests/app/core/bytes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

namespace {

using zk_core_test::Bytes;
using zk_fwd_test::FwdScratch;
using zk_fwd_test::SampleFwd;

std::vector<std::uint8_t> Store(CRendalDocData& d) {
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    return ar.Buffer();
}

void Load(CRendalDocData& d, const std::vector<std::uint8_t>& bytes) {
    zk::Archive ar = zk::Archive::ForLoading(bytes);
    d.Serialize(ar);
    EXPECT_EQ(ar.Remaining(), 0u);
}

CRendalDocData NewDoc(const std::string& name = "Untitled1") {
    CRendalDocData d;
    d.InitNew(name);
    d.SetDefaults();
    return d;
}

Bytes Header(const std::string& version, std::int32_t flags, const std::string& base) {
    Bytes b;
    b.Str(version).I32(flags).Str(base);
    for (int i = 0; i < 7; ++i) b.Str("");
    return b;
}

// The layer record of a new document: three layers, written out row by row.
Bytes DefaultMaterial() {
    Bytes b;
    b.I32(3);
    // name, thickness, modulus (-1: to be found), Poisson's ratio
    b.Str("AC").F32(13.5f).F32(-1).F32(0.35f);
    b.Str("Base & Subbase").F32(11).F32(-1).F32(0.4f);
    b.Str("Roadbed").F32(0).F32(-1).F32(0.45f);
    b.Str("").F32(0).F32(-1).F32(0);  // rows 3 and 4 of the five-layer arrays
    b.Str("").F32(0).F32(-1).F32(0);
    b.Str("").F32(0).F32(0).F32(0);
    b.Str("").F32(0).F32(0).F32(0);
    // seed, maximum, minimum, improve-AC answer (1 = no), thickness variation
    b.F32(390000).F32(4000000).F32(39000).I32(1).F32(1);
    b.F32(23000).F32(200000).F32(2300).I32(1).F32(1);
    b.F32(5000).F32(100000).F32(500).I32(1).F32(1);
    return b;
}

// The station data of a new document: "Torv FWD", seven sensors in the
// default layout with weight 1, radius 5.91 in, Pn 9000 lb, the English
// temperature defaults.
Bytes DefaultStations() {
    Bytes b;
    b.I32(7).F32(5.91f);
    const float offsets[7] = {0, 8, 12, 18, 24, 36, 60};
    for (float x : offsets) b.F32(x).F32(1);
    b.Str("Torv FWD").Str("").Str("").Str("").Str("");
    b.F32(9000);
    b.F32(0).F32(0).Str("").Str("");
    b.Str("7:12:00");
    const float more[11] = {0.03983f, 22, 0.75f, 0.9f, 0.9f, 0.8f, 3.5f, 0.7f, 0.1875f, 10.8f, 5.4f};
    for (float v : more) b.F32(v);
    return b;
}

TEST(BkdFile, NewDocumentBytes) {
    CRendalDocData d = NewDoc();
    EXPECT_EQ(d.m_flags, 0u);
    Bytes want = Header("", 0, "Untitled1");
    // deflection decimals, gradient interval, maximum iterations, modulus
    // and RMS tolerance, pavement type, stiff-layer modulus, Poisson's
    // ratio and depth, segment first and last
    want.I32(2).I32(3).I32(10).F32(1.0f).F32(1.0f).I32(0).F32(2000000).F32(0.45f).F32(-1.0f).I32(0).I32(0);
    want.Append(DefaultMaterial()).Append(DefaultStations());
    EXPECT_EQ(Store(d), want.Get());
}

// A document with every field away from its default.
CRendalDocData Busy() {
    CRendalDocData d = NewDoc("busy");
    d.m_version = "4.0";
    d.m_flags = kFlagSI | kFlagAccepted | kFlagStiffLayer | kFlagThermodynamic | kFlagDeflectionData;
    d.m_route = "Route 9";
    d.m_deflectionDecimals = 3;
    d.m_gradientInterval = 4;
    d.m_maxIterations = 25;
    d.m_modulusTolerance = 0.5f;
    d.m_rmsTolerance = 2.5f;
    d.m_pavementType = 1;
    d.m_stiffModulus = 6894757.0f;
    d.m_stiffPoisson = 0.35f;
    d.m_stiffDepth = 5080.0f;
    d.m_segmentFirst = 2;
    d.m_segmentLast = 41;
    d.m_material.m_layerCount = 4;
    d.m_material.SetDefaults(1);
    d.m_material.m_name[1] = "Crushed stone";
    d.m_stationData.m_fwdType = "User Created ASCII";
    d.m_stationData.m_station = "STA 12+00";
    d.m_stationData.m_startMilePost = "MP 3.1";
    d.m_stationData.m_endMilePost = "MP 4.7";
    d.m_stationData.SetSensorCount(9);
    d.m_stationData.m_weight[8] = 0.5f;
    d.m_stationData.m_location[8] = 1800.0f;
    d.m_stationData.m_normalLoad = 40000.0f;
    d.m_stationData.m_temperatureData.m_maxAirTemperature = 31.0f;
    return d;
}

TEST(BkdFile, RoundTripKeepsEveryValue) {
    CRendalDocData d = Busy();
    const auto bytes = Store(d);

    CRendalDocData back;
    back.m_version = "4.0";
    Load(back, bytes);
    EXPECT_EQ(Store(back), bytes);
    EXPECT_EQ(back.m_flags, d.m_flags);
    EXPECT_EQ(back.m_route, "Route 9");
    EXPECT_EQ(back.m_deflectionDecimals, 3);
    EXPECT_EQ(back.m_gradientInterval, 4);
    EXPECT_EQ(back.m_maxIterations, 25);
    EXPECT_EQ(back.m_modulusTolerance, 0.5f);
    EXPECT_EQ(back.m_rmsTolerance, 2.5f);
    EXPECT_EQ(back.m_pavementType, 1);
    EXPECT_EQ(back.m_stiffModulus, 6894757.0f);
    EXPECT_EQ(back.m_stiffPoisson, 0.35f);
    EXPECT_EQ(back.m_stiffDepth, 5080.0f);
    EXPECT_EQ(back.m_segmentFirst, 2);
    EXPECT_EQ(back.m_segmentLast, 41);
    EXPECT_EQ(back.m_material.m_layerCount, 4);
    EXPECT_EQ(back.m_material.m_name[1], "Crushed stone");
    EXPECT_EQ(back.m_stationData.m_fwdType, "User Created ASCII");
    EXPECT_EQ(back.m_stationData.m_endMilePost, "MP 4.7");
    EXPECT_EQ(back.m_stationData.GetSensorCount(), 9);
    EXPECT_EQ(back.m_stationData.m_location[8], 1800.0f);
    EXPECT_EQ(back.m_stationData.m_weight[8], 0.5f);
    EXPECT_EQ(back.m_stationData.m_normalLoad, 40000.0f);
    // The temperature records of the loaded document look at its own flags.
    EXPECT_EQ(back.m_stationData.m_temperatureData.m_pFlags, reinterpret_cast<const int*>(&back.m_flags));
    CRendalDocData copy(back);
    EXPECT_EQ(copy.m_stationData.m_temperatureData.m_pFlags, reinterpret_cast<const int*>(&copy.m_flags));
    EXPECT_EQ(copy.m_stationData.m_temperatureData.m_more.m_pFlags, reinterpret_cast<const int*>(&copy.m_flags));
}

TEST(BkdFile, ElevenValuesAfterTheHeaderLeadToTheLayerRecord) {
    CRendalDocData d = Busy();
    const auto bytes = Store(d);
    // What the importers of the other document kinds do: the header, skip
    // eleven 4-byte values, then the layer record.
    zk::Archive ar = zk::Archive::ForLoading(bytes);
    CZelkDocData header;
    header.Serialize(ar);
    std::uint8_t skip[44];
    ar.ReadBytes(skip, sizeof skip);
    CRendalMaterialData m;
    m.Serialize(ar);
    EXPECT_EQ(m.m_layerCount, 4);
    EXPECT_EQ(m.m_name[1], "Crushed stone");
    EXPECT_EQ(m.m_seedModulus[0], d.m_material.m_seedModulus[0]);
}

TEST(BkdFile, UnitSwitchOfTheDocumentValues) {
    CRendalDocData d = NewDoc();
    d.ConvertUnits(1);
    // 2000000 psi x 6.894757 = 13789514 kPa; -1 in x 25.4 = -25.4 mm.
    EXPECT_NEAR(d.m_stiffModulus, 13789514.0, 1.0);
    EXPECT_FLOAT_EQ(d.m_stiffDepth, -25.4f);
    EXPECT_FLOAT_EQ(d.m_stiffPoisson, 0.45f);
    // 5.91 in = 150.114 mm; 60 in = 1524 mm; 13.5 in = 342.9 mm.
    EXPECT_NEAR(d.m_stationData.m_plateRadius, 150.114, 1e-3);
    EXPECT_NEAR(d.m_stationData.m_location[6], 1524.0, 1e-3);
    EXPECT_NEAR(d.m_material.m_thickness[0], 342.9, 1e-3);
    EXPECT_NEAR(d.m_stationData.m_normalLoad, 40034.0, 0.01);  // 9000 lb x 4.448222
    // Unit-free values stay.
    EXPECT_EQ(d.m_maxIterations, 10);
    EXPECT_EQ(d.m_modulusTolerance, 1.0f);

    d.ConvertUnits(0);
    EXPECT_EQ(d.m_stiffDepth, -1.0f);  // negative again: still not set
    EXPECT_NEAR(d.m_stiffModulus, 2000000.0, 0.5);
    EXPECT_NEAR(d.m_stationData.m_plateRadius, 5.91, 1e-5);
}

TEST(BkdFile, SiDocumentRoundTrip) {
    CRendalDocData d = NewDoc();
    d.ConvertUnits(1);
    d.m_flags |= kFlagSI;
    const auto bytes = Store(d);
    CRendalDocData back;
    Load(back, bytes);
    EXPECT_EQ(back.DocSI(), 1);
    EXPECT_EQ(back.m_stiffDepth, d.m_stiffDepth);
    EXPECT_EQ(back.m_stiffModulus, d.m_stiffModulus);
    EXPECT_EQ(back.m_stationData.m_plateRadius, d.m_stationData.m_plateRadius);
    EXPECT_EQ(back.m_material.m_maxModulus[0], d.m_material.m_maxModulus[0]);
    EXPECT_EQ(Store(back), bytes);
    // Back to English from the loaded SI file: the defaults again.
    back.ConvertUnits(0);
    back.m_flags &= ~static_cast<std::uint32_t>(kFlagSI);
    CRendalDocData fresh = NewDoc();
    EXPECT_EQ(back.m_stiffDepth, -1.0f);
    EXPECT_NEAR(back.m_stiffModulus, fresh.m_stiffModulus, 0.5);
    for (int j = 0; j < 7; ++j)
        EXPECT_NEAR(back.m_stationData.m_location[j], fresh.m_stationData.m_location[j], 1e-5) << j;
}

TEST(BkdFile, DamagedOrShortFilesAreRefusedAndChangeNothing) {
    CRendalDocData source = Busy();
    const auto good = Store(source);

    CRendalDocData target = NewDoc("target");
    target.m_version = "4.0";
    target.m_stationData.m_fwdFilePath = "/data/keep.fwd";
    const auto before = Store(target);
    // Where the records of the layout end; the typed readings of Busy()
    // follow them.
    std::size_t layoutEnd = 0;
    {
        zk::Archive ar = zk::Archive::ForLoading(good);
        CZelkDocData h;
        h.Serialize(ar);
        std::uint8_t values[44];
        ar.ReadBytes(values, sizeof values);
        CRendalMaterialData m;
        m.Serialize(ar);
        CStationData st;
        st.Serialize(ar);
        layoutEnd = ar.Position();
        ASSERT_LT(layoutEnd, good.size());
    }
    // Every cut short of the whole file. A cut inside the records refuses
    // the file. One exactly where the layout ends leaves a file of the
    // layout alone, which opens without readings; one inside the trailer
    // opens the records, without the readings the trailer kept.
    for (std::size_t n = 0; n < good.size(); ++n) {
        zk::Archive ar = zk::Archive::ForLoading(std::vector<std::uint8_t>(good.begin(), good.begin() + n));
        if (n >= layoutEnd) {
            CRendalDocData records;
            records.m_version = "4.0";
            EXPECT_NO_THROW(records.Serialize(ar)) << n;
            EXPECT_EQ(records.m_stationData.GetStationCount(), 0) << n;
            EXPECT_EQ(records.m_maxIterations, 25) << n;
            EXPECT_EQ(records.TrailerUnread(), n > layoutEnd) << n;
            continue;
        }
        EXPECT_THROW(target.Serialize(ar), zk::ArchiveError) << n;
        ASSERT_EQ(Store(target), before) << "changed by a file cut at " << n;
    }

    // Counts that would index past their arrays.
    struct Damage {
        const char* what;
        std::size_t offset;  // of an int32 in the good file
        std::int32_t value;
    };
    // Where the layer record and the station data begin.
    zk::Archive probe = zk::Archive::ForLoading(good);
    CZelkDocData h;
    h.Serialize(probe);
    std::uint8_t skip[44];
    probe.ReadBytes(skip, 44);
    const std::size_t material = probe.Position();
    CRendalMaterialData m;
    m.Serialize(probe);
    const std::size_t stations = probe.Position();
    const Damage damages[] = {
        {"layer count 6", material, 6},    {"layer count 0", material, 0},  {"layer count -3", material, -3},
        {"sensor count 11", stations, 11}, {"sensor count 0", stations, 0}, {"sensor count huge", stations, 0x7fffffff},
    };
    for (const auto& dmg : damages) {
        auto bad = good;
        for (int k = 0; k < 4; ++k) bad[dmg.offset + k] = static_cast<std::uint8_t>(dmg.value >> (8 * k));
        zk::Archive ar = zk::Archive::ForLoading(bad);
        EXPECT_THROW(target.Serialize(ar), zk::ArchiveError) << dmg.what;
        EXPECT_EQ(Store(target), before) << dmg.what;
    }

    // Another version under a named one: refused after the version only.
    CRendalDocData other = NewDoc();
    other.m_version = "3.9";
    zk::Archive ar = zk::Archive::ForLoading(Store(other));
    EXPECT_THROW(target.Serialize(ar), IncompatibleFileError);
    EXPECT_EQ(Store(target), before);
}

// ------------------------------------------------ readings across a save

class BkdReadings : public FwdScratch {};

// The trailer's tags, "ZKBKDTRL" (first version, unchecked) and
// "ZKBKDTR2" (checked), each written as two little-endian words.
Bytes& Tag(Bytes& b, const char* second = "DTRL") {
    auto word = [](const char* c) {
        return static_cast<std::uint32_t>(static_cast<std::uint8_t>(c[0])) |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(c[1])) << 8 |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(c[2])) << 16 |
               static_cast<std::uint32_t>(static_cast<std::uint8_t>(c[3])) << 24;
    };
    return b.U32(word("ZKBK")).U32(word(second));
}
Bytes& CheckedTag(Bytes& b) { return Tag(b, "DTR2");
}

// A new document with two locations typed by hand on three sensors and
// two deletions.
CRendalDocData Typed() {
    CRendalDocData d = NewDoc();
    d.m_flags |= kFlagDeflectionData;
    d.m_stationData.ClearStations();
    d.m_stationData.SetSensorCount(3);
    d.m_stationData.AppendLocation(CTimeString("09:00:00"), 70.5f, 0, 9000, {10.25f, 8, 7});
    d.m_stationData.AppendLocation(CTimeString("09:30:00"), 71, 0, 8990.5f, {11, 8.5f, 6.75f});
    d.m_stationData.m_deletions = {{0, 0x6}, {1, 0x7}};
    return d;
}

// The records of the layout for Typed(): the new document's, with the
// deflection-data flag and three sensors.
Bytes TypedLayout() {
    Bytes b = Header("", kFlagDeflectionData, "Untitled1");
    b.I32(2).I32(3).I32(10).F32(1.0f).F32(1.0f).I32(0).F32(2000000).F32(0.45f).F32(-1.0f).I32(0).I32(0);
    b.Append(DefaultMaterial());
    b.I32(3).F32(5.91f);
    for (float x : {0.0f, 8.0f, 12.0f}) b.F32(x).F32(1);
    b.Str("Torv FWD").Str("").Str("").Str("").Str("");
    b.F32(9000);
    b.F32(0).F32(0).Str("").Str("");
    b.Str("7:12:00");
    const float more[11] = {0.03983f, 22, 0.75f, 0.9f, 0.9f, 0.8f, 3.5f, 0.7f, 0.1875f, 10.8f, 5.4f};
    for (float v : more) b.F32(v);
    return b;
}

// Today's trailer of Typed() as the first version wrote it: no check.
Bytes TypedTrailerV1() {
    Bytes body;
    body.I32(2).I32(3);
    body.Str("09:00:00").F32(70.5f).F32(0).F32(9000).F32(10.25f).F32(8).F32(7);
    body.Str("09:30:00").F32(71).F32(0).F32(8990.5f).F32(11).F32(8.5f).F32(6.75f);
    body.I32(2).I32(0).I32(0x6).I32(1).I32(0x7);
    Bytes b;
    Tag(b).I32(1).I32(static_cast<std::int32_t>(body.Get().size())).Append(body);
    return b;
}

// zlib's CRC-32 of a record, going on from `seed`.
std::uint32_t Crc(const Bytes& record, std::uint32_t seed = 0) {
    return static_cast<std::uint32_t>(
        crc32(seed, record.Get().data(), static_cast<unsigned>(record.Get().size())));
}

// The records of a checked trailer for Typed(), each with its CRC-32 (the
// first taken on from that of the version word), with `deletions`.
Bytes TypedCheckedBody(std::int32_t version, const std::vector<std::pair<int, int>>& deletions) {
    Bytes versionWord;
    versionWord.I32(version);
    Bytes body;
    auto record = [&body](const Bytes& r, std::uint32_t seed) { body.Append(r).U32(Crc(r, seed)); };
    record(Bytes().I32(2).I32(3).I32(static_cast<std::int32_t>(deletions.size())), Crc(versionWord));
    record(Bytes().Str("09:00:00").F32(70.5f).F32(0).F32(9000).F32(10.25f).F32(8).F32(7), 0);
    record(Bytes().Str("09:30:00").F32(71).F32(0).F32(8990.5f).F32(11).F32(8.5f).F32(6.75f), 0);
    for (const auto& [location, mask] : deletions) record(Bytes().I32(location).I32(mask), 0);
    return body;
}

Bytes TypedTrailer() {
    const Bytes body = TypedCheckedBody(2, {{0, 0x6}, {1, 0x7}});
    Bytes b;
    CheckedTag(b).I32(2).I32(static_cast<std::int32_t>(body.Get().size())).Append(body);
    return b;
}

// The readings and deletions of Typed() as loaded.
void ExpectTyped(const CStationData& s, int locations, std::size_t deletions, const std::string& what) {
    const CStationData want = Typed().m_stationData;
    ASSERT_EQ(s.GetStationCount(), locations) << what;
    for (int i = 0; i < locations; ++i) {
        EXPECT_EQ(s.m_testTimes[i].GetText(), want.m_testTimes[i].GetText()) << what;
        EXPECT_EQ(s.m_temperatures[i], want.m_temperatures[i]) << what;
        EXPECT_EQ(s.m_distances[i], want.m_distances[i]) << what;
        EXPECT_EQ(s.m_loads[i], want.m_loads[i]) << what;
        for (int j = 0; j < 3; ++j) EXPECT_EQ(s.GetDeflection(i, j), want.GetDeflection(i, j)) << what;
    }
    ASSERT_EQ(s.m_deletions.size(), deletions) << what;
    for (std::size_t k = 0; k < deletions; ++k) {
        EXPECT_EQ(s.m_deletions[k].location, want.m_deletions[k].location) << what;
        EXPECT_EQ(s.m_deletions[k].mask, want.m_deletions[k].mask) << what;
    }
}

TEST_F(BkdReadings, TypedReadingsAndDeletionsAreKeptAfterTheRecordsOfTheLayout) {
    CRendalDocData d = Typed();
    // Up to the end of the station data the bytes are the layout's; the
    // readings and deletions follow in the tagged trailer.
    Bytes want = TypedLayout();
    want.Append(TypedTrailer());
    EXPECT_EQ(Store(d), want.Get());

    CRendalDocData back;
    Load(back, want.Get());
    const CStationData& s = back.m_stationData;
    ASSERT_EQ(s.GetStationCount(), 2);
    EXPECT_EQ(s.m_testTimes[1].GetText(), "09:30:00");
    EXPECT_EQ(s.m_temperatures[0], 70.5f);
    EXPECT_EQ(s.m_loads[1], 8990.5f);
    EXPECT_EQ(s.GetDeflection(0, 0), 10.25f);
    EXPECT_EQ(s.GetDeflection(1, 2), 6.75f);
    ASSERT_EQ(s.m_deletions.size(), 2u);
    EXPECT_EQ(s.m_deletions[0].location, 0);
    EXPECT_EQ(s.m_deletions[0].mask, 0x6);
    EXPECT_EQ(s.m_deletions[1].mask, 0x7);
    EXPECT_EQ(s.CountDeletedReadings(), 3);
    EXPECT_EQ(Store(back), want.Get());

    zk::MessageRecorder messages;  // no FWD file: nothing to import, nothing shown
    EXPECT_TRUE(zk::bk::fwd::ReimportFwdData(back, env));
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_NE(back.m_flags & kFlagDeflectionData, 0u);
    EXPECT_EQ(back.m_stationData.GetStationCount(), 2);
    EXPECT_EQ(back.m_stationData.m_deletions.size(), 2u);
}

// A file with the first version's trailer opens as it did; saved again it
// gets the checked trailer.
TEST_F(BkdReadings, FilesWithTheUncheckedTrailerStillOpen) {
    Bytes old = TypedLayout();
    old.Append(TypedTrailerV1());
    CRendalDocData back;
    Load(back, old.Get());
    EXPECT_FALSE(back.TrailerUnread());
    ExpectTyped(back.m_stationData, 2, 2, "first version");
    Bytes now = TypedLayout();
    now.Append(TypedTrailer());
    EXPECT_EQ(Store(back), now.Get());
}

TEST_F(BkdReadings, FilesOfTheLayoutAloneStillOpenAndForeignTrailingBytesAreTold) {
    // A reader of the layout reads the records and stops there: what
    // follows the station data is never looked at. This one opens such a
    // file too, and tells bytes after the records that it cannot read: they
    // may be a trailer whose tag was damaged.
    const Bytes layout = TypedLayout();
    for (const std::string& tail :
         {std::string(), std::string("tail of another program"), std::string("Y"), std::string("ZKBKDTRX")}) {
        SCOPED_TRACE("tail \"" + tail + "\"");
        std::vector<std::uint8_t> bytes = layout.Get();
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        CRendalDocData back;
        zk::Archive ar = zk::Archive::ForLoading(bytes);
        ASSERT_NO_THROW(back.Serialize(ar));
        EXPECT_EQ(back.m_stationData.GetStationCount(), 0);
        EXPECT_TRUE(back.m_stationData.m_deletions.empty());
        EXPECT_EQ(back.m_stationData.GetSensorCount(), 3);
        EXPECT_EQ(back.m_flags, static_cast<std::uint32_t>(kFlagDeflectionData));
        EXPECT_EQ(back.TrailerUnread(), !tail.empty());
    }
    // And the file with the trailer is, up to it, what such a reader reads.
    const std::vector<std::uint8_t> saved = Store(*std::make_unique<CRendalDocData>(Typed()));
    zk::Archive ar = zk::Archive::ForLoading(saved);
    CZelkDocData header;
    header.Serialize(ar);
    std::uint8_t skip[44];
    ar.ReadBytes(skip, sizeof skip);
    CRendalMaterialData m;
    m.Serialize(ar);
    CStationData st;
    st.Serialize(ar);
    EXPECT_EQ(ar.Position(), layout.Get().size());
    EXPECT_EQ(ar.Remaining(), TypedTrailer().Get().size());
}

// The records before a damaged trailer are whole: they open, with the
// typed readings and deletions read whole before the damage, and the
// document says what it lost. Nothing after the damage is taken.
TEST_F(BkdReadings, ADamagedTrailerOpensTheRecordsAndWhatCameBeforeTheDamage) {
    // Opens `bytes`; the kept readings and deletions are the first ones of
    // Typed(), exactly, and the loss says how many of each came back.
    auto open = [](const std::vector<std::uint8_t>& bytes, const std::string& what) {
        CRendalDocData back;
        back.m_stationData.m_fwdFilePath = "/data/keep.fwd";  // replaced by the file's
        zk::Archive ar = zk::Archive::ForLoading(bytes);
        EXPECT_NO_THROW(back.Serialize(ar)) << what;
        EXPECT_EQ(back.m_stationData.GetSensorCount(), 3) << what;
        EXPECT_EQ(back.m_stationData.m_fwdFilePath, "") << what;
        EXPECT_EQ(back.m_flags, static_cast<std::uint32_t>(kFlagDeflectionData)) << what;
        const CRendalDocData::TrailerLoss& loss = back.Loss();
        if (back.TrailerUnread()) {
            EXPECT_TRUE(loss.LostAnything()) << what;
            EXPECT_EQ(loss.readingsKept, back.m_stationData.GetStationCount()) << what;
            EXPECT_EQ(loss.deletionsKept, static_cast<int>(back.m_stationData.m_deletions.size())) << what;
        }
        ExpectTyped(back.m_stationData, back.m_stationData.GetStationCount(), back.m_stationData.m_deletions.size(),
                    what);
        // Stored again, nothing of the damage is written: the file reads whole.
        CRendalDocData again;
        Load(again, Store(back));
        EXPECT_FALSE(again.TrailerUnread()) << what;
        EXPECT_EQ(again.m_stationData.GetStationCount(), back.m_stationData.GetStationCount()) << what;
        return back;
    };
    const std::size_t layout = TypedLayout().Get().size();
    for (int version : {1, 2}) {
        Bytes file = TypedLayout();
        file.Append(version == 1 ? TypedTrailerV1() : TypedTrailer());
        const std::vector<std::uint8_t> good = file.Get();
        // Every cut inside the trailer, from its first byte on: what was
        // read whole before the cut is kept.
        for (std::size_t n = layout + 1; n < good.size(); ++n) {
            const std::string what = "version " + std::to_string(version) + " cut at " + std::to_string(n);
            const CRendalDocData back = open(std::vector<std::uint8_t>(good.begin(), good.begin() + n), what);
            EXPECT_TRUE(back.TrailerUnread()) << what;
        }
        // The last byte lost: both locations and the first deletion stay.
        const CRendalDocData cut = open(std::vector<std::uint8_t>(good.begin(), good.end() - 1), "last byte");
        ASSERT_TRUE(cut.TrailerUnread());
        ExpectTyped(cut.m_stationData, 2, 1, "last byte");
        EXPECT_EQ(TrailerLossText(cut.Loss()), "1 of the 2 deletions");
        EXPECT_EQ(UnreadTrailerText("/p/x.bkd", cut.Loss()),
                  "The end of the file\n/p/x.bkd\nwhich keeps the readings typed by hand and the deleted readings, "
                  "is damaged:\n1 of the 2 deletions cannot be read, so the document opens without them.\n"
                  "What was read before the damage is kept.\n\nThe file is left as it is until you save the "
                  "document.");
    }

    // Values out of range in the first version's trailer, each an int32 at
    // its offset from the trailer's start: kept is what came before.
    Bytes v1 = TypedLayout();
    v1.Append(TypedTrailerV1());
    const std::vector<std::uint8_t> good = v1.Get();
    const std::size_t body = layout + 16;
    const std::size_t deletions = good.size() - 4 * 5;  // count, then two entries
    const struct {
        const char* what;
        std::size_t offset;
        std::int32_t value;
        int locations;
        std::size_t deletions;
        const char* lost;
    } damages[] = {
        {"tag", layout + 4, 0x4C525444 + 1, 0, 0, "the readings typed by hand and the deleted readings"},
        {"version 0", layout + 8, 0, 0, 0, "the readings typed by hand and the deleted readings"},
        {"size negative", layout + 12, -4, 2, 2, nullptr},
        {"location count 501", body, 501, 0, 0, "the readings typed by hand and the deleted readings"},
        {"location count -2", body, -2, 0, 0, "the readings typed by hand and the deleted readings"},
        {"sensor count other than the station data's", body + 4, 7, 0, 0,
         "the readings typed by hand and the deleted readings"},
        {"test time longer than the trailer", body + 8, 1000, 0, 0,
         "the readings typed by hand at locations 1 to 2 and the deleted readings"},
        {"deletion count 501", deletions, 501, 2, 0, "the deleted readings"},
        {"deleted location -1", deletions + 4, -1, 2, 0, "the deleted readings"},
        {"deleted location 500", deletions + 12, 500, 2, 1, "1 of the 2 deletions"},
        {"mask beyond ten sensors", deletions + 16, 0x400, 2, 1, "1 of the 2 deletions"},
    };
    for (const auto& dmg : damages) {
        auto bad = good;
        for (int k = 0; k < 4; ++k) bad[dmg.offset + k] = static_cast<std::uint8_t>(dmg.value >> (8 * k));
        const CRendalDocData back = open(bad, dmg.what);
        ExpectTyped(back.m_stationData, dmg.locations, dmg.deletions, dmg.what);
        EXPECT_EQ(back.TrailerUnread(), dmg.lost != nullptr) << dmg.what;
        if (dmg.lost) {
            EXPECT_EQ(TrailerLossText(back.Loss()), dmg.lost) << dmg.what;
        }
    }
    // A byte after a whole trailer costs nothing: the file opens whole.
    auto longer = good;
    longer.push_back(0);
    const CRendalDocData back = open(longer, "a byte after the trailer");
    EXPECT_FALSE(back.TrailerUnread());
    ExpectTyped(back.m_stationData, 2, 2, "a byte after the trailer");
}

// Every single-byte change anywhere in the checked trailer is noticed: the
// file opens with the readings and deletions before the changed record,
// exactly as saved, and never with a changed reading.
TEST_F(BkdReadings, EveryChangedByteOfTheCheckedTrailerIsNoticed) {
    Bytes file = TypedLayout();
    file.Append(TypedTrailer());
    const std::vector<std::uint8_t> good = file.Get();
    const std::size_t layout = TypedLayout().Get().size();
    {
        CRendalDocData back;
        Load(back, good);
        EXPECT_FALSE(back.TrailerUnread());
        ExpectTyped(back.m_stationData, 2, 2, "unchanged");
    }
    int unread = 0, whole = 0;
    for (std::size_t at = layout; at < good.size(); ++at) {
        for (int value = 0; value < 256; ++value) {
            if (good[at] == value) continue;
            auto bad = good;
            bad[at] = static_cast<std::uint8_t>(value);
            const std::string what = "byte " + std::to_string(at - layout) + " = " + std::to_string(value);
            CRendalDocData back;
            zk::Archive ar = zk::Archive::ForLoading(bad);
            ASSERT_NO_THROW(back.Serialize(ar)) << what;
            const CStationData& s = back.m_stationData;
            ExpectTyped(s, s.GetStationCount(), s.m_deletions.size(), what);
            if (back.TrailerUnread()) {
                ++unread;
            } else {
                // Only the size word may change unnoticed, as it is read
                // from the file's length: then everything came back.
                ++whole;
                EXPECT_EQ(s.GetStationCount(), 2) << what;
                EXPECT_EQ(s.m_deletions.size(), 2u) << what;
                EXPECT_TRUE(at >= layout + 12 && at < layout + 16) << what;
            }
        }
    }
    EXPECT_EQ(unread + whole, static_cast<int>(good.size() - layout) * 255);
}

// A later version's fields after this one's are kept: a save writes them
// back as they were, under that version, after this version's own fields.
TEST_F(BkdReadings, ALaterVersionsTrailerKeepsWhatThisOneCannotRead) {
    const std::vector<std::uint8_t> extra = {1, 2, 3, 4, 5};
    auto laterTrailer = [&extra](const Bytes& body) {
        Bytes b;
        CheckedTag(b).I32(3).I32(static_cast<std::int32_t>(body.Get().size() + extra.size())).Append(body);
        std::vector<std::uint8_t> bytes = b.Get();
        bytes.insert(bytes.end(), extra.begin(), extra.end());
        return bytes;
    };
    const Bytes body = TypedCheckedBody(3, {{0, 0x6}, {1, 0x7}});
    std::vector<std::uint8_t> file = TypedLayout().Get();
    const std::vector<std::uint8_t> trailer = laterTrailer(body);
    file.insert(file.end(), trailer.begin(), trailer.end());

    CRendalDocData back;
    Load(back, file);
    EXPECT_FALSE(back.TrailerUnread());
    EXPECT_EQ(back.m_stationData.GetStationCount(), 2);
    EXPECT_EQ(back.m_stationData.m_deletions.size(), 2u);
    EXPECT_EQ(back.LaterTrailer().version, 3);
    EXPECT_EQ(back.LaterTrailer().bytes, extra);
    EXPECT_EQ(Store(back), file);  // unchanged: byte for byte

    // Changed here: this version's fields change, the later ones stay.
    back.m_stationData.m_deletions.pop_back();
    const Bytes changedBody = TypedCheckedBody(3, {{0, 0x6}});
    std::vector<std::uint8_t> want = TypedLayout().Get();
    const std::vector<std::uint8_t> changed = laterTrailer(changedBody);
    want.insert(want.end(), changed.begin(), changed.end());
    EXPECT_EQ(Store(back), want);

    // With nothing of its own to keep, the trailer still carries them.
    CRendalDocData bare;
    Load(bare, want);
    bare.m_stationData.m_deletions.clear();
    bare.m_flags &= ~static_cast<std::uint32_t>(kFlagDeflectionData);
    CRendalDocData again;
    Load(again, Store(bare));
    EXPECT_EQ(again.LaterTrailer().version, 3);
    EXPECT_EQ(again.LaterTrailer().bytes, extra);

    // The version is checked with the fields: the later one's trailer
    // called this version's is damaged.
    std::vector<std::uint8_t> own = file;
    own[TypedLayout().Get().size() + 8] = 2;
    CRendalDocData mine;
    zk::Archive ar = zk::Archive::ForLoading(own);
    mine.Serialize(ar);
    EXPECT_TRUE(mine.TrailerUnread());
}

TEST_F(BkdReadings, OpeningReimportsTheFwdFileAndKeepsTheDeletions) {
    CRendalDocData d = NewDoc();
    d.m_stationData.m_fwdFilePath = SampleFwd();
    d.m_flags |= kFlagDeflectionData;
    {
        zk::MessageRecorder messages;
        messages.AllowUnexpected();
        ASSERT_TRUE(zk::bk::fwd::ImportDeflectionFile(d.m_stationData, 0, env));
    }
    ASSERT_EQ(d.m_stationData.GetStationCount(), 3);
    d.m_stationData.m_deletions.push_back({1, 0x7F});
    d.m_stationData.m_deletions.push_back({2, 0x05});
    d.m_stationData.m_deletions.push_back({7, 0x02});  // a location the file does not have

    CRendalDocData back;
    Load(back, Store(d));
    // The readings of an FWD file are not kept in the document's file.
    EXPECT_EQ(back.m_stationData.GetStationCount(), 0);
    zk::MessageRecorder messages;
    messages.Expect(
        "There are some locations at which loads are outside 10% of target load."
        "\nCheck Error Log for detail.",
        "Note");
    EXPECT_TRUE(zk::bk::fwd::ReimportFwdData(back, env));
    EXPECT_EQ(back.m_stationData.GetStationCount(), 3);
    ASSERT_EQ(back.m_stationData.m_deletions.size(), 2u);
    EXPECT_EQ(back.m_stationData.m_deletions[0].location, 1);
    EXPECT_EQ(back.m_stationData.m_deletions[0].mask, 0x7F);
    EXPECT_EQ(back.m_stationData.m_deletions[1].location, 2);
    EXPECT_EQ(back.m_stationData.m_deletions[1].mask, 0x05);
    EXPECT_EQ(back.m_stationData.m_fwdFilePath, SampleFwd());
    EXPECT_NE(back.m_flags & kFlagDeflectionData, 0u);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 7; ++j)
            EXPECT_EQ(back.m_stationData.GetDeflection(i, j), d.m_stationData.GetDeflection(i, j));
}

// A reading no drop gave readably is missing, not a deletion: the import
// adds no entry, and the deletions the user made come back on opening as
// they were saved. A document saved while the import still entered such
// readings as deletions opens with the same list, and the entry of the
// missing reading counts for nothing.
TEST_F(BkdReadings, ReadingsTheFwdFileLacksAreMissingAndTheKeptDeletionsReturn) {
    std::string text = zk::test::ReadFile(SampleFwd());
    for (const char* d0 : {"11.00   9.00", "12.20   9.90", "10.90   8.90"}) {
        const std::size_t at = text.find(d0);
        ASSERT_NE(at, std::string::npos) << d0;
        text.replace(at, 5, "  ERR");
    }
    CRendalDocData d = NewDoc();
    d.m_stationData.m_fwdFilePath = scratch.Write("lacking.fwd", text);
    d.m_flags |= kFlagDeflectionData;
    {
        zk::MessageRecorder messages;
        messages.AllowUnexpected();
        ASSERT_TRUE(zk::bk::fwd::ImportDeflectionFile(d.m_stationData, 0, env));
    }
    EXPECT_TRUE(d.m_stationData.m_deletions.empty());
    EXPECT_TRUE(std::isnan(d.m_stationData.GetDeflection(1, 0)));
    EXPECT_EQ(d.m_stationData.CountDeletedReadings(), 0);

    struct Case {
        const char* what;
        std::vector<DELETION> saved;
        int counted;
    } cases[] = {
        {"deletions of the user", {{1, 0x02}, {2, 0x05}}, 3},
        // Saved by the earlier import: its bit 0 of location 1 names the missing reading.
        {"with an entry for the missing reading", {{1, 0x03}, {2, 0x05}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRendalDocData saved = d;
        saved.m_stationData.m_deletions = c.saved;
        CRendalDocData back;
        Load(back, Store(saved));
        zk::MessageRecorder messages;
        messages.AllowUnexpected();
        EXPECT_TRUE(zk::bk::fwd::ReimportFwdData(back, env));
        const std::vector<DELETION>& list = back.m_stationData.m_deletions;
        ASSERT_EQ(list.size(), c.saved.size());
        for (std::size_t k = 0; k < list.size(); ++k) {
            EXPECT_EQ(list[k].location, c.saved[k].location);
            EXPECT_EQ(list[k].mask, c.saved[k].mask);
        }
        EXPECT_TRUE(std::isnan(back.m_stationData.GetDeflection(1, 0)));
        EXPECT_EQ(back.m_stationData.CountDeletedReadings(), c.counted);
    }
}

TEST_F(BkdReadings, AMovedFwdFileKeepsItsNameAndIsReadAgainAtTheNextOpen) {
    const std::string moved = scratch.File("moved.fwd");
    CRendalDocData d = Busy();
    d.m_version.clear();
    d.m_flags &= ~static_cast<std::uint32_t>(kFlagSI);
    d.m_stationData.m_fwdType = "Torv FWD";
    d.m_stationData.m_fwdFilePath = moved;
    d.m_stationData.m_deletions = {{1, 0x6}};

    CRendalDocData back;
    Load(back, Store(d));
    {
        zk::MessageRecorder messages;
        messages.Expect("Unable to open " + moved + " file.\n\n\n\nSee error log, if any, for further information.",
                        "Run time error");
        messages.Expect("The readings of this document come from the FWD file\n" + moved +
                            "\nwhich cannot be read now, so the document opens without readings.\n\n"
                            "The document keeps the name of the file: its readings are read\n"
                            "again the next time the document is opened.",
                        "Warning");
        EXPECT_FALSE(zk::bk::fwd::ReimportFwdData(back, env));
        messages.Verify();
        EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Warning);
    }
    EXPECT_EQ(back.m_stationData.GetStationCount(), 0);
    EXPECT_EQ(back.m_stationData.m_fwdFilePath, moved);
    EXPECT_EQ(back.m_flags & kFlagDeflectionData, 0u);
    EXPECT_EQ(back.m_maxIterations, 25);
    EXPECT_EQ(back.m_stationData.m_station, "STA 12+00");
    EXPECT_EQ(back.m_material.m_name[1], "Crushed stone");

    // Saved again, the file still names the FWD file and keeps the
    // deletion; once the FWD file is back, the next open reads it.
    CRendalDocData again;
    Load(again, Store(back));
    EXPECT_EQ(again.m_stationData.m_fwdFilePath, moved);
    ASSERT_EQ(again.m_stationData.m_deletions.size(), 1u);
    std::ifstream in(SampleFwd(), std::ios::binary);
    std::ofstream(moved, std::ios::binary) << in.rdbuf();
    zk::MessageRecorder messages;
    messages.AllowUnexpected();
    EXPECT_TRUE(zk::bk::fwd::ReimportFwdData(again, env));
    EXPECT_EQ(again.m_stationData.GetStationCount(), 3);
    EXPECT_EQ(again.m_stationData.m_deletions.size(), 1u);
    EXPECT_NE(again.m_flags & kFlagDeflectionData, 0u);
}

}  // namespace
