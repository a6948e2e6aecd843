#pragma once
// A page's controls as a table, for driving page models without windows.
#include "app/core/pages/page_model.h"

#include <map>
#include <string>
#include <vector>

namespace zk {
namespace pages {
namespace test {

struct FakeControl {
    std::string text;
    bool checked = false;
    bool shown = true;
    bool enabled = true;
};

class FakeControls : public ControlAccess {
public:
    std::string GetText(int id) const override {
        auto it = controls_.find(id);
        return it == controls_.end() ? std::string() : it->second.text;
    }
    void SetText(int id, const std::string& text) override { controls_[id].text = text; }
    bool GetCheck(int id) const override {
        auto it = controls_.find(id);
        return it != controls_.end() && it->second.checked;
    }
    void SetCheck(int id, bool on) override { controls_[id].checked = on; }
    void Show(int id, bool show) override { controls_[id].shown = show; }
    void Enable(int id, bool enable) override { controls_[id].enabled = enable; }
    void Focus(int id) override { focus.push_back(id); }
    std::string FieldName(int id) const override {
        auto it = names.find(id);
        return it == names.end() ? std::string() : it->second;
    }

    // What the user does: type into a field, click one radio of a group.
    void Type(int id, const std::string& text) { controls_[id].text = text; }
    void Choose(int id, std::initializer_list<int> group) {
        for (int g : group) controls_[g].checked = (g == id);
    }
    const FakeControl& operator[](int id) { return controls_[id]; }

    std::vector<int> focus;            // controls the page put the focus on
    std::map<int, std::string> names;  // what the page's labels call its fields

private:
    std::map<int, FakeControl> controls_;
};

class FakeSite : public PageSite {
public:
    bool IsWizard() const override { return wizard; }
    void SetWizardButtons(int b) override { buttons.push_back(b); }
    bool wizard = true;
    std::vector<int> buttons;
};

}  // namespace test
}  // namespace pages
}  // namespace zk
