#include "app/core/commands/toolbar_buttons.h"

namespace zk::toolbar {

std::optional<std::array<bool, kCount>> ButtonsForKind(int kind) {
    std::array<bool, kCount> s{};
    switch (kind) {
        case None:
            break;
        case Aashto:
            s[Data] = s[AashtoDesign] = true;
            break;
        case Analysis:
            s[Data] = s[ModifyMesh] = s[RunCorvex] = s[RunChevron] = s[Previous] = s[Next] = true;
            break;
        case Backcalc:
            s[Data] = s[RunRendal] = s[Previous] = s[Next] = true;
            break;
        case Design:
            s[Data] = s[PerformDesign] = true;
            break;
        default:
            return std::nullopt;
    }
    return s;
}

}  // namespace zk::toolbar
