#pragma once
// Data exchange between a page's fields and its controls, with the
// framework's own rules and messages: a number is shown as the framework
// showed it ("%.6g" for a float, "%.15g" for a double), text that is not a
// number is refused with "Please enter a number.", and a range test says
// "Please enter a number between 10 and 90.". A refusal shows its message
// once, puts the focus on the control and stops the exchange.
#include "platform/message.h"

#include <initializer_list>
#include <string>

class CNumberText;

namespace zk {
namespace pages {

// What a page sees of its controls, by control id. The wx pages implement
// it over real windows; tests implement it over a table.
class ControlAccess {
public:
    virtual ~ControlAccess() = default;
    // The text of an edit field, combo box or label ("" for an unknown id).
    // Multi-line text comes with CR LF line ends, as documents keep it.
    virtual std::string GetText(int id) const = 0;
    virtual void SetText(int id, const std::string& text) = 0;
    // Radio buttons and check boxes.
    virtual bool GetCheck(int id) const = 0;
    virtual void SetCheck(int id, bool on) = 0;
    virtual void Show(int id, bool show) = 0;
    virtual void Enable(int id, bool enable) = 0;
    // Puts the focus on a control and selects its text.
    virtual void Focus(int id) = 0;
};

// The framework's messages (shown titled FrameworkTitle(), OK, warning icon).
extern const char* const kEnterNumber;   // "Please enter a number."
extern const char* const kEnterInteger;  // "Please enter an integer."
std::string NumberRangeMessage(double lower, double upper, int digits = 6);
std::string IntegerRangeMessage(long lower, long upper);

// The title of the framework's messages: the program's name.
const std::string& FrameworkTitle();
void SetFrameworkTitle(const std::string& title);
// Shows one of the framework's messages.
void FrameworkMessage(const std::string& text);

// How a value is shown in its field: "%.6g" for a float, "%.15g" for a
// double, in fixed notation where those would take the exponent form
// (FormatPlain: 2000000, not 2e+06).
std::string ShowFloat(float value);
std::string ShowDouble(double value);
std::string ShowInt(int value);  // "%d"
// How a field's text is read; false when it is not a (finite) number or an
// integer in range. `value` is left alone then.
bool ReadFloat(const std::string& text, float& value);
bool ReadDouble(const std::string& text, double& value);
bool ReadInt(const std::string& text, int& value);

// One exchange in one direction. Calls after a refusal do nothing.
class DataExchange {
public:
    DataExchange(ControlAccess& controls, bool save) : controls_(controls), save_(save) {}

    bool Saving() const { return save_; }
    bool Failed() const { return failed_; }
    ControlAccess& Controls() { return controls_; }

    void Text(int id, std::string& value);
    void Text(int id, float& value);
    void Text(int id, double& value);
    void Text(int id, int& value);
    // The number text as it stands (typed text is kept, not reformatted).
    void Text(int id, CNumberText& value);
    // A radio group: `ids` in group order; value is the index of the
    // checked button, -1 when none is.
    void Radio(std::initializer_list<int> ids, int& value);

    // Range tests on the value just exchanged (saving only).
    void MinMax(float value, float lower, float upper);
    void MinMax(double value, double lower, double upper);
    void MinMax(int value, int lower, int upper);

    // Refuses: focus to the last control exchanged, nothing more exchanged.
    void Fail();

private:
    bool Skip(int id);
    void Refuse(const std::string& message);

    ControlAccess& controls_;
    bool save_;
    bool failed_ = false;
    int lastId_ = 0;
};

}  // namespace pages
}  // namespace zk
