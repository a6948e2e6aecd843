#include "app/core/pages/page_model.h"

#include "app/core/pages/field_messages.h"

#include <stdexcept>

namespace zk {
namespace pages {

namespace {
// The page's controls as they are, noting whether the page put the focus
// somewhere.
class FocusWatch : public ControlAccess {
public:
    explicit FocusWatch(ControlAccess& inner) : inner_(inner) {}
    bool Focused() const { return focused_; }

    std::string GetText(int id) const override { return inner_.GetText(id); }
    void SetText(int id, const std::string& text) override { inner_.SetText(id, text); }
    bool GetCheck(int id) const override { return inner_.GetCheck(id); }
    void SetCheck(int id, bool on) override { inner_.SetCheck(id, on); }
    void Show(int id, bool show) override { inner_.Show(id, show); }
    void Enable(int id, bool enable) override { inner_.Enable(id, enable); }
    void Focus(int id) override {
        focused_ = true;
        inner_.Focus(id);
    }
    std::string FieldName(int id) const override { return inner_.FieldName(id); }

private:
    ControlAccess& inner_;
    bool focused_ = false;
};
}  // namespace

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
    dx.SetFieldNamer([this](int id) { return FieldName(id); });
    DoDataExchange(dx);
    return !dx.Failed();
}

std::string PageModel::FieldName(int controlId) const { return controls_ ? controls_->FieldName(controlId) : ""; }

bool PageModel::CheckField(int controlId, const std::string& textBefore) {
    if (!controls_) return false;
    FieldMessageScope named(FieldName(controlId));
    bool typedOk;
    {
        DataExchange dx = DataExchange::CheckOnly(*controls_, controlId);
        dx.SetFieldNamer([this](int id) { return FieldName(id); });
        DoDataExchange(dx);
        typedOk = !dx.Failed();
    }
    if (!typedOk) {
        // What was there before the field was entered comes back.
        controls_->SetText(controlId, textBefore);
        controls_->Focus(controlId);
        return false;
    }
    // The page's own check. When it refuses, the user goes on in the field
    // it was about: the one left, unless the page sent the focus to
    // another (a field of its own exchange that is no number).
    FocusWatch watch(*controls_);
    ControlAccess* const own = controls_;
    controls_ = &watch;
    const bool passed = OnFieldLeft(controlId);
    controls_ = own;
    if (!passed && !watch.Focused()) controls_->Focus(controlId);
    return passed;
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

std::string PageModel::RefusalText(const FieldProblems& problems) const {
    // Each problem on its own line, worded as the page words it (its own
    // line break kept).
    std::string text;
    for (const FieldProblem& p : problems) {
        if (p.text.empty()) continue;
        if (!text.empty() && text.back() != '\n') text += '\n';
        text += NameField(p.controlId != 0 ? FieldName(p.controlId) : std::string(), p.text);
    }
    return text;
}

bool PageModel::Refuse(const FieldProblems& problems) {
    const std::string text = RefusalText(problems);
    if (text.empty()) return true;
    // The focus goes first, so the box is shown beside the field and gives
    // the keys back to it when it closes.
    if (controls_)
        for (const FieldProblem& p : problems)
            if (p.controlId != 0) {
                controls_->Focus(p.controlId);
                break;
            }
    FrameworkMessage(text);
    return false;
}

void PageModel::SetWizardButtons(int buttons) {
    if (site_) site_->SetWizardButtons(buttons);
}

}  // namespace pages
}  // namespace zk
