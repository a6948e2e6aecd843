#pragma once
// The text report of an AASHTO design (<base name>.aso): a header with the
// job titles, written when the design dialog writes its first output, and
// one table of the layer rows per output. Only strings are formatted here
// (the cells come already printed in the "C" locale), so the bytes do not
// depend on the process locale.
#include <string>
#include <vector>

struct AsoTitles {
    std::string route;
    std::string region;
    std::string controlSection;
    std::string lane;
    std::string jobNo;
    std::string trialNo;
    std::string description;  // lines separated by "\r\n" as documents keep them
};

// One table line: the row name and the cell texts as the dialog shows them.
struct AsoRow {
    std::string name;
    std::string thickness;
    std::string modulus;
    std::string layerCoefficient;
    std::string drainage;
    std::string calcThickness;
};

// "=== AASHTO Output ===" up to "=== Results". The description's line ends
// become "\n" like every other line of the report.
std::string AsoHeader(const AsoTitles& titles);
// The table of the rows given, each field cut to its column width.
std::string AsoTable(const std::vector<AsoRow>& rows);
