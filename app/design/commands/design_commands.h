#pragma once
// The two plain switches the design views' commands make, units and the
// Advanced toggles, are the document base's. (The commands themselves are
// the views' tables in app/design/view.)
#include "app/core/logic/zelk_doc_data.h"

namespace zk::design {

using ::SwitchUnits;
using ::ToggleFlag;

}  // namespace zk::design
