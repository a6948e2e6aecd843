#pragma once
// The design report (<base name>.mdo): the job title, the load and
// performance inputs, the layer table and the designed thickness with the
// two lives, in the document's own units. Numbers are always written with
// a '.' decimal point, whatever the user's locale.
#include <string>

class CDorivizDocData;

namespace zk::doriviz {

// The whole report text for `doc`, whose designed row already holds the
// designed thickness. Lines end in LF; the Description goes in as stored.
std::string FormatDesignReport(const CDorivizDocData& doc, float rutEsal, float fatigueEsal);

// "Doriviz thickness is %.2f " (overlay design) or "Design thickness is
// %.2f " (new design) and "mm." (SI) or "in.".
std::string FormatOutcomeText(const CDorivizDocData& doc, float thickness);

// The row that receives the designed thickness: 0 in an overlay design,
// 1 in a new design.
int DesignedRow(const CDorivizDocData& doc);

// printf in the "C" locale.
std::string FormatC(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

}  // namespace zk::doriviz
