#include "app/core/pages/page_model.h"

#include <stdexcept>

namespace zk {
namespace pages {

std::uint32_t PageModel::HelpIdOf(int controlId) const {
    const zk::help::IdPair* p = HelpTable();
    if (!p || controlId <= 0) return 0;
    for (; p->controlId != 0 || p->helpId != 0; ++p)
        if (p->controlId == static_cast<std::uint32_t>(controlId)) return p->helpId;
    return 0;
}

void PageModel::Activate() {
    if (!initialised_) {
        initialised_ = true;
        OnInitPage();
    }
    OnSetActive();
}

bool PageModel::UpdateData(bool save) {
    if (!controls_) return false;
    DataExchange dx(*controls_, save);
    DoDataExchange(dx);
    return !dx.Failed();
}

void PageModel::OnInitPage() { UpdateData(false); }

void PageModel::OnSetActive() {
    if (firstSetActive_)
        firstSetActive_ = false;
    else
        UpdateData(false);
}

bool PageModel::OnKillActive() { return UpdateData(true); }

ControlAccess& PageModel::Controls() {
    if (!controls_) throw std::logic_error("page has no controls");
    return *controls_;
}

void PageModel::SetWizardButtons(int buttons) {
    if (site_) site_->SetWizardButtons(buttons);
}

}  // namespace pages
}  // namespace zk
