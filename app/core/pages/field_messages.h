#pragma once
// While a field the user has left is checked, every refusal about it is
// told the same way, whichever page or check shows it: led by the field's
// name, titled "Input error" with the error icon. Questions (more buttons
// than OK) are shown as the page words them.
#include "platform/message.h"

#include <string>

namespace zk {
namespace pages {

// A label's text as part of a name: no "&" marking a mnemonic ("&&" is an
// ampersand), one line, single blanks, no closing colon.
std::string CleanLabel(const std::string& label);

// The labels a page shows about one field, as its window finds them.
struct FieldLabels {
    std::string before;   // the label on its left in its row ("Wheel Load:")
    std::string heading;  // the heading over its column, in a table ("Thickness\n(inches)")
    std::string corner;   // the table's first heading, over the row labels ("Layer")
    std::string after;    // the label on its right ("(lb.)"); a unit when in brackets
    std::string group;    // the title of the group box it is in ("Horizontal Sections")
};
// What the user knows the field by: "Wheel Load (lb.)", "Layer 2,
// Thickness (inches)", "Horizontal Sections, Number"; "" when no label
// names it.
std::string FieldNameFrom(const FieldLabels& labels);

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
