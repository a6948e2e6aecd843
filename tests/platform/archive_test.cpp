#include "platform/archive.h"

#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>

#include <unistd.h>

namespace zk {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Stored(const std::function<void(Archive&)>& write) {
    Archive ar = Archive::ForStoring();
    write(ar);
    return ar.Buffer();
}

TEST(ArchiveNumbers, LittleEndianLayout) {
    const Bytes b = Stored([](Archive& ar) {
        ar << std::int32_t(-2) << std::uint32_t(0x01020304u) << std::int16_t(-3) << std::uint16_t(0xA1B2)
           << std::uint8_t(0x7F) << 1.0f << -2.0;
    });
    const Bytes want = {0xFE, 0xFF, 0xFF, 0xFF,                     // -2
                        0x04, 0x03, 0x02, 0x01,                     // 0x01020304
                        0xFD, 0xFF,                                 // -3
                        0xB2, 0xA1,                                 // 0xA1B2
                        0x7F,                                       // byte
                        0x00, 0x00, 0x80, 0x3F,                     // 1.0f
                        0,    0,    0,    0,    0, 0, 0x00, 0xC0};  // -2.0
    EXPECT_EQ(b, want);
}

TEST(ArchiveNumbers, RoundTripExtremes) {
    const float fvals[] = {0.0f,
                           -0.0f,
                           1.5e-38f,
                           3.4e38f,
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::infinity()};
    Archive out = Archive::ForStoring();
    out << std::numeric_limits<std::int32_t>::min() << std::numeric_limits<std::int32_t>::max();
    for (float f : fvals) out << f;
    out << std::nan("") << 1e300;

    Archive in = Archive::ForLoading(out.Buffer());
    std::int32_t lo, hi;
    in >> lo >> hi;
    EXPECT_EQ(lo, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(hi, std::numeric_limits<std::int32_t>::max());
    for (float f : fvals) {
        float g;
        in >> g;
        EXPECT_EQ(std::memcmp(&f, &g, 4), 0) << f;
    }
    double d1, d2;
    in >> d1 >> d2;
    EXPECT_TRUE(std::isnan(d1));
    EXPECT_EQ(d2, 1e300);
    EXPECT_EQ(in.Remaining(), 0u);
}

// The length prefix, by string length: the exact bytes before the text.
struct PrefixCase {
    std::size_t length;
    Bytes prefix;
};

void PrintTo(const PrefixCase& c, std::ostream* os) { *os << c.length << " bytes"; }

class ArchivePrefix : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(ArchivePrefix, WrittenAndReadBackByteForByte) {
    const PrefixCase& c = GetParam();
    std::string s(c.length, 'x');
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('a' + i % 26);
    const Bytes b = Stored([&](Archive& ar) { ar << s << std::int32_t(7); });
    ASSERT_EQ(b.size(), c.prefix.size() + c.length + 4);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + static_cast<long>(c.prefix.size())), c.prefix);
    EXPECT_EQ(std::memcmp(b.data() + c.prefix.size(), s.data(), s.size()), 0);

    Archive in = Archive::ForLoading(b);
    std::string back;
    std::int32_t tail;
    in >> back >> tail;
    EXPECT_EQ(back, s);
    EXPECT_EQ(tail, 7);
    EXPECT_EQ(in.Remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ArchivePrefix,
                         ::testing::Values(PrefixCase{0, {0x00}}, PrefixCase{1, {0x01}}, PrefixCase{254, {0xFE}},
                                           PrefixCase{255, {0xFF, 0xFF, 0x00}}, PrefixCase{65533, {0xFF, 0xFD, 0xFF}},
                                           PrefixCase{65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                                           PrefixCase{70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}}),
                         [](const auto& info) { return "Len" + std::to_string(info.param.length); });

TEST(ArchiveText, AccentIsOneWindows1252ByteOnDisk) {
    const std::string utf8 = "Caf\xC3\xA9";  // "Café"
    const Bytes b = Stored([&](Archive& ar) { ar << utf8; });
    EXPECT_EQ(b, (Bytes{4, 'C', 'a', 'f', 0xE9}));
    Archive in = Archive::ForLoading(b);
    std::string back;
    in >> back;
    EXPECT_EQ(back, utf8);
}

TEST(ArchiveText, Windows1252HighRange) {
    // Euro sign, en dash, curly quotes and the undefined byte 0x81.
    const std::string cp = "\x80\x96\x93\x94\x81\xFF";
    EXPECT_EQ(Cp1252ToUtf8(cp), "\xE2\x82\xAC\xE2\x80\x93\xE2\x80\x9C\xE2\x80\x9D\xEF\xBF\xBD\xC3\xBF");
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8("\x80\x96\x93\x94\xFF")), "\x80\x96\x93\x94\xFF");
    // Every defined byte survives the trip through UTF-8.
    std::string all;
    for (int c = 1; c < 256; ++c)
        if (c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) all += static_cast<char>(c);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(ArchiveText, UnrepresentableAndMalformedUtf8BecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1252("a\xE4\xB8\xAD"
                           "b"),
              "a?b");  // CJK character
    EXPECT_EQ(Utf8ToCp1252("a\xF0\x9F\x98\x80"
                           "b"),
              "a?b");                           // emoji
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");     // cut short
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");  // overlong
    EXPECT_EQ(Utf8ToCp1252("\xFF"
                           "x"),
              "?x");
}

// File names are held as UTF-8 text: which byte strings are, and how one
// that is not is shown. The sequences are the standard's own cases: an
// overlong form, a lone continuation byte, a surrogate, a code point beyond
// U+10FFFF and a sequence cut short are no UTF-8; a U+FFFD written in the
// text is.
TEST(ArchiveText, WhichBytesAreUtf8AndHowOthersAreShown) {
    struct Case {
        const char* bytes;
        bool utf8;
        const char* shown;
    };
    const Case cases[] = {
        {"", true, ""},
        {"route9.med", true, "route9.med"},
        {"Stra\u00DFe \u6771.med", true, "Stra\u00DFe \u6771.med"},  // Straße 東
        {"\xF0\x9F\x9B\xA3", true, "\xF0\x9F\x9B\xA3"},              // U+1F6E3, four bytes
        {"\xEF\xBF\xBD", true, "\xEF\xBF\xBD"},                      // U+FFFD itself
        {"r\xE9sum\xE9.med", false, "r?sum?.med"},                   // Latin-1 é
        {"\xC0\xAF", false, "??"},                                   // overlong '/'
        {"a\x80z", false, "a?z"},                                    // lone continuation
        {"\xED\xA0\x80", false, "???"},                              // surrogate D800
        {"\xF4\x90\x80\x80", false, "????"},                         // beyond U+10FFFF
        {"ab\xE6\x9D", false, "ab??"},                               // cut short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zk::IsUtf8(c.bytes), c.utf8) << c.shown;
        EXPECT_EQ(zk::ShowableUtf8(c.bytes), c.shown);
    }
}

TEST(ArchiveText, UnicodeMarkedStringIsRead) {
    // 0xFF 0xFFFE marks UTF-16 text; then an ordinary prefix counts units.
    const Bytes b = {0xFF, 0xFE, 0xFF, 0x02, 'h', 0x00, 0xE9, 0x00};
    Archive in = Archive::ForLoading(b);
    std::string s;
    in >> s;
    EXPECT_EQ(s, "h\xC3\xA9");
}

// Each kind of field cut short must give ArchiveError, never a crash or a
// huge allocation.
struct TruncCase {
    const char* name;
    Bytes bytes;
    std::function<void(Archive&)> read;
};

void PrintTo(const TruncCase& c, std::ostream* os) { *os << c.name; }

class ArchiveTruncated : public ::testing::TestWithParam<TruncCase> {};

TEST_P(ArchiveTruncated, RaisesArchiveError) {
    Archive in = Archive::ForLoading(GetParam().bytes);
    EXPECT_THROW(GetParam().read(in), ArchiveError);
}

template <class T>
std::function<void(Archive&)> ReadOne() {
    return [](Archive& ar) {
        T v;
        ar >> v;
    };
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ArchiveTruncated,
    ::testing::Values(
        TruncCase{"Int32", {1, 2, 3}, ReadOne<std::int32_t>()}, TruncCase{"UInt32", {}, ReadOne<std::uint32_t>()},
        TruncCase{"Int16", {1}, ReadOne<std::int16_t>()}, TruncCase{"UInt16", {}, ReadOne<std::uint16_t>()},
        TruncCase{"Byte", {}, ReadOne<std::uint8_t>()}, TruncCase{"Float", {0, 0, 0x80}, ReadOne<float>()},
        TruncCase{"Double", {0, 0, 0, 0, 0, 0, 0}, ReadOne<double>()},
        TruncCase{"StringNoPrefix", {}, ReadOne<std::string>()},
        TruncCase{"StringShortBody", {5, 'a', 'b'}, ReadOne<std::string>()},
        TruncCase{"StringCutWordPrefix", {0xFF, 0x10}, ReadOne<std::string>()},
        TruncCase{"StringWordBody", {0xFF, 0x00, 0x01, 'a'}, ReadOne<std::string>()},
        TruncCase{"StringCutDwordPrefix", {0xFF, 0xFF, 0xFF, 1, 0}, ReadOne<std::string>()},
        // A damaged length of almost 4 GB must not be allocated.
        TruncCase{"StringHugeLength", {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a'}, ReadOne<std::string>()},
        TruncCase{"StringHuge64",
                  {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
                  ReadOne<std::string>()},
        TruncCase{"WideStringBody", {0xFF, 0xFE, 0xFF, 0x03, 'a', 0}, ReadOne<std::string>()},
        TruncCase{"Bytes",
                  {1, 2},
                  [](Archive& ar) {
                      char b[3];
                      ar.ReadBytes(b, 3);
                  }},
        TruncCase{"Count", {1, 0}, [](Archive& ar) { ar.ReadCount(0, 10, "layers"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArchiveTruncated, MessageIsForTheUser) {
    Archive in = Archive::ForLoading({9, 'a'});
    try {
        std::string s;
        in >> s;
        FAIL() << "no error";
    } catch (const ArchiveError& e) {
        EXPECT_NE(std::string(e.what()).find("damaged or incomplete"), std::string::npos) << e.what();
    }
}

struct CountCase {
    std::int32_t value;
    bool ok;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.value; }

class ArchiveCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(ArchiveCount, CheckedAgainstLimits) {
    const Bytes b = Stored([&](Archive& ar) { ar << GetParam().value; });
    Archive in = Archive::ForLoading(b);
    if (GetParam().ok) {
        EXPECT_EQ(in.ReadCount(1, 7, "layers"), GetParam().value);
    } else {
        try {
            in.ReadCount(1, 7, "layers");
            FAIL() << "accepted " << GetParam().value;
        } catch (const ArchiveError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("layers"), std::string::npos) << m;
            EXPECT_NE(m.find(std::to_string(GetParam().value)), std::string::npos) << m;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, ArchiveCount,
                         ::testing::Values(CountCase{1, true}, CountCase{7, true}, CountCase{4, true},
                                           CountCase{0, false}, CountCase{8, false}, CountCase{-1, false},
                                           CountCase{std::numeric_limits<std::int32_t>::min(), false},
                                           CountCase{std::numeric_limits<std::int32_t>::max(), false}));

TEST(ArchiveFile, LoadsWholeFileAndRefusesMissingOne) {
    test::ScratchDir dir;
    const std::string p = dir.Write("a.bin", std::string("\x03"
                                                         "abc"
                                                         "\x2A\0\0\0",
                                                         8));
    Archive in = Archive::ForLoadingFile(p);
    std::string s;
    std::int32_t v;
    in >> s >> v;
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(v, 42);
    EXPECT_THROW(Archive::ForLoadingFile(dir.File("missing.bin")), ArchiveError);
    EXPECT_THROW(Archive::ForLoadingFile(dir.Path()), ArchiveError);  // a folder
}

TEST(ArchiveMode, DirectionIsEnforced) {
    Archive out = Archive::ForStoring();
    EXPECT_TRUE(out.IsStoring());
    std::int32_t v;
    EXPECT_THROW(out >> v, std::logic_error);
    Archive in = Archive::ForLoading({1, 0, 0, 0});
    EXPECT_TRUE(in.IsLoading());
    EXPECT_THROW(in << std::int32_t(1), std::logic_error);
}

}  // namespace
}  // namespace zk

namespace {

// A file larger than the caller's limit is refused before it is read (here
// a sparse gigabyte, which reading would cost a gigabyte of memory); one of
// exactly the limit is read.
TEST(ArchiveFile, LargerThanTheLimitIsRefusedUnread) {
    zk::test::ScratchDir dir;
    const std::string huge = dir.Write("huge.bkd", "");
    ASSERT_EQ(::truncate(huge.c_str(), 1LL << 30), 0);
    try {
        zk::Archive::ForLoadingFile(huge, 1 << 20);
        ADD_FAILURE() << "a gigabyte file was read";
    } catch (const zk::ArchiveError& e) {
        EXPECT_EQ(std::string(e.what()), "The file " + huge +
                                             " is not a document of this kind: it holds 1073741824 bytes, and no "
                                             "such document holds more than 1048576.");
    }
    const std::string exact = dir.Write("exact.bkd", std::string(100, 'x'));
    EXPECT_EQ(zk::Archive::ForLoadingFile(exact, 100).Remaining(), 100u);
    EXPECT_THROW(zk::Archive::ForLoadingFile(exact, 99), zk::ArchiveError);
    EXPECT_EQ(zk::Archive::ForLoadingFile(exact).Remaining(), 100u);  // no limit asked
}

TEST(ArchiveFile, TextsStoredAreCounted) {
    zk::Archive ar = zk::Archive::ForStoring();
    ar << std::string() << std::int32_t{5} << std::string("abc");
    EXPECT_EQ(ar.TextsStored(), 2u);
    // Every text at its longest, in the wide form: two bytes a character.
    EXPECT_EQ(zk::MaxDocumentBytes(100, 2), 2u * (100 + 65536 + 2 * (10 + 2 * 65535)));
}

// The published check value of CRC-32 ("123456789" gives 0xCBF43926),
// and a run checked in pieces gives what it gives whole.
TEST(Crc32, CheckValueAndPieces) {
    const std::string text = "123456789";
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    EXPECT_EQ(zk::Crc32(p, text.size()), 0xCBF43926u);
    EXPECT_EQ(zk::Crc32(p + 4, 5, zk::Crc32(p, 4)), 0xCBF43926u);
    EXPECT_EQ(zk::Crc32(p, 0), 0u);
}

}  // namespace
