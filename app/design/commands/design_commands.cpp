#include "app/design/commands/design_commands.h"

namespace zk_design {

bool SwitchUnits(CZelkDocData& doc, int toSI) {
    const bool si = (doc.m_flags & kFlagSI) != 0;
    if (si == (toSI == 1)) return false;
    doc.ConvertUnits(toSI == 1 ? 1 : 0);
    ToggleFlag(doc, kFlagSI);
    return true;
}

void ToggleFlag(CZelkDocData& doc, std::uint32_t flag) { doc.m_flags ^= flag; }

}  // namespace zk_design
