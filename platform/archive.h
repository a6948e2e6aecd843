#pragma once
// Binary archive of the document files: little-endian 32-bit integers and
// words, IEEE single floats, and strings with the length prefix of the
// Windows program's archives (1 byte below 255; 0xFF + uint16 below 65534;
// 0xFF, 0xFFFF + uint32 beyond). Text is UTF-8 in memory and Windows-1252
// on disk, converted here, so files move between the two systems unchanged.
//
// An archive either stores into a byte buffer or loads from one; a document
// serialises into the buffer and the buffer is written to disk in one go
// (see atomic_file.h), so a failed save never leaves half a file.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zk {

// Any short, damaged or out-of-range data met while loading. The message is
// meant for the user ("The file is damaged or not a ... file" style).
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Archive {
public:
    // An archive that stores into an empty buffer.
    static Archive ForStoring();
    // An archive that loads from the given bytes.
    static Archive ForLoading(std::vector<std::uint8_t> bytes);
    // An archive that loads the whole file; throws ArchiveError when the
    // file cannot be read, or, before reading anything, when it is larger
    // than `maxBytes` (no file of the kind the caller expects is that large).
    static Archive ForLoadingFile(const std::string& path, std::size_t maxBytes = static_cast<std::size_t>(-1));

    bool IsStoring() const { return storing_; }
    bool IsLoading() const { return !storing_; }

    Archive& operator<<(std::int32_t v);
    Archive& operator<<(std::uint32_t v);
    Archive& operator<<(std::int16_t v);
    Archive& operator<<(std::uint16_t v);
    Archive& operator<<(std::uint8_t v);
    Archive& operator<<(float v);
    Archive& operator<<(double v);
    Archive& operator<<(const std::string& utf8);  // Windows-1252 on disk

    // Each read throws ArchiveError when fewer bytes remain than it needs;
    // a string's length is checked against what remains before anything
    // is allocated.
    Archive& operator>>(std::int32_t& v);
    Archive& operator>>(std::uint32_t& v);
    Archive& operator>>(std::int16_t& v);
    Archive& operator>>(std::uint16_t& v);
    Archive& operator>>(std::uint8_t& v);
    Archive& operator>>(float& v);
    Archive& operator>>(double& v);
    Archive& operator>>(std::string& utf8);

    // Reads an int32 count and checks lo <= count <= hi before the caller
    // indexes anything with it; throws ArchiveError naming `what` otherwise.
    std::int32_t ReadCount(std::int32_t lo, std::int32_t hi, const char* what);

    void WriteBytes(const void* data, std::size_t n);
    void ReadBytes(void* data, std::size_t n);

    const std::vector<std::uint8_t>& Buffer() const { return buf_; }
    // Texts stored so far (for working out how large a document can grow).
    std::size_t TextsStored() const { return texts_; }
    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return buf_.size() - pos_; }

private:
    Archive(bool storing, std::vector<std::uint8_t> bytes);
    void Need(std::size_t n, const char* what) const;
    bool storing_;
    std::vector<std::uint8_t> buf_;
    std::size_t pos_ = 0;
    std::size_t texts_ = 0;
};

// The most characters a text of a document holds: more than any field of
// the system's dialogs takes (an edit field holds at most 32767), so a
// document file holding a longer one is none of ours.
constexpr std::size_t kMaxDocumentText = 65535;
// The largest file a document can be, from the bytes of a document of the
// kind stored with every text empty and the number of its texts: each text
// at its longest (two bytes a character in the wide form, with its
// prefixes), 64 KiB for the kind's short lists at their limits, and twice
// that for margin.
constexpr std::size_t MaxDocumentBytes(std::size_t blankBytes, std::size_t texts) {
    return 2 * (blankBytes + 65536 + texts * (10 + 2 * kMaxDocumentText));
}

// Windows-1252 <-> UTF-8. Characters with no Windows-1252 form are written
// as '?'; the five undefined Windows-1252 bytes map to U+FFFD.
std::string Cp1252ToUtf8(const std::string& cp1252);
std::string Utf8ToCp1252(const std::string& utf8);

// The CRC-32 of `n` bytes (the reflected polynomial 0xEDB88320 of zip and
// PNG), going on from `crc` when a run of bytes is checked in pieces.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0);

// True when `bytes` is UTF-8 text throughout, as the programs hold every
// text, file names too. A name of bytes in another encoding is not.
bool IsUtf8(const std::string& bytes);
// `bytes` as it can be shown: each byte that is no part of UTF-8 text
// becomes '?'.
std::string ShowableUtf8(const std::string& bytes);

}  // namespace zk
