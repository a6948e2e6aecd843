// The finite-element solver's input file: read and checked, or refused with
// the solver's own error; nothing else may come out of the reader.
#include "engines/fe/solver/fe_input_reader.h"
#include "platform/ftnio.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto reader =
        zk::ftn::RecordReader::FromText(std::string(reinterpret_cast<const char*>(data), size), "solver input");
    auto in = std::make_unique<zk::fe::solver::RunInput>();
    try {
        zk::fe::solver::ReadRunInput(*reader, *in);
    } catch (const zk::fe::solver::SolverInputError&) {
    }
    return 0;
}
