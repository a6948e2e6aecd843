#pragma once
// The overlay program's thickness solver: finds the asphalt thickness at
// which the smaller of the fatigue and rut lives, computed from a
// layered-elastic analysis by Chevron.DLL at each trial thickness, equals
// the design ESAL. Trials go up in steps of 1 inch, and the maximum itself
// is tried when the steps stop short of it; the first sign change is
// refined with ZeroIn of Radixa.DLL.
//
// ZeroIn calls a plain function of one float, so the design in progress is
// kept where ThicknessCriterion finds it: one design at a time per process
// (a second call while one runs is refused). All values are English units.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "libs/numerics/radixa.h"

namespace zk {
class DynamicLibrary;
}

constexpr int kDorivizMaxRows = 6;  // rows of the input record
constexpr int kDorivizMinRows = 2;
// The trial loop is refused beyond this many 1-inch steps (the program asks
// for 30).
constexpr int kDorivizMaxTrials = 200;

// Takes one line of text; its result is not looked at.
typedef int (*DorivizOutputCallback)(const char* line);
// Asked before every trial (ZeroIn's included): 0 stops the design there,
// so a window can be closed between trials; anything else goes on.
typedef int (*DorivizProceedCallback)();

// The parameter record of one design. Lengths in inches, moduli and
// pressures in psi, load in lb, temperature in degrees F.
struct DorivizDesignInput {
    std::int32_t layerCount = 0;   // n, 2 to 6
    std::int32_t rigidBottom = 0;  // nonzero: a rigid layer lies below the last row
    // Row 0 is the asphalt layer that gets the trial thickness (0 thick in a
    // new design); row n-1 is the roadbed.
    float thickness[kDorivizMaxRows] = {};
    float modulus[kDorivizMaxRows] = {};
    float poisson[kDorivizMaxRows] = {};
    float startThickness = 0.0f;  // 0.5 overlay design, 1.0 new design
    float designModulus = 0.0f;   // of the asphalt being designed
    float designPoisson = 0.0f;
    float wheelLoad = 0.0f;
    float tirePressure = 0.0f;
    float viscosity = 0.0f;       // kinematic viscosity of the asphalt
    float airTemperature = 0.0f;  // average annual
    float designEsal = 0.0f;
    float fatigueDamage = 0.0f;  // allowable, percent
    float rutDepth = 0.0f;       // allowable, in
    float rigidModulus = 0.0f;
    float rigidPoisson = 0.0f;
    float maxThickness = 0.0f;   // 30.0
    std::int32_t tableFlag = 0;  // 1: write the iteration table
    DorivizOutputCallback output = nullptr;
    DorivizProceedCallback proceed = nullptr;  // null: never stopped
    // How the refusals name the rows: row i is "layer <i + rowNumberBase>
    // (<rowNames[i]>)", as the document's page numbers and names its
    // layers. Without a name a row is "layer row <i>". The names must
    // outlive the design.
    const char* rowNames[kDorivizMaxRows] = {};
    std::int32_t rowNumberBase = 0;
};

// How the search ended.
enum class DorivizOutcome : std::int32_t {
    Designed = 0,         // thickness is the root ZeroIn found
    MinimumAdequate = 1,  // the start thickness already carries the design ESAL; thickness is the start
    ExceedsMaximum = 2    // no sign change up to the maximum: thickness is the maximum, not a design
};

// A life beyond the float range is held as FLT_MAX, which the criterion
// compares like any number but which is never shown as one: the lines of
// the table and the report say "overflow" instead.
bool DorivizLifeOverflows(float life);

struct DorivizDesignResult {
    float thickness = 0.0f;    // in
    // The lives at `thickness` itself (see DorivizLifeOverflows), so the
    // report never pairs a thickness with another trial's lives.
    float rutEsal = 0.0f;
    float fatigueEsal = 0.0f;
    DorivizOutcome outcome = DorivizOutcome::Designed;
};

// Chevron_Sim of Chevron.DLL, and Chevron_LastMessage: why the last call
// failed (a library without it gives no reason, only its code).
typedef std::int32_t (*ChevronSimProc)(std::int32_t pathLength, const char* path);
typedef std::int32_t (*ChevronLastMessageProc)(char* buffer, std::int32_t size);

// The two entries the solver calls. Tests hand them in directly; the
// program gets them from the libraries through DorivizLibraryCache.
struct DorivizLibraries {
    ZeroInProc zeroIn = nullptr;
    ChevronSimProc chevronSim = nullptr;
    ChevronLastMessageProc chevronLastMessage = nullptr;  // optional
};

// Radixa.DLL and Chevron.DLL, loaded at the first design that needs them
// and kept. ZeroIn is taken once; "Chevron_Sim" at every design. A library
// without its export is reported as one that cannot be loaded, dropped and
// tried again next time.
class DorivizLibraryCache {
public:
    DorivizLibraryCache();
    ~DorivizLibraryCache();
    DorivizLibraryCache(const DorivizLibraryCache&) = delete;
    DorivizLibraryCache& operator=(const DorivizLibraryCache&) = delete;

    // The one the program uses, kept for the life of the process.
    static DorivizLibraryCache& Process();

    // Fills `out`; on failure shows "Unable to load Radixa.DLL" or "Unable
    // to load Chevron.DLL" ("Run time error") and returns false.
    bool Obtain(const std::vector<std::string>& searchDirs, DorivizLibraries* out);

private:
    std::unique_ptr<zk::DynamicLibrary> radixa_, chevron_;
    ZeroInProc zeroIn_ = nullptr;
};

// Runs one design with the libraries found in `searchDirs` (through the
// process's cache). Returns the result record (kept until the next design)
// or null when the design could not start, a trial failed or the proceed
// callback stopped it; the reason is in a message box ("Run time error")
// or in the output callback's lines.
// The temporary files of the design are gone when it returns, whatever the
// outcome.
const DorivizDesignResult* DesignDoriviz(const DorivizDesignInput& input, const std::vector<std::string>& searchDirs);
const DorivizDesignResult* DesignDoriviz(const DorivizDesignInput& input, const std::vector<std::string>& searchDirs,
                                         DorivizLibraryCache& cache);
// The same with the entries handed in; a null entry is reported as its
// library missing.
const DorivizDesignResult* DesignDoriviz(const DorivizDesignInput& input, const DorivizLibraries& libs);

// The criterion handed to ZeroIn: design ESAL minus the smaller of the
// fatigue and rut lives at trial thickness t. Only meaningful while a
// design runs; otherwise 0.
float ThicknessCriterion(float t);

// The two steps of the criterion, for the design in progress (false or -1
// outside one). EvaluateLives: one Chevron analysis at trial thickness t
// and the two lives; false when the trial failed. WriteChevronInput: the
// input file for the combined asphalt layer and the Chevron call; -1 when
// the file could not be written, Chevron failed, or no design runs.
bool EvaluateLives(float t, float* fatigue, float* rut);
int WriteChevronInput(float h, float E, float nu);

// The closed formulas, evaluated in extended precision. A result outside
// the float range comes back as infinity (the solver caps it at FLT_MAX:
// the smaller life still decides, and the value shows as "overflow"); a
// logarithm of 0 or of a negative value
// gives NaN or infinity, so the solver refuses a deflection or strain of 0
// before it gets here.
// A surface deflection, h asphalt thickness, B radial strain at the bottom
// of the asphalt, E asphalt modulus, E1 modulus of row 1, Esg roadbed
// modulus, F allowable fatigue damage (percent), V viscosity.
float FatigueLife(float A, float h, float B, float E, float E1, float Esg, float F, float V);
// C vertical strain on top of the layer below the asphalt, D on top of the
// roadbed, RD allowable rut depth, T air temperature.
float RutLife(float A, float C, float D, float h, float E, float Esg, float RD, float T, float V);

// Unit weights and Ko of the rows for a layer count n (1 to 6); nothing is
// set for other counts.
void InitLayerConstants(int n, float* unitWeight, float* ko);

// The Chevron input text of one trial: the combined asphalt layer (h, E,
// nu) on rows 1 to n-1 of `input`, result files named from `baseName`.
// `input` must have passed CheckDorivizInput.
std::string FormatChevronInput(const DorivizDesignInput& input, const std::string& baseName, float h, float E,
                               float nu);

// The four responses read from a plot file: the absolute values of the
// 8th, 20th, 33rd and 55th numbers after the word "####".
struct DorivizResponses {
    float A = 0, B = 0, C = 0, D = 0;
};
// False with `why` set when the file is missing or unreadable, has no
// "####", fewer than 55 numbers after it, a word that is not a number, or a
// value that is not finite.
bool ReadPlotResponses(const std::string& plotPath, DorivizResponses* out, std::string* why);

// Checks the record before a design: the layer count against 2..6, every
// value finite, moduli, load and pressure above 0, Poisson's ratios in
// [0, 0.5), thicknesses of the middle rows (and of the roadbed over a
// rigid layer) above 0, the design ESAL and the allowable rut depth above
// 0, the start thickness above 0 and the trial count within
// kDorivizMaxTrials. False with `why`, which names a row as the record's
// row names say.
bool CheckDorivizInput(const DorivizDesignInput& input, std::string* why);

// One line of the iteration table: "%4d    %9.2f   %17.3e   %18.3e" from
// the trial number, the thickness and the two lives, a life that
// overflowed written as "overflow" in its column.
std::string FormatTableLine(int trial, float t, float fatigue, float rut);
