#pragma once
// Expected file bytes written out by hand, value by value and independently
// of the archive: little-endian int32, IEEE single floats, and strings as raw
// Windows-1252 bytes behind the document files' length prefix (1 byte below
// 255; 0xFF + uint16 below 65534; 0xFF, 0xFFFF + uint32 beyond).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zk {
namespace test {

class Bytes {
public:
    Bytes& I32(std::int32_t v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        return U32(u);
    }
    Bytes& U32(std::uint32_t u) {
        for (int k = 0; k < 4; ++k) b_.push_back(static_cast<std::uint8_t>(u >> (8 * k)));
        return *this;
    }
    Bytes& F32(float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        return U32(u);
    }
    // `raw` is already in the file's code page.
    Bytes& Str(const std::string& raw) {
        const std::size_t n = raw.size();
        if (n < 255) {
            b_.push_back(static_cast<std::uint8_t>(n));
        } else if (n < 65534) {
            b_.push_back(0xFF);
            U16(static_cast<std::uint16_t>(n));
        } else {
            b_.push_back(0xFF);
            U16(0xFFFF);
            U32(static_cast<std::uint32_t>(n));
        }
        b_.insert(b_.end(), raw.begin(), raw.end());
        return *this;
    }
    Bytes& Append(const Bytes& o) {
        b_.insert(b_.end(), o.b_.begin(), o.b_.end());
        return *this;
    }
    const std::vector<std::uint8_t>& Get() const { return b_; }
    // The bytes without the last `drop` of them (a file cut short).
    std::vector<std::uint8_t> Truncated(std::size_t drop) const {
        return std::vector<std::uint8_t>(b_.begin(), b_.end() - static_cast<std::ptrdiff_t>(drop));
    }

private:
    void U16(std::uint16_t v) {
        b_.push_back(static_cast<std::uint8_t>(v & 0xFF));
        b_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    std::vector<std::uint8_t> b_;
};

}  // namespace test
}  // namespace zk
