#pragma once
// Storing a record into bytes and loading it back through the archive.
#include "platform/archive.h"

#include <cstdint>
#include <vector>

namespace zk_test {

template <class Record>
std::vector<std::uint8_t> Store(Record& r) {
    zk::Archive ar = zk::Archive::ForStoring();
    r.Serialize(ar);
    return ar.Buffer();
}

// Loads the record and returns how many bytes were left unread.
template <class Record>
std::size_t Load(Record& r, const std::vector<std::uint8_t>& bytes) {
    zk::Archive ar = zk::Archive::ForLoading(bytes);
    r.Serialize(ar);
    return ar.Remaining();
}

}  // namespace zk_test
