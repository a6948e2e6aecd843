#pragma once
// The Chevron input file, in both dialects its callers write: the analysis
// view's (seven title lines, a performance-flag line and, when the flag is
// 0, its four values, an empty line after the horizontal sections) and the
// overlay program's (seven empty title lines and no performance-flag line:
// the line after the load is the layer-flag line). Values are English units
// whatever the units code says. Separators are ", " with or without a
// trailing one; lines end in LF or CRLF; numbers are read without regard to
// the process locale.
#include <string>
#include <vector>

namespace zk::chevron {

constexpr int kMaxSections = 10;         // horizontal and vertical sections each, depths of a horizontal section
constexpr int kMaxPointsPerList = 1000;  // radii of a horizontal section, depths of the vertical sections
// The integration grid gets finer with the largest radius; beyond this a
// request is refused rather than left to run for minutes in the caller.
constexpr double kMaxRadius = 10000.0;  // in

struct InputLayer {
    double thickness = 0, modulus = 0, poisson = 0, density = 0, ko = 0;
};

struct HorizontalSection {
    std::vector<double> radii;
    std::vector<double> depths;  // normally one
};

struct ChevronInput {
    std::string reportName, summaryName, plotName;
    std::string option;               // line 4, kept but without meaning here
    int units = 1;                    // 2: SI in the reports
    std::vector<std::string> titles;  // Route, Region, Control Section, Lane, Job No., Trial No., Description
    bool hasPerformanceLine = false;  // the analysis view's dialect
    double wheelLoad = 0, pressure = 0;
    int performanceFlag = 1;  // 0: lives wanted
    double damage = 0, rutDepth = 0, airTemperature = 0, viscosity = 0;
    std::vector<double> layerFlags;  // accepted, every interface bonded
    std::vector<InputLayer> layers;  // the last one semi-infinite
    std::vector<HorizontalSection> horizontal;
    std::vector<double> verticalRadii;
    std::vector<double> verticalDepths;

    double ContactRadius() const;
    // The analysis view writes a rigid bottom as "0, E, nu, 0, 0" under a
    // roadbed that carries its own unit weight and Ko.
    bool RigidBottom() const;
};

// Returns 0 or one of the negative codes of chevron.h; `why` says what.
int ParseChevronInput(const std::string& text, ChevronInput* in, std::string* why);
int ReadChevronInput(const std::string& path, ChevronInput* in, std::string* why);

}  // namespace zk::chevron
