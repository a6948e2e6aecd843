#pragma once
// Records that store and load the same fields in the same order write one
// serialisation routine over these: each moves a value in the archive's
// direction.
#include "platform/archive.h"

#include <cstdint>

namespace zk::serial {

template <class T>
void Put(zk::Archive& ar, T& v) {
    if (ar.IsStoring())
        ar << v;
    else
        ar >> v;
}

// An int stored as the files' 32-bit integer.
inline void PutInt(zk::Archive& ar, int& v) {
    std::int32_t w = v;
    Put(ar, w);
    v = w;
}

}  // namespace zk::serial
