#pragma once
// Expected file bytes written out by hand, value by value: little-endian
// int32, IEEE single floats, strings as raw Windows-1252 bytes behind the
// archive's length prefix (1 byte below 255, else 0xFF + uint16).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zk_core_test {

class Bytes {
public:
    Bytes& I32(std::int32_t v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        for (int k = 0; k < 4; ++k) b_.push_back(static_cast<std::uint8_t>(u >> (8 * k)));
        return *this;
    }
    Bytes& F32(float v) {
        std::int32_t i;
        std::memcpy(&i, &v, 4);
        return I32(i);
    }
    // `raw` is already in the file's code page.
    Bytes& Str(const std::string& raw) {
        if (raw.size() < 255) {
            b_.push_back(static_cast<std::uint8_t>(raw.size()));
        } else {
            b_.push_back(0xFF);
            b_.push_back(static_cast<std::uint8_t>(raw.size() & 0xFF));
            b_.push_back(static_cast<std::uint8_t>(raw.size() >> 8));
        }
        b_.insert(b_.end(), raw.begin(), raw.end());
        return *this;
    }
    Bytes& Append(const Bytes& o) {
        b_.insert(b_.end(), o.b_.begin(), o.b_.end());
        return *this;
    }
    const std::vector<std::uint8_t>& Get() const { return b_; }

private:
    std::vector<std::uint8_t> b_;
};

}  // namespace zk_core_test
