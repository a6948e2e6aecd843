#include "app/core/pages/field_messages.h"

#include "app/core/pages/exchange.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace zk {
namespace pages {

std::string CleanLabel(const std::string& label) {
    std::string out;
    for (std::size_t i = 0; i < label.size(); ++i) {
        char c = label[i];
        if (c == '&') {
            if (i + 1 < label.size() && label[i + 1] == '&')
                ++i;  // "&&": the ampersand itself
            else
                continue;
        }
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == ':')) out.pop_back();
    return out;
}

namespace {
bool InBrackets(const std::string& s) { return s.size() > 2 && s.front() == '(' && s.back() == ')'; }
bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

std::string FieldNameFrom(const FieldLabels& labels) {
    const std::string before = CleanLabel(labels.before), heading = CleanLabel(labels.heading);
    const std::string corner = CleanLabel(labels.corner), after = CleanLabel(labels.after);
    const std::string group = CleanLabel(labels.group);
    std::string name;
    if (!heading.empty() && !InBrackets(heading)) {
        // A table's cell: its row, then its column. Rows numbered under a
        // heading ("Layer" over "1", "2" ...) are "Layer 2".
        std::string row = before;
        if (AllDigits(row) && !corner.empty() && corner != heading) row = corner + " " + row;
        name = row.empty() ? heading : row + ", " + heading;
    } else {
        name = before;
        if (!name.empty() && InBrackets(after)) name += " " + after;
    }
    // Two groups may hold like fields ("Number:" in both kinds of section).
    if (!name.empty() && !group.empty()) name = group + ", " + name;
    return name;
}

namespace {
bool& AsWorded() {
    static bool asWorded = false;
    return asWorded;
}
}  // namespace

FieldMessageScope::ShowAsWorded::ShowAsWorded() : before_(AsWorded()) { AsWorded() = true; }
FieldMessageScope::ShowAsWorded::~ShowAsWorded() { AsWorded() = before_; }

FieldMessageScope::FieldMessageScope(std::string fieldName) {
    // The handler in force goes on showing the boxes; this one only words
    // them. Without a handler (messages to standard error) nothing changes.
    auto outer = std::make_shared<zk::MessageHandler>();
    previous_ =
        zk::SetMessageHandler([outer, name = std::move(fieldName)](const std::string& text, const std::string& title,
                                                                   zk::MsgButtons buttons, zk::MsgIcon icon) {
            if (buttons != zk::MsgButtons::OK || AsWorded()) return (*outer)(text, title, buttons, icon);
            return (*outer)(NameField(name, text), kInputErrorTitle, buttons, zk::MsgIcon::Error);
        });
    *outer = previous_;
    if (!previous_) zk::SetMessageHandler({});
}

FieldMessageScope::~FieldMessageScope() { zk::SetMessageHandler(std::move(previous_)); }

}  // namespace pages
}  // namespace zk
