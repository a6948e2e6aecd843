/*
 * Builds the text of a design report from a document, the designed thickness and the two ESAL
 * lives. The report function appends its sections in order to one string, and numbers pass through
 * a printf-style helper that switches the calling thread to the "C" locale for the length of the
 * call. Values are printed as the document holds them: the SI flag selects unit labels and some
 * precisions but converts nothing. The overlay flag selects the wording and which layer row counts
 * as the designed one.
 */
#include "engines/doriviz/app/design_report.h"

#include "app/core/documents/doriviz_doc_data.h"
#include "engines/doriviz/doriviz_solver.h"

#include <locale.h>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace zk::doriviz {

namespace {

// The "C" locale for this thread while it lives (the window toolkit may
// have set the user's locale for the whole process).
class CLocaleScope {
public:
    CLocaleScope() {
        c_ = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        // uselocale returns the thread's previous locale, which the destructor puts back before
        // freeing this one. If newlocale fails, c_ stays null and the thread's locale is left
        // alone.
        if (c_) old_ = ::uselocale(c_);
    }
    ~CLocaleScope() {
        if (c_) {
            ::uselocale(old_);
            ::freelocale(c_);
        }
    }
    // A copy would restore and free the same locale a second time.
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t c_ = static_cast<locale_t>(0);
    locale_t old_ = static_cast<locale_t>(0);
};

bool IsSI(const CDorivizDocData& d) { return (d.m_flags & kFlagSI) != 0; }
bool IsOverlay(const CDorivizDocData& d) { return (d.m_flags & kDorivizFlagOverlay) != 0; }

// A life that overflowed is held at the float maximum: that number is no
// result, so the line says what happened instead.
std::string EsalLine(const char* what, float esal) {
    const std::string head = std::string("Required number of ESAL's to achieve ") + what + " is ";
    // The caller appends these lines directly, so both branches must end in the same blank line.
    if (DorivizLifeOverflows(esal)) return head + "too large to compute (overflow)\n\n";
    // Four significant digits: 1234567 prints as 1.235e+06.
    return head + FormatC("%.3e\n\n", double(esal));
}

}  // namespace

std::string FormatC(const char* format, ...) {
    // Must outlive both formatting passes, so that the measured length and the written text use
    // the same decimal point.
    CLocaleScope c;
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy, taken beforehand.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    // A formatting error (negative n) and an empty result both return an empty string.
    if (n > 0) {
        // vsnprintf's count leaves out the terminating null, which still needs room here.
        std::vector<char> buf(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, again);
        out.assign(buf.data(), static_cast<std::size_t>(n));
    }
    va_end(again);
    return out;
}

int DesignedRow(const CDorivizDocData& doc) { return IsOverlay(doc) ? 0 : 1; }

std::string FormatOutcomeText(const CDorivizDocData& doc, float thickness) {
    std::string text = FormatC(IsOverlay(doc) ? "Doriviz thickness is %.2f " : "Design thickness is %.2f ",
                               static_cast<double>(thickness));
    return text + (IsSI(doc) ? "mm." : "in.");
}

std::string FormatDesignReport(const CDorivizDocData& d, float rutEsal, float fatigueEsal) {
    const bool si = IsSI(d);
    const CDorivizMaterialData& m = d.m_material;
    std::string r;
    r += "=== Mechanistic Design Output ===\n\n\n";
    r += "TITLE\n\n";
    r += "Route: " + d.m_route + "\n\n";
    r += "Region: " + d.m_region + "\n\n";
    r += "Control Section: " + d.m_controlSection + "\n\n";
    r += "Lane: " + d.m_lane + "\n\n";
    r += "Job No.: " + d.m_jobNo + "\n\n";
    r += "Trial No.: " + d.m_trialNo + "\n\n";
    r += "Description:\n---------------------------------------------------\n";
    r += d.m_description;
    r += "\n---------------------------------------------------\n";
    r += IsOverlay(d) ? "\nDesign type: Doriviz design\n" : "\nDesign type: New pavement design\n";
    r += "\n\nLOAD AND PERFORMANCE\n\n";
    r += FormatC(si ? "Wheel Load: %.2f Newton\n\n" : "Wheel Load: %.2f lb.\n\n", double(m.m_wheelLoad));
    r += FormatC(si ? "Tire Pressure: %.2f kPa\n\n" : "Tire Pressure: %.2f psi\n\n", double(m.m_tirePressure));
    r += FormatC("Design 18-kip ESAL: %.2f\n\n", double(m.m_designEsal));
    r += FormatC(si ? "Average Annual Temperature: %.2f C\n\n" : "Average Annual Temperature: %.2f F\n\n",
                 double(m.m_airTemperature));
    r += FormatC(si ? "Rut Depth: %.0f mm\n\n" : "Rut Depth: %.2f inches\n\n", double(m.m_rutDepth));
    r += FormatC("Allowable Fatigue Damage: %.2f%%\n\n", double(m.m_fatigueDamage));
    r += "\nMATERIAL PROPERTIES\n";
    r += "\nLayers        Thickness    Modulus   Poisson's\n";
    r += si ? "                 (mm)       (kPa)      Ratio\n" : "               (inches)     (psi)      Ratio\n";
    r += "==============================================\n";
    const int designed = DesignedRow(d);
    // The loaded layer count is within 1..6, so rows 0..n are all there.
    const int n = m.m_layerCount;
    // Row 0 is the overlay, so the bound is inclusive: with n = 3 an overlay design lists rows 0
    // to 3, a new design rows 1 to 3.
    for (int i = 0; i <= n && i < CGenericMaterialData::kMaxLayers; ++i) {
        if (i == 0 && designed == 1) continue;  // a new design has no overlay row
        // The designed row shows blanks in place of a thickness, since that is the result given
        // further down.
        if (i == designed)
            r += FormatC("%-13.13s             %8.0f   %9.2f\n", m.m_name[i].c_str(), double(m.m_modulus[i]),
                         double(m.m_poisson[i]));
        else
            r += FormatC("%-13.13s %9.2f   %8.0f   %9.2f\n", m.m_name[i].c_str(), double(m.m_thickness[i]),
                         double(m.m_modulus[i]), double(m.m_poisson[i]));
    }
    r += FormatC("\nDoriviz Kinematic Viscosity: %.2f\n\n", double(m.m_viscosity));
    r += "\nRESULTS\n\n";
    // StoreDesign has already put the thickness in this row in the document's own units, so it is
    // printed unconverted.
    r += FormatOutcomeText(d, m.m_thickness[designed]) + "\n\n";
    r += EsalLine("design rut depth", rutEsal);
    r += EsalLine("design fatigue life", fatigueEsal);
    return r;
}

}  // namespace zk::doriviz
