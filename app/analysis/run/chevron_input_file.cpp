/*
 * Turns a document into the text input of the Chevron layered-elastic analysis, or into a message
 * saying why it cannot be run. BuildChevronInput checks the texts, the layer count, the mesh and
 * the reach in that order, then writes everything in English units from a converted copy. The
 * radial and vertical point lists are worked out by functions of their own because other code
 * needs the same points: the reach check here, and the count of rows expected in the plot file. A
 * change to either list therefore changes which plot files are accepted.
 */
#include "app/analysis/run/chevron_input_file.h"

#include "app/core/logic/doc_record_fields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

ChevronResultFiles ChevronResultFiles::For(const CZelkDocData& doc) {
    ChevronResultFiles f;
    f.output = doc.ResultPath(".cvo");
    // Without a path for the output file all three stay empty, so a caller never gets a partly
    // filled set.
    if (f.output.empty()) return ChevronResultFiles();
    f.summary = doc.ResultPath(".cvs");
    f.plot = doc.ResultPath(".cplt");
    return f;
}

// Places one point at the middle of each element. The zone bounds are multiples of the contact
// radius: with a radius of 6, the zone from 0 to 1 in 3 elements gives 1, 3 and 5, and the zone
// from 1 to 3 in 2 elements gives 9 and 15.
std::vector<float> ChevronRadialPoints(const int (&zones)[CCorvexDocData::kZones], float contactRadius,
                                       int lateralBoundary) {
    const float bounds[CCorvexDocData::kZones + 1] = {0.0f, 1.0f, 3.0f, 6.0f, static_cast<float>(lateralBoundary)};
    std::vector<float> points;
    for (int k = 0; k < CCorvexDocData::kZones; ++k) {
        if (zones[k] < 1) continue;  // refused by BuildChevronInput; no division by 0 here
        const float width = (bounds[k + 1] - bounds[k]) / static_cast<float>(zones[k]) * contactRadius;
        float r = bounds[k] * contactRadius + width / 2.0f;
        for (int i = 0; i < zones[k]; ++i) {
            points.push_back(r);
            r += width;
        }
    }
    return points;
}

// Lists the surface, each element's middle, each boundary between layers and the bottom, from the
// top down. That makes the sum of the elements plus layers + 1 points, the total CheckMesh counts.
// A layer without elements adds no middles but still moves the later depths down.
std::vector<float> ChevronVerticalPoints(const float* thickness, const int* elements, int layers) {
    std::vector<float> points{0.0f};
    float top = 0.0f;
    for (int i = 0; i < layers; ++i) {
        if (elements[i] >= 1) {
            const float height = thickness[i] / static_cast<float>(elements[i]);
            float z = top + height / 2.0f;
            for (int j = 0; j < elements[i]; ++j) {
                points.push_back(z);
                z += height;
            }
        }
        top += thickness[i];
        // The last layer's bottom is left to the line after the loop, or it would be listed twice.
        if (i + 1 < layers) points.push_back(top);
    }
    points.push_back(top);
    return points;
}

// Reduces the description to the single line it has in the input file: "Overlay" followed by a
// line break and more text becomes "Overlay...", with the dots showing that something was cut.
std::string ChevronDescriptionLine(const std::string& description) {
    const auto lf = description.find('\n');
    if (lf == std::string::npos) {
        // A lone carriage return would still end the line for the reader.
        std::string s = description;
        std::replace(s.begin(), s.end(), '\r', ' ');
        return s;
    }
    // Only a carriage return right before the line feed is dropped: a text
    // with bare line feeds keeps its last character, and one that starts
    // with a line break gives just "...".
    std::string head = description.substr(0, lf);
    if (!head.empty() && head.back() == '\r') head.pop_back();
    std::replace(head.begin(), head.end(), '\r', ' ');
    return head + "...";
}

namespace {

// Expects `layers` to be within the array bounds already, which BuildChevronInput checks first.
// The totals are long long so that large element counts cannot overflow before they are compared
// with the limit. `error` is written only on failure.
bool CheckMesh(const CCorvexDocData& doc, int layers, std::string* error) {
    long long radial = 0, vertical = static_cast<long long>(layers) + 1;
    for (int k = 0; k < CCorvexDocData::kZones; ++k) {
        if (doc.m_zoneElements[k] < 1) {
            *error = kChevronNoElementsText;
            return false;
        }
        radial += doc.m_zoneElements[k];
    }
    for (int i = 0; i < layers; ++i) {
        if (doc.m_layerElements[i] < 1) {
            *error = kChevronNoElementsText;
            return false;
        }
        vertical += doc.m_layerElements[i];
    }
    if (radial > kChevronMaxListPoints || vertical > kChevronMaxListPoints) {
        *error = kChevronTooManyElementsText;
        return false;
    }
    return true;
}

// A value as typed (six digits) or as worked out (three).
std::string G(double v, int digits = 3) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return buf;
}

}  // namespace

// Compares in English units on a converted copy but words the message in the document's own: loads
// and section radii are quoted as typed, and lengths worked out here are multiplied by `len`. An
// empty result means that the points and sections are within reach.
std::string ChevronReachProblem(const CCorvexDocData& doc) {
    CCorvexDocData e(doc);
    if (doc.IsSI()) e.ConvertUnits(0);
    e.UpdateDerived(0);
    const bool si = doc.IsSI();
    const double len = si ? zk::units::kLength : 1.0;
    const char* lenUnit = si ? " mm" : " in";
    const std::string limit = G(kChevronMaxRadius * len, 6) + lenUnit;
    float farthest = 0.0f;
    for (float r : ChevronRadialPoints(e.m_zoneElements, e.m_contactRadius, e.m_lateralBoundary))
        farthest = std::max(farthest, r);
    const double a = e.m_contactRadius;
    // A load or pressure not above 0 is the library's to refuse.
    if (std::isfinite(a) && a > 0.0 && !(farthest <= kChevronMaxRadius)) {
        std::string text = "The wheel load of " + G(doc.m_wheelLoad, 6) + (si ? " N" : " lb") +
                           " on a tire pressure of " + G(doc.m_tirePressure, 6) + (si ? " kPa" : " psi") +
                           " gives a contact radius of " + G(a * len) + lenUnit + ".";
        // The suggested radius scales the present one by limit / farthest, so a mesh reaching
        // twice too far is told to halve it. It is left out when the farthest point is infinite,
        // as the ratio would then give 0.
        text += " With the lateral boundary at " + std::to_string(e.m_lateralBoundary) +
                " contact radii the layered-elastic analysis would reach " + G(farthest * len) + lenUnit +
                " from the load; it takes at most " + limit;
        // The points grow with the contact radius.
        if (std::isfinite(farthest))
            text += ", a contact radius of at most " + G(a * kChevronMaxRadius / farthest * len) + lenUnit;
        return text + ".";
    }
    const int nV = std::clamp(e.m_nVertical, 0, static_cast<int>(CCorvexDocData::kMaxSections));
    // Written as a negated comparison so that a radius that is not a number is reported too.
    for (int s = 0; s < nV; ++s)
        if (!(e.m_sectionRadius[s] <= kChevronMaxRadius))
            return "The vertical section at " + G(doc.m_sectionRadius[s], 6) + lenUnit + " lies beyond the " + limit +
                   " from the load that the layered-elastic analysis can take.";
    return {};
}

// The description is checked in its shortened form, since only that line reaches the file.
std::string ChevronInputTextProblem(const CCorvexDocData& doc, const ChevronResultFiles& files) {
    std::vector<zk::RecordField> fields = DocumentRecordFields(doc, ChevronDescriptionLine(doc.m_description));
    // Each result path is one line of the file.
    for (const std::string* p : {&files.output, &files.summary, &files.plot})
        fields.push_back({"the document's folder", *p});
    return zk::RecordTextProblem(fields);
}

// On false `error` holds the reason and `text` is untouched, as it is assigned only once the whole
// input has been written.
bool BuildChevronInput(const CCorvexDocData& doc, const ChevronResultFiles& files, std::string* text,
                       std::string* error) {
    if (std::string why = ChevronInputTextProblem(doc, files); !why.empty()) {
        *error = why;
        return false;
    }
    // English values from a copy: the document itself is never converted.
    CCorvexDocData e(doc);
    if (doc.IsSI()) e.ConvertUnits(0);
    e.UpdateDerived(0);

    const int layers = e.m_material.m_layerCount;
    if (layers < 1 || layers > CCorvexDocData::kMaxLayers) {
        *error = kChevronLayerCountText;
        return false;
    }
    if (!CheckMesh(e, layers, error)) return false;
    // Takes the document and not the converted copy, because the message has to quote the user's
    // own units.
    const std::string reach = ChevronReachProblem(doc);
    if (!reach.empty()) {
        *error = reach;
        return false;
    }
    const CCorvexMaterialData& m = e.m_material;

    std::ostringstream os;
    os.imbue(std::locale::classic());  // "%g" with a point, in any locale
    os << files.output << '\n' << files.summary << '\n' << files.plot << '\n';
    os << "0\n";
    // Only this number tells the document's unit system; the quantities below are English in both
    // cases.
    os << (doc.IsSI() ? 2 : 1) << '\n';
    os << e.m_route << '\n'
       << e.m_region << '\n'
       << e.m_controlSection << '\n'
       << e.m_lane << '\n'
       << e.m_jobNo << '\n'
       << e.m_trialNo << '\n'
       << ChevronDescriptionLine(e.m_description) << '\n';
    os << e.m_wheelLoad << ", " << e.m_tirePressure << '\n';
    os << e.m_performanceFlag << '\n';
    if (e.m_performanceFlag == 0) {
        // The percentage is written as a fraction, 20 as 0.2. These four lines are present only
        // when the flag above is 0.
        os << e.m_fatigueDamage / 100.0f << '\n'
           << e.m_rutDepth << '\n'
           << e.m_airTemperature << '\n'
           << e.m_viscosity << '\n';
    }

    const bool rigid = e.m_bottomType == CCorvexDocData::kBottomRigid;
    // A rigid bottom counts as one more layer: 3 layers give "3, 1, 1, 1" over a flexible bottom
    // and "4, 1, 1, 1, 1" over a rigid one, and the count must equal the number of layer lines
    // that follow.
    const int flags = rigid ? layers + 1 : layers;
    os << flags;
    for (int i = 0; i < flags; ++i) os << ", 1";
    os << '\n';
    for (int i = 0; i < layers; ++i) {
        // The last layer over a flexible bottom is written with thickness 0, yet its thickness in
        // the document still sets the depths listed further down.
        const bool halfSpace = !rigid && i == layers - 1;
        if (halfSpace)
            os << "0, ";
        else
            os << m.m_thickness[i] << ", ";
        os << m.m_modulus[i] << ", " << m.m_poisson[i] << ", " << m.m_density[i] << ", " << m.m_ko[i] << '\n';
    }
    if (rigid) os << "0, " << e.m_rigidModulus << ", " << e.m_rigidPoisson << ", 0, 0\n";

    const int nH = std::clamp(e.m_nHorizontal, 0, static_cast<int>(CCorvexDocData::kMaxSections));
    const int nV = std::clamp(e.m_nVertical, 0, static_cast<int>(CCorvexDocData::kMaxSections));
    const std::vector<float> radial = ChevronRadialPoints(e.m_zoneElements, e.m_contactRadius, e.m_lateralBoundary);
    os << nH << ", \n";
    // The same radial points are repeated for every horizontal section, each list led by its count
    // and followed by the one depth it is for.
    for (int s = 0; s < nH; ++s) {
        os << radial.size() << ", ";
        for (float r : radial) os << r << ", ";
        os << '\n' << "1, " << e.m_sectionDepth[s] << '\n';
    }
    os << '\n';
    os << nV << ", ";
    for (int s = 0; s < nV; ++s) os << e.m_sectionRadius[s] << ", ";
    os << '\n';
    // One list of depths serves all the vertical sections, whose radii stand on the line above.
    const std::vector<float> depths = ChevronVerticalPoints(m.m_thickness, e.m_layerElements, layers);
    // The count takes in the leading 0.0, which is written as it stands.
    os << depths.size() << ", 0.0, ";
    // The first depth is already written and the last follows without a comma, so the loop covers
    // only those between: 7 depths give "7, 0.0, 1, 3, 4, 6, 10, 12".
    for (std::size_t i = 1; i + 1 < depths.size(); ++i) os << depths[i] << ", ";
    os << depths.back() << '\n';
    os << "-1\n";
    *text = os.str();
    return true;
}
