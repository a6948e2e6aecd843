#include "app/core/commands/toolbar_buttons.h"

namespace zk::toolbar {

std::optional<std::array<bool, kCount>> ButtonsForKind(DocKind kind) {
    std::array<bool, kCount> s{};
    switch (kind) {
        case DocKind::None:
            break;
        case DocKind::AashtoDesign:
            s[Data] = s[AashtoDesign] = true;
            break;
        case DocKind::MechanisticAnalysis:
            s[Data] = s[ModifyMesh] = s[RunCorvex] = s[RunChevron] = s[Previous] = s[Next] = true;
            break;
        case DocKind::Backcalculation:
            s[Data] = s[RunRendal] = s[Previous] = s[Next] = true;
            break;
        case DocKind::MechanisticDesign:
            s[Data] = s[PerformDesign] = true;
            break;
        default:
            return std::nullopt;
    }
    return s;
}

}  // namespace zk::toolbar
