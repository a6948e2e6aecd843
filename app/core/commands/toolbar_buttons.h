#pragma once
// Which view buttons of the main toolbar each kind of document view shows.
#include "app/core/logic/doc_kind.h"

#include <array>
#include <optional>

namespace zk::toolbar {

// The nine view buttons, in toolbar order.
enum Button { Data, ModifyMesh, RunCorvex, RunRendal, AashtoDesign, PerformDesign, RunChevron, Previous, Next, kCount };
constexpr std::array<int, kCount> kButtonIds = {32771, 32800, 32876, 32877, 32878, 32839, 32811, 32806, 32805};

// The shown state of each view button for a kind; no value for an unknown
// kind (which changes nothing).
std::optional<std::array<bool, kCount>> ButtonsForKind(DocKind kind);

}  // namespace zk::toolbar
