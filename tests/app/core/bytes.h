#pragma once
#include "tests/support/byte_builder.h"

namespace zk_core_test {
using zk::test::Bytes;
}
