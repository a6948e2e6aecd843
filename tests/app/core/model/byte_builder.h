#pragma once
// Expected file bytes spelled out value by value, independently of the
// archive: little-endian int32, IEEE single floats, strings with a 1-byte
// length prefix (the tests use short ASCII names only).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zk_test {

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
    Bytes& Str(const std::string& s) {
        b_.push_back(static_cast<std::uint8_t>(s.size()));  // < 255 here
        b_.insert(b_.end(), s.begin(), s.end());
        return *this;
    }
    const std::vector<std::uint8_t>& Get() const { return b_; }
    std::vector<std::uint8_t> Truncated(std::size_t drop) const {
        return std::vector<std::uint8_t>(b_.begin(), b_.end() - static_cast<std::ptrdiff_t>(drop));
    }

private:
    std::vector<std::uint8_t> b_;
};

}  // namespace zk_test
