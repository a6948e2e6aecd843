/*
 * Keeps one table row per document kind and answers from it the lookup by kind and the Open
 * dialog's filter. DocStringField cuts a row's string at its line feeds, and OpenFilter takes
 * extensions and filter names through it, so an edited row changes the filter too.
 */
#include "app/core/logic/doc_types.h"

namespace zk::doctypes {

// The leading line feed makes field 0 empty; without it every later field would move down by one
// index.
const std::array<DocTypeInfo, 4> kDocTypes = {{
    {145,
     "\nUntitled\nAASHTO Design\nAASHTO Design Files (*.asd)\n.asd\nAASHTO Design.Document\nAASHTO Design Document",
     "AASHTO Design", "AASHTO_Version", DocKind::AashtoDesign, 0x2},
    {129,
     "\nUntitled\nMechanistic Analysis\nMechanistic Analysis Files (*.med)\n.med\nMechanistic "
     "Analysis.Document\nMechanistic Analysis Document",
     "Mechanistic Analysis", "Corvex_Version", DocKind::MechanisticAnalysis, 0x2 | 0x10},
    {144,
     "\nUntitled\nBackcalculation\nBackcalculation Files (*.bkd)\n.bkd\nBackcalculation.Document\nBackcalculation "
     "Document",
     "Backcalculation", "Rendal_Version", DocKind::Backcalculation, 0x2},
    {146,
     "\nUntitled\nMechanistic Design\nMechanistic Design Files (*.mdd)\n.mdd\nMechanistic Design.Document\nMechanistic "
     "Design Document",
     "Mechanistic Design", "Doriviz_Version", DocKind::MechanisticDesign, 0x2},
}};

const DocTypeInfo& DocTypeOf(DocKind kind) {
    for (const DocTypeInfo& t : kDocTypes)
        if (t.kind == kind) return t;
    return kDocTypes[0];
}

std::string DocStringField(const std::string& docString, int index) {
    std::size_t start = 0;
    // Each pass skips one field: in "\nUntitled\nX", index 1 moves `start` from 0 to 1 and the cut
    // gives "Untitled".
    for (int i = 0; i < index; ++i) {
        const auto nl = docString.find('\n', start);
        if (nl == std::string::npos) return std::string();
        start = nl + 1;
    }
    const auto end = docString.find('\n', start);
    return docString.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string OpenFilter() {
    std::string patterns, kinds;
    for (const DocTypeInfo& t : kDocTypes) {
        const std::string pattern = "*" + DocStringField(t.docString, 4);
        // The ';' goes only between patterns: "*.asd;*.med" after two rows.
        patterns += (patterns.empty() ? "" : ";") + pattern;
        kinds += "|" + DocStringField(t.docString, 3) + "|" + pattern;
    }
    return "Zelkor Documents (" + patterns + ")|" + patterns + kinds + "|All files (*.*)|*.*";
}

}  // namespace zk::doctypes
