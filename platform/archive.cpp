/*
 * Turns numbers and texts into a flat little-endian byte buffer and back, and converts text
 * between UTF-8 in memory and Windows-1252 on disk. Storing appends to buf_ through WriteBytes;
 * loading checks the length with Need, decodes at pos_ and then moves pos_ on, so pos_ never
 * passes the end of the buffer. The direction is fixed when the archive is made, and using it the
 * other way throws std::logic_error, while bad data throws ArchiveError. Values carry no type
 * tags, so a loader must read them in the order and with the widths they were stored. The UTF-8
 * helpers share one decoder, NextCodePoint, which also serves the validity check and the display
 * form.
 */
#include "platform/archive.h"

#include <array>

#include <sys/stat.h>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace zk {

namespace {

// Unicode code points of the Windows-1252 bytes 0x80..0x9F; 0 marks the
// five bytes the code page leaves undefined.
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Expects a valid code point and does not check for surrogates or values above 0x10FFFF; the
// callers filter those out. Example: 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Code points outside ASCII and 0xA0..0xFF are searched for in kHigh, whose index plus 0x80 is the
// byte: U+20AC is at index 0 and gives 0x80. U+FFFD is not in the table, so an undefined byte such
// as 0x81 that was decoded to U+FFFD is stored again as '?'.
char ToCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

// Decodes one UTF-8 sequence at s[i]; a malformed one yields U+FFFD and
// consumes a single byte, so bad input never stops the conversion.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra;
    char32_t c;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The last continuation byte sits at i + extra, so that index must lie inside the string
    // before the loop below reads it.
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // The smallest code point that needs each number of continuation bytes. It rejects overlong
    // forms: C0 80 decodes to 0, below kMin[1]. The four-byte pattern can hold values up to
    // 0x1FFFFF, hence the separate upper limit, and surrogates are no characters of their own.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return c;
}

// Has no full stop because each use appends a detail in brackets and ends the sentence itself.
const char kDamaged[] = "The file is damaged or incomplete";

}  // namespace

std::string Cp1252ToUtf8(const std::string& cp1252) {
    std::string out;
    out.reserve(cp1252.size());
    for (char ch : cp1252) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out += ch;
        } else if (b < 0xA0) {
            const char32_t c = kHigh[b - 0x80];
            // A zero in kHigh means undefined, and must not be written as a NUL character in the
            // middle of the text.
            AppendUtf8(out, c ? c : 0xFFFD);
        } else {
            AppendUtf8(out, b);
        }
    }
    return out;
}

// Works a byte at a time through a table built once, on the first call. The complement on entry
// undoes the one on exit, so passing the result for one piece as `crc` for the next gives the same
// value as one call over both; with n of 0, `crc` comes back unchanged.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Eight single-bit steps for one byte value, low bit first, as the reflected
            // polynomial requires.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

bool IsUtf8(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t at = i;
        // A byte that is no part of UTF-8 text is passed over alone (a
        // U+FFFD written in the text takes three).
        if (NextCodePoint(bytes, i) == 0xFFFD && i - at == 1) return false;
    }
    return true;
}

std::string ShowableUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        // The number of bytes consumed tells the two sources of U+FFFD apart: one byte means
        // malformed input, three a genuine U+FFFD, which is kept.
        const std::size_t at = i;
        const char32_t c = NextCodePoint(bytes, i);
        if (c == 0xFFFD && i - at == 1)
            out += '?';
        else
            AppendUtf8(out, c);
    }
    return out;
}

std::string Utf8ToCp1252(const std::string& utf8) {
    std::string out;
    // Each code point becomes exactly one byte, so the result is never longer than the input.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) out += ToCp1252(NextCodePoint(utf8, i));
    return out;
}

Archive::Archive(bool storing, std::vector<std::uint8_t> bytes) : storing_(storing), buf_(std::move(bytes)) {}

Archive Archive::ForStoring() { return Archive(true, {}); }

Archive Archive::ForLoading(std::vector<std::uint8_t> bytes) { return Archive(false, std::move(bytes)); }

Archive Archive::ForLoadingFile(const std::string& path, std::size_t maxBytes) {
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp) throw ArchiveError("Cannot open the file " + path + ": " + std::strerror(errno) + ".");
    // Refused before a byte is read: no document of the kind is that large.
    const auto tooLarge = [&](unsigned long long size) {
        // Closes the file here because both callers throw the returned error at once and never
        // reach the fclose further down.
        std::fclose(fp);
        return ArchiveError("The file " + path + " is not a document of this kind: it holds " + std::to_string(size) +
                            " bytes, and no such document holds more than " +
                            std::to_string(static_cast<unsigned long long>(maxBytes)) + ".");
    };
    // Only a regular file's size is relied on. For anything else, or when fstat fails, the limit
    // is enforced by the read loop instead.
    struct stat st;
    if (::fstat(::fileno(fp), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<unsigned long long>(st.st_size) > maxBytes)
        throw tooLarge(static_cast<unsigned long long>(st.st_size));
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, fp)) > 0) {
        // A file that grows while it is read, or one without a size (a pipe).
        if (n > maxBytes - std::min(maxBytes, bytes.size())) throw tooLarge(bytes.size() + n);
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    const bool failed = std::ferror(fp) != 0;
    // Saved before fclose, which may overwrite errno.
    const int err = errno;
    std::fclose(fp);
    if (failed) throw ArchiveError("Cannot read the file " + path + ": " + std::strerror(err) + ".");
    return Archive(false, std::move(bytes));
}

// Must precede each direct access to buf_ at pos_. It compares with what remains rather than
// computing pos_ + n, which could wrap for a huge n. A wrong direction is a programming error, so
// it throws std::logic_error and not the ArchiveError meant for bad files.
void Archive::Need(std::size_t n, const char* what) const {
    if (storing_) throw std::logic_error("Archive: reading from an archive that stores");
    if (n > Remaining()) throw ArchiveError(std::string(kDamaged) + " (it ends inside " + what + ").");
}

// Appends the bytes raw, with no length in front: the reader must know n. Storing leaves pos_ at
// 0.
void Archive::WriteBytes(const void* data, std::size_t n) {
    if (!storing_) throw std::logic_error("Archive: writing to an archive that loads");
    const auto* p = static_cast<const std::uint8_t*>(data);
    buf_.insert(buf_.end(), p, p + n);
}

void Archive::ReadBytes(void* data, std::size_t n) {
    Need(n, "a block of data");
    // An empty buffer may have a null data(), which memcpy must not be given even for zero bytes.
    if (n) std::memcpy(data, buf_.data() + pos_, n);
    pos_ += n;
}

namespace {

// Shifting the unsigned form out byte by byte makes the file independent of the machine's own byte
// order and gives negative numbers their two's complement form: an int32 of -2 is stored as FE FF
// FF FF.
template <class T>
void PutLE(Archive& ar, T v) {
    std::uint8_t b[sizeof(T)];
    typename std::make_unsigned<T>::type u = static_cast<typename std::make_unsigned<T>::type>(v);
    for (std::size_t i = 0; i < sizeof(T); ++i) b[i] = static_cast<std::uint8_t>(u >> (8 * i));
    ar.WriteBytes(b, sizeof b);
}

// Makes no bounds check: the caller must already know that sizeof(U) bytes are there.
template <class U>
U GetLE(const std::uint8_t* p) {
    U u = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) u |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
    return u;
}

}  // namespace

Archive& Archive::operator<<(std::int32_t v) {
    PutLE(*this, v);
    return *this;
}
Archive& Archive::operator<<(std::uint32_t v) {
    PutLE(*this, v);
    return *this;
}
Archive& Archive::operator<<(std::int16_t v) {
    PutLE(*this, v);
    return *this;
}
Archive& Archive::operator<<(std::uint16_t v) {
    PutLE(*this, v);
    return *this;
}
Archive& Archive::operator<<(std::uint8_t v) {
    WriteBytes(&v, 1);
    return *this;
}

Archive& Archive::operator<<(float v) {
    std::uint32_t u;
    // Copies the bit pattern instead of converting the value, so 1.0f becomes 0x3F800000 and is
    // stored as 00 00 80 3F.
    std::memcpy(&u, &v, 4);
    PutLE(*this, u);
    return *this;
}

Archive& Archive::operator<<(double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, 8);
    PutLE(*this, u);
    return *this;
}

Archive& Archive::operator<<(const std::string& utf8) {
    const std::string s = Utf8ToCp1252(utf8);
    // The prefix counts the converted bytes, not the UTF-8 ones. A text of 300 characters gets FF
    // 2C 01. Length 0xFFFE itself takes the 32-bit form, since that word marks a wide string when
    // read back.
    const std::size_t n = s.size();
    if (n < 0xFF) {
        *this << static_cast<std::uint8_t>(n);
    } else if (n < 0xFFFE) {
        *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(n);
    } else {
        // 0xFFFFFFFF is kept out because the reader takes it to mean that a 64-bit length follows.
        if (n > 0xFFFFFFFEu) throw std::length_error("Archive: string too long to store");
        *this << static_cast<std::uint8_t>(0xFF) << static_cast<std::uint16_t>(0xFFFF) << static_cast<std::uint32_t>(n);
    }
    WriteBytes(s.data(), n);
    ++texts_;
    return *this;
}

// U is the unsigned type of the same width that the bytes are assembled in before the cast to T.
// Need throws before v or pos_ is touched, so a failed read changes neither.
#define ZK_READ(T, U, what)                               \
    Archive& Archive::operator>>(T& v) {                  \
        Need(sizeof(T), what);                            \
        v = static_cast<T>(GetLE<U>(buf_.data() + pos_)); \
        pos_ += sizeof(T);                                \
        return *this;                                     \
    }
ZK_READ(std::int32_t, std::uint32_t, "a number")
ZK_READ(std::uint32_t, std::uint32_t, "a number")
ZK_READ(std::int16_t, std::uint16_t, "a number")
ZK_READ(std::uint16_t, std::uint16_t, "a number")
ZK_READ(std::uint8_t, std::uint8_t, "a number")
#undef ZK_READ

Archive& Archive::operator>>(float& v) {
    Need(4, "a number");
    const std::uint32_t u = GetLE<std::uint32_t>(buf_.data() + pos_);
    std::memcpy(&v, &u, 4);
    pos_ += 4;
    return *this;
}

Archive& Archive::operator>>(double& v) {
    Need(8, "a number");
    const std::uint64_t u = GetLE<std::uint64_t>(buf_.data() + pos_);
    std::memcpy(&v, &u, 8);
    pos_ += 8;
    return *this;
}

Archive& Archive::operator>>(std::string& utf8) {
    // The prefix may also carry the marker 0xFF 0xFFFE of a string stored
    // by a Unicode build: then a second prefix counts UTF-16 code units.
    bool wide = false;
    std::uint64_t n = 0;
    // The second round runs only after the wide marker: FF FE FF 03 announces three UTF-16 units,
    // six bytes. A second marker is refused as a bad length.
    for (int round = 0; round < 2; ++round) {
        Need(1, "the length of a text");
        std::uint8_t b;
        *this >> b;
        if (b < 0xFF) {
            n = b;
        } else {
            Need(2, "the length of a text");
            std::uint16_t w;
            *this >> w;
            if (w == 0xFFFE && round == 0) {
                wide = true;
                continue;
            }
            if (w < 0xFFFE) {
                n = w;
            } else {
                if (w == 0xFFFE) throw ArchiveError(std::string(kDamaged) + " (a text has a bad length).");
                Need(4, "the length of a text");
                std::uint32_t d;
                *this >> d;
                if (d == 0xFFFFFFFFu) {
                    Need(8, "the length of a text");
                    n = GetLE<std::uint64_t>(buf_.data() + pos_);
                    pos_ += 8;
                } else {
                    n = d;
                }
            }
        }
        break;
    }
    const std::uint64_t bytes = wide ? n * 2 : n;
    // n is tested by itself first because n * 2 can wrap around for a huge 64-bit length and then
    // look small enough. The check also bounds the reads and the allocation below.
    if (n > Remaining() || bytes > Remaining()) throw ArchiveError(std::string(kDamaged) + " (it ends inside a text).");
    const auto* p = buf_.data() + pos_;
    if (!wide) {
        utf8 = Cp1252ToUtf8(std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)));
    } else {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) {
            char32_t c = GetLE<std::uint16_t>(p + 2 * i);
            // Joins a high and a low surrogate into one code point: D83D DE00 gives 0x10000 +
            // 0xF400 + 0x200 = 0x1F600. A half without its partner is left as it is and becomes
            // U+FFFD below.
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n) {
                const char32_t lo = GetLE<std::uint16_t>(p + 2 * (i + 1));
                if (lo >= 0xDC00 && lo <= 0xDFFF) {
                    c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
                    ++i;
                }
            }
            if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
            AppendUtf8(out, c);
        }
        utf8 = std::move(out);
    }
    // Moves by the bytes on disk, which is twice n for a wide text, and not by the length of the
    // UTF-8 result.
    pos_ += static_cast<std::size_t>(bytes);
    return *this;
}

// Both limits are inclusive. A negative count is refused whenever lo is 0 or more. The four bytes
// have been consumed even when the range check throws.
std::int32_t Archive::ReadCount(std::int32_t lo, std::int32_t hi, const char* what) {
    std::int32_t count;
    Need(4, what);
    *this >> count;
    if (count < lo || count > hi)
        throw ArchiveError(std::string("The file is damaged: the number of ") + what + " is " + std::to_string(count) +
                           ", outside " + std::to_string(lo) + " to " + std::to_string(hi) + ".");
    return count;
}

}  // namespace zk
