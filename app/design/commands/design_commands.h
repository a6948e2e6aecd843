#pragma once
// The two plain switches the design views' commands make: units and the
// Advanced toggles. (The commands themselves are the views' tables in
// app/design/view.)
#include "app/core/logic/zelk_doc_data.h"

#include <cstdint>

namespace zk_design {

// Units > English (toSI 0) or SI (1): converts the document and flips
// flag 4 when it is in the other units; false (nothing done) when it is
// already in those. The caller marks the document modified.
bool SwitchUnits(CZelkDocData& doc, int toSI);
// An Advanced toggle: flips the flag. The caller marks the document modified.
void ToggleFlag(CZelkDocData& doc, std::uint32_t flag);

}  // namespace zk_design
