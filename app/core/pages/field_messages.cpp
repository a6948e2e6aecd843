#include "app/core/pages/field_messages.h"

#include "app/core/pages/exchange.h"

#include <memory>
#include <utility>

namespace zk {
namespace pages {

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
