/*
 * Builds the text of an AASHTO design report from strings that are already formatted. AsoHeader
 * gives the job titles and opens the results section, and AsoTable gives one block of fixed-width
 * rows to follow it. Both return their text and keep no state, so joining the pieces and writing
 * them out is left to the caller.
 */
#include "app/design/pages/aso_report.h"

#include <cstdio>

namespace {

// The string cut to `width` bytes and padded on the left (right-aligned)
// or on the right (left-aligned), as "%*.*s" and "%-*.*s" print it.
std::string Field(const std::string& s, std::size_t width, bool left) {
    // Cutting first keeps the length at or below width, so the subtraction below cannot wrap. At
    // width 5, "0.44" gains one space and "0.44123" becomes "0.441".
    std::string cut = s.substr(0, width);
    const std::string pad(width - cut.size(), ' ');
    return left ? cut + pad : pad + cut;
}

std::string WithNewlines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a carriage return only right before a line feed; a lone one is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

}  // namespace

std::string AsoHeader(const AsoTitles& t) {
    std::string s = "=== AASHTO Output ===\n\n";
    s += "\n=== Title\n\n";
    s += "Route: " + t.route + "\n\n";
    s += "Region: " + t.region + "\n\n";
    s += "Control Section: " + t.controlSection + "\n\n";
    s += "Lane: " + t.lane + "\n\n";
    s += "Job No.: " + t.jobNo + "\n\n";
    s += "Trial No.: " + t.trialNo + "\n\n";
    s += "Description:\n---------------------------------------------------\n";
    s += WithNewlines(t.description);
    s += "\n---------------------------------------------------\n";
    s += "\n=== Results\n\n";
    return s;
}

std::string AsoTable(const std::vector<AsoRow>& rows) {
    std::string s = "\n\nLayers        Specified    Modulus   Layer     Drain   Calculated\n";
    s += "              Thickness              Coeff.    Coeff.  Thickness\n";
    s += "=================================================================\n";
    // "%-13.13s %9.9s   %8.8s   %5.5s   %7.7s   %10.10s\n"
    for (const AsoRow& r : rows) {
        s += Field(r.name, 13, true) + " " + Field(r.thickness, 9, false) + "   " + Field(r.modulus, 8, false) + "   " +
             Field(r.layerCoefficient, 5, false) + "   " + Field(r.drainage, 7, false) + "   " +
             Field(r.calcThickness, 10, false) + "\n";
    }
    s += "\n";
    return s;
}
