#pragma once
// While a field the user has left is checked, every refusal about it is
// told the same way, whichever page or check shows it: led by the field's
// name, titled "Input error" with the error icon. Questions (more buttons
// than OK) are shown as the page words them.
#include "platform/message.h"

#include <string>

namespace zk {
namespace pages {

class FieldMessageScope {
public:
    explicit FieldMessageScope(std::string fieldName);
    ~FieldMessageScope();
    FieldMessageScope(const FieldMessageScope&) = delete;
    FieldMessageScope& operator=(const FieldMessageScope&) = delete;

    // A message worded whole already (the exchange's refusals name the
    // field they refuse, which need not be the field left) is shown as it
    // stands while `ShowAsWorded` lives.
    class ShowAsWorded {
    public:
        ShowAsWorded();
        ~ShowAsWorded();
        ShowAsWorded(const ShowAsWorded&) = delete;
        ShowAsWorded& operator=(const ShowAsWorded&) = delete;

    private:
        bool before_;
    };

private:
    zk::MessageHandler previous_;
};

}  // namespace pages
}  // namespace zk
