#pragma once
// Reads the solver input file that the run document writes (one item per
// line, numbers free-form, texts as the first characters of their line).
// Line ends LF or CRLF; exponents in any usual form ("2e+06", "2e+006").
#include "engines/fe/solver/fe_run_data.h"

#include <stdexcept>
#include <string>

namespace zk::ftn {
class RecordReader;
}

namespace zk::fe::solver {

// The input cannot be used: it is missing, short, holds a value of the
// wrong kind, or a count or value the analysis cannot take. The message is
// a sentence for the run's log and names the file and its line.
class SolverInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fills `in` from the records of `reader`. Throws SolverInputError; what
// was read before the fault is left in `in`, which must then not be run.
void ReadRunInput(zk::ftn::RecordReader& reader, RunInput& in);
// The same from a file.
void ReadRunInputFile(const std::string& path, RunInput& in);

// The checks that guard the tables, also applied by ReadRunInput: the
// layer count, the section counts, the element counts and the mesh they
// make, the load radius, the lateral factor and the layer thicknesses.
// Throws SolverInputError naming the offending value.
void CheckRunInput(const RunInput& in);

}  // namespace zk::fe::solver
