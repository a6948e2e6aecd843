#pragma once
// The four kinds of document, one name for each wherever a kind is named:
// the main toolbar's view buttons, the registration table, the layer
// imports' sources. The values follow the registration order (the "New"
// list); None is a frame that shows no document view.
namespace zk {

enum class DocKind { None = 0, AashtoDesign = 1, MechanisticAnalysis = 2, Backcalculation = 3, MechanisticDesign = 4 };

}  // namespace zk
