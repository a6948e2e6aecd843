// The backcalculation program's input file: read whole, or refused with
// its own error; nothing else may come out of the reader.
#include "engines/backcalc/bkinput.h"
#include "platform/ftnio.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto reader = zk::ftn::RecordReader::FromText(std::string(reinterpret_cast<const char*>(data), size), "input");
    auto run = std::make_unique<zk::rendal::BkRunData>();
    try {
        zk::rendal::ReadBkInput(*reader, *run);
    } catch (const zk::rendal::BkInputError&) {
    }
    return 0;
}
