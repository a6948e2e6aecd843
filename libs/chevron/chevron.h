#pragma once
// Layered-elastic analysis library loaded by name ("Chevron.DLL" maps to
// chevron.so). Its export:
//
//   int32_t Chevron_Sim(int32_t pathLength, const char* path)
//
// reads the Chevron input file at `path` (pathLength characters, zero
// terminated), solves the layered system and writes the report, summary
// and plot files that the input names (relative names are relative to the
// caller's current folder). Returns 0 on success, a negative code on any
// failure; the three files are put in place together, so on failure (or a
// kill) those of the last good call stay as they were, none of this call's
// is left behind, and a name holding a control character is refused. The call
// runs inside the caller's process: it never exits, prints or throws, and
// keeps nothing between calls.
//
// The plot file (.cplt), read by the analysis view and the overlay program:
// 11 numbers a row (r, z, vertical, tangential, radial and shear stress,
// bulk stress, vertical displacement, radial, tangential and vertical
// strain) in English units whatever the units code says, "%.16E" in the C
// locale so every double reads back exactly. Stresses and strains are
// negative in compression, the displacement positive downward, r and z as
// listed in the input. First the horizontal sections, R rows each in the
// order of the radial points (a section on an interface takes the layer
// below, one row per point); then the word "####"; then the vertical
// sections, one row per listed depth and two rows (the layer above, then
// the layer below) for a depth on an interface, the top of the
// semi-infinite layer included. A depth is on an interface when it lies
// within max(1e-4 in, 1e-5 z) of the depth summed from the thicknesses;
// within 1e-4 in of 0 it is the surface. Every interface is bonded; line 4
// and the layer flags are accepted and carry no meaning here.
//
// The report (.cvo) echoes the input and tabulates every section; the
// summary (.cvs) gives the responses under the load centre and, when the
// performance flag is 0, the fatigue and rut lives of the finite-element
// summary's formulas. Units code 2 puts both reports in SI units. In the
// analysis view's files a semi-infinite last layer written with unit
// weight 0 and Ko 0 under another layer is its rigid bottom; the layer
// above it is then the roadbed of the rut and fatigue models.
#include <cstdint>

// Failure codes of Chevron_Sim, one per kind of fault.
enum ChevronResult : int32_t {
    kChevronOk = 0,
    kChevronBadArgument = -1,  // null path or a length that is not positive
    kChevronUnreadable = -2,   // the input file cannot be opened or read
    kChevronSyntax = -3,       // a line is missing or a value is not a number
    kChevronCount = -4,        // a count does not match its values or exceeds its limit
    kChevronLoad = -5,         // wheel load or tire pressure of 0 or less
    kChevronModulus = -6,      // a layer modulus of 0 or less
    kChevronPoisson = -7,      // a Poisson's ratio outside [0, 0.5)
    kChevronThickness = -8,    // a finite layer of thickness 0 or less, or a last layer that is not "0"
    kChevronPosition = -9,     // a negative radius or depth, or a radius beyond 10000 in
    kChevronNoEnd = -10,       // the closing "-1" line is missing
    kChevronNumeric = -11,     // the solution failed (singular system or a non-finite value)
    kChevronWrite = -12,       // a result file cannot be written
    kChevronInternal = -13     // anything else (out of memory)
};

// And, looked up where the caller wants to say why a run failed:
//
//   int32_t Chevron_LastMessage(char* buffer, int32_t size)
//
// copies the reason for the calling thread's last failed Chevron_Sim (a
// sentence such as "cannot write /x/a.cvo: No space left on device" or the
// value refused and why; empty after a success), cut to size - 1 bytes and
// terminated, into buffer; returns the reason's whole length. A null buffer
// or a size below 1 copies nothing.
extern "C" {
__attribute__((visibility("default"))) int32_t Chevron_Sim(int32_t pathLength, const char* path);
__attribute__((visibility("default"))) int32_t Chevron_LastMessage(char* buffer, int32_t size);
}
