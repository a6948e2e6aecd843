#pragma once
// The Chevron input file of a Mechanistic Analysis document: the text the
// run hands to Chevron_Sim. Every value is written in English units (a
// document held in SI is converted on a copy, never in place) and every
// number in the C locale's form, whatever the user's locale.
#include "app/core/documents/corvex_doc_data.h"

#include <string>
#include <vector>

// The three files Chevron writes for a document: <folder>/<base name> plus
// ".cvo" (report), ".cvs" (summary) and ".cplt" (plot rows). All empty for
// an untitled document, which has no folder to write them in.
struct ChevronResultFiles {
    std::string output;
    std::string summary;
    std::string plot;

    static ChevronResultFiles For(const CZelkDocData& doc);
    bool Empty() const { return output.empty(); }
};

// Why a document cannot be written as a Chevron input (shown under "Run
// time error").
constexpr const char* kChevronNoElementsText =
    "Every zone and every layer must have at least one element for Chevron analysis.";
constexpr const char* kChevronTooManyElementsText =
    "Too many elements for Chevron analysis.\nSpecify coarser elements.";
constexpr const char* kChevronLayerCountText = "The layer count must be from 1 to 6 for Chevron analysis.";

// The library refuses longer lists; a mesh past it is refused before any
// file is written instead of being written out point by point.
constexpr int kChevronMaxListPoints = 1000;

// The farthest radial distance the library takes, in inches; its
// integration grid gets finer with the distance.
constexpr double kChevronMaxRadius = 10000.0;

// Why the library could not reach the points the document asks for (empty
// when it can), naming what the engineer typed and its limit, in the
// document's units: the contact radius that the wheel load and tire
// pressure give (the horizontal sections reach out to the lateral
// boundary's number of contact radii), or a vertical section's radial
// distance.
std::string ChevronReachProblem(const CCorvexDocData& doc);

// Mid-points of the radial elements: zone bounds 0, 1, 3, 6 and N contact
// radii, zones[k] equal elements in zone k, computed in single precision.
std::vector<float> ChevronRadialPoints(const int (&zones)[CCorvexDocData::kZones], float contactRadius,
                                       int lateralBoundary);

// The depths of the vertical sections: 0, the mid-points of each layer's
// elements, the bottom of every layer but the last, then the total
// thickness.
std::vector<float> ChevronVerticalPoints(const float* thickness, const int* elements, int layers);

// The description as the one title line it gets: the text before its first
// line break (a carriage return before it dropped) followed by "...", or
// the whole text when it has no line break.
std::string ChevronDescriptionLine(const std::string& description);

// Why a string of the document, or a result path, cannot go into the input
// file (empty when all can): one that would end its record, named.
std::string ChevronInputTextProblem(const CCorvexDocData& doc, const ChevronResultFiles& files);

// The whole input file for `doc` with the given result files. False, with
// a message for the user in `error`, when the document cannot be written
// as a Chevron input (a zone or layer without elements, a mesh past the
// library's limits, points beyond its reach, ChevronInputTextProblem).
bool BuildChevronInput(const CCorvexDocData& doc, const ChevronResultFiles& files, std::string* text,
                       std::string* error);
