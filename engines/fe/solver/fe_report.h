#pragma once
// The fixed-width report of a run (.cxo): the head with the input data,
// the sections and mesh division, the separator and the technical
// information at the end. SI changes only what is printed.
#include "engines/fe/solver/fe_run_data.h"

namespace zk::ftn {
class RecordFile;
}

namespace zk::fe::solver {

// File names, job titles, initial data and the layer and material tables;
// written before the material units are converted for the analysis.
void WriteReportHead(zk::ftn::RecordFile& out, const RunInput& in);
// The output sections and the element counts; written after the conversion.
void WriteSectionsAndMesh(zk::ftn::RecordFile& out, const RunInput& in);
// Two empty lines, 132 underscores, three empty lines.
void WriteSeparator(zk::ftn::RecordFile& out);

// What the technical information block reports besides the mesh sizes.
struct TechnicalFigures {
    int iterations = 0;
    float springModulus = 0.0f;  // psi
    float convergence = 0.0f;
    float equivalentModulus[kMaxLayers] = {};  // psi, per layer
};
void WriteTechnicalInformation(zk::ftn::RecordFile& out, const RunData& run, const TechnicalFigures& f);

}  // namespace zk::fe::solver
