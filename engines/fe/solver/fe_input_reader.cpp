/*
 * Turns the records of the solver's text input into a RunInput and refuses what the fixed-size
 * tables cannot hold. The order of the reads is the file format: nothing in a record names its
 * item, so each value is known only by its place. Some values decide what comes next, such as a
 * layer's model code, the summary and bottom flags and the counts. Single counts are checked as
 * they are read, and CheckRunInput then judges the values together, needing no reader. Faults of
 * either kind leave as SolverInputError.
 */
#include "engines/fe/solver/fe_input_reader.h"

#include "platform/ftnio.h"

#include <cmath>
#include <string>

namespace zk::fe::solver {

namespace {

constexpr const char* kCannotReadText = "The finite-element input file cannot be read";

// Throws a SolverInputError, which is not a ReadError, so the handler in ReadRunInput does not
// wrap it a second time.
[[noreturn]] void Refuse(const zk::ftn::RecordReader& reader, const std::string& what) {
    throw SolverInputError(std::string(kCannotReadText) + " (" + reader.Where() + "): " + what + ".");
}

// One read statement per item: whatever follows the value on its line is
// ignored, so the next item starts on the next line.
template <class T>
T Number(zk::ftn::RecordReader& reader) {
    // Starts from zero, so a Read that leaves the variable untouched gives 0 and not an
    // indeterminate value.
    T v{};
    reader.List().Read(v);
    return v;
}

std::string Text(zk::ftn::RecordReader& reader, int length) { return reader.A(length); }

// Both ends of the range are allowed. Counts that later bound a loop or an array index go through
// here, so they are refused before the first use.
int Count(zk::ftn::RecordReader& reader, const char* what, int low, int high) {
    const int v = Number<int>(reader);
    if (v < low || v > high)
        Refuse(reader, std::string(what) + " " + std::to_string(v) + " is outside " + std::to_string(low) + " to " +
                           std::to_string(high));
    return v;
}

// Fills only the fields that belong to the layer's type; the others keep what the caller had in
// them.
void ReadLayer(zk::ftn::RecordReader& reader, Layer& layer) {
    // The document's model codes 0, 1, 2 become the types 1, 2, 3. Any
    // other code would leave the layer without values the analysis needs.
    layer.type = Count(reader, "The material model", 0, 2) + 1;
    layer.name = Text(reader, kLayerNameLength);
    layer.thickness = Number<float>(reader);
    switch (layer.type) {
        case kAsphalt:
            layer.modulus = Number<float>(reader);
            layer.poisson = Number<float>(reader);
            layer.density = Number<float>(reader);
            layer.ko = Number<float>(reader);
            break;
        case kGranular:
            // The granular and cohesive lists agree up to k2 and differ only in their tail. Since
            // items have no labels, a read added, dropped or swapped here shifts every later value
            // of the file into the wrong field.
            layer.cohesion = Number<float>(reader);
            layer.poisson = Number<float>(reader);
            layer.frictionAngle = Number<float>(reader);
            layer.density = Number<float>(reader);
            layer.ko = Number<float>(reader);
            layer.k1 = Number<float>(reader);
            layer.k2 = Number<float>(reader);
            layer.granularModel = Number<int>(reader);  // 1 lateral stress, anything else the sum
            break;
        case kCohesive:
            layer.cohesion = Number<float>(reader);
            layer.poisson = Number<float>(reader);
            layer.frictionAngle = Number<float>(reader);
            layer.density = Number<float>(reader);
            layer.ko = Number<float>(reader);
            layer.k1 = Number<float>(reader);
            layer.k2 = Number<float>(reader);
            layer.k3 = Number<float>(reader);
            layer.k4 = Number<float>(reader);
            break;
        default:
            break;
    }
}

// Gives no file position, because these checks may run on a RunInput that did not come from a
// reader.
[[noreturn]] void Unusable(const std::string& what) {
    throw SolverInputError("The finite-element input cannot be analysed: " + what + ".");
}

}  // namespace

// The layer count must be tested first, since it bounds the later loops over the layer arrays. For
// example, four zones of 5 elements and three layers of 4 give nx = 20 and nz = 12, so 240
// elements and 21 x 13 = 273 nodes are held against the limits.
void CheckRunInput(const RunInput& in) {
    if (in.layerCount < 1 || in.layerCount > kMaxLayers)
        Unusable("the layer count " + std::to_string(in.layerCount) + " is outside 1 to " + std::to_string(kMaxLayers));
    if (in.nHorizontal < 0 || in.nHorizontal > kMaxSections || in.nVertical < 0 || in.nVertical > kMaxSections)
        Unusable("a section count is outside 0 to " + std::to_string(kMaxSections));
    // Summed in 64 bits so that the products below cannot overflow before they are compared.
    // MeshDimensions repeats the arithmetic in plain int and relies on these limits.
    long long nx = 0, nz = 0;
    for (int k = 0; k < kZones; ++k) {
        const int c = in.zoneElements[k];
        if (c < 1 || c > kMaxElementsAcross)
            Unusable("radial zone " + std::to_string(k + 1) + " has " + std::to_string(c) +
                     " elements; it needs 1 to " + std::to_string(kMaxElementsAcross));
        nx += c;
    }
    for (int i = 0; i < in.layerCount; ++i) {
        const int c = in.layerElements[i];
        if (c < 1 || c > kMaxElements)
            Unusable("layer " + std::to_string(i + 1) + " has " + std::to_string(c) + " elements; it needs 1 to " +
                     std::to_string(kMaxElements));
        nz += c;
    }
    // Each zone may pass its own test while their sum is still too wide for the tables.
    if (nx > kMaxElementsAcross)
        Unusable("the mesh has " + std::to_string(nx) + " elements across, more than " +
                 std::to_string(kMaxElementsAcross));
    if (nx * nz > kMaxElements)
        Unusable("the mesh has " + std::to_string(nx * nz) + " elements, more than " + std::to_string(kMaxElements));
    if ((nx + 1) * (nz + 1) > kMaxNodes)
        Unusable("the mesh has " + std::to_string((nx + 1) * (nz + 1)) + " nodes, more than " +
                 std::to_string(kMaxNodes));
    if (!(std::isfinite(in.contactRadius) && in.contactRadius > 0.0f))
        Unusable("the radius of the loaded area is not a positive number");
    // Zone 4 runs from 6a to N x a.
    if (in.lateralFactor <= 6)
        Unusable("the lateral boundary at " + std::to_string(in.lateralFactor) +
                 " contact radii must lie beyond 6 contact radii");
    for (int i = 0; i < in.layerCount; ++i)
        if (!(std::isfinite(in.layers[i].thickness) && in.layers[i].thickness > 0.0f))
            Unusable("layer " + std::to_string(i + 1) + " has no positive thickness");
}

void ReadRunInput(zk::ftn::RecordReader& reader, RunInput& in) {
    try {
        in.wheelLoad = Number<float>(reader);
        in.tirePressure = Number<float>(reader);
        in.medPath = Text(reader, kPathLength);
        in.baseName = Text(reader, kPathLength);
        in.reportName = Text(reader, kPathLength);
        in.summaryName = Text(reader, kPathLength);
        in.units = Count(reader, "The units code", kEnglish, kSI);
        in.route = Text(reader, kTitleLength);
        in.region = Text(reader, kTitleLength);
        in.controlSection = Text(reader, kTitleLength);
        in.lane = Text(reader, kTitleLength);
        in.jobNo = Text(reader, kTitleLength);
        in.trialNo = Text(reader, kTitleLength);
        in.description = Text(reader, kDescriptionLength);

        // Zero means that four more values follow. With any other number they are absent from the
        // file, and the four fields keep their earlier contents.
        if (Number<int>(reader) == 0) {
            in.summaryFlag = "y  ";
            in.allowableDamage = Number<float>(reader);
            in.allowableRut = Number<float>(reader);
            in.airTemperature = Number<float>(reader);
            in.viscosity = Number<float>(reader);
        } else {
            in.summaryFlag = "n  ";
        }

        in.layerCount = Count(reader, "The layer count", 1, kMaxLayers);
        for (int i = 0; i < in.layerCount; ++i) ReadLayer(reader, in.layers[i]);

        in.nHorizontal = Count(reader, "The number of horizontal sections", 0, kMaxSections);
        in.nVertical = Count(reader, "The number of vertical sections", 0, kMaxSections);
        for (int i = 0; i < in.nHorizontal; ++i) in.sectionDepth[i] = Number<float>(reader);
        for (int i = 0; i < in.nVertical; ++i) in.sectionRadius[i] = Number<float>(reader);
        // Taken without a range check here; CheckRunInput refuses a factor of 6 or less once
        // everything has been read.
        in.lateralFactor = Number<int>(reader);
        in.bottomFlag = Number<int>(reader);
        // The two bottom values are in the file only when the flag is 1. Reading them in other
        // cases would consume the first zone counts.
        if (in.bottomFlag == 1) {
            in.bottomModulus = Number<float>(reader);
            in.bottomPoisson = Number<float>(reader);
        }
        for (int k = 0; k < kZones; ++k)
            in.zoneElements[k] = Count(reader, "A radial zone's element count", 1, kMaxElementsAcross);
        // These counts stand far from the layer blocks but follow the same order, so entry i
        // belongs to in.layers[i].
        for (int i = 0; i < in.layerCount; ++i)
            in.layerElements[i] = Count(reader, "A layer's element count", 1, kMaxElements);
        in.contactRadius = Number<float>(reader);
        in.totalThickness = Number<float>(reader);
        in.lateralExtent = Number<float>(reader);
        in.sectionScratch1 = Number<int>(reader);
        in.sectionScratch2 = Number<int>(reader);
    } catch (const zk::ftn::ReadError& e) {
        throw SolverInputError(std::string(kCannotReadText) + ": " + e.what() + ".");
    }
    // Outside the try block, since its errors are already SolverInputError and need no
    // translation.
    CheckRunInput(in);
}

void ReadRunInputFile(const std::string& path, RunInput& in) {
    std::unique_ptr<zk::ftn::RecordReader> reader;
    // Only the opening is guarded here, so a fault in the contents keeps the more exact message
    // made by ReadRunInput.
    try {
        reader = zk::ftn::RecordReader::Open(path);
    } catch (const zk::ftn::ReadError&) {
        throw SolverInputError(std::string("The finite-element input file ") + path + " cannot be opened.");
    }
    ReadRunInput(*reader, in);
}

}  // namespace zk::fe::solver
