#pragma once
// The finite-element solver's input file: one value per line, every value
// in English units (inches, pounds, psi, degrees F) whatever units the
// document is held in, numbers in the C locale's form.
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/logic/doc_record_fields.h"

#include <string>
#include <vector>

namespace zk::fe {

// Result files of a run are named from this base in the current folder.
std::string ReportFileName(const std::string& base);   // base + ".cxo"
std::string SummaryFileName(const std::string& base);  // base + ".cxs"
// Every file a run writes: the report, the summary and the plot data of
// the horizontal (".rplt") and vertical (".vplt") sections.
std::vector<std::string> ResultFileNames(const std::string& base);

// A real as the solver input writes it: the %g form with six significant
// digits ("9000", "0.45", "2e+06"), never the user's locale.
std::string FormatReal(double v);

// The description as its one line: the text before its first line feed
// followed by "..." (a carriage return just before the line feed goes with
// the cut), or the whole text when it has no line feed.
std::string DescriptionLine(const std::string& description);

// Why a document cannot be written (shown under "Run time error").
constexpr const char* kNotANumberText =
    "The analysis file holds a value that is not a number.\n"
    "The finite-element input file cannot be written.";

// The whole file for `doc`, read from `medPath`. An SI document is
// converted on a copy; `doc` is not touched. The derived geometry (contact
// radius, total thickness, lateral extent, element sums) is computed from
// the English values. False, with a message for the user in `error`, when
// a text would break its line (every item must stay on its own line) or a
// value is not a finite number (CorvexInputTextProblem, checked first:
// nothing is written then).
bool BuildCorvexInput(const CCorvexDocData& doc, const std::string& medPath, std::string* text, std::string* error);

}  // namespace zk::fe
