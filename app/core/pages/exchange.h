#pragma once
// Data exchange between a page's fields and its controls, with the
// framework's own rules and messages: a number is shown as the framework
// showed it ("%.6g" for a float, "%.15g" for a double), text that is not a
// number is refused with "Please enter a number.", and a range test says
// "Please enter a number between 10 and 90.". A refusal puts the focus on
// the control, shows its message once, led by the field's name, and stops
// the exchange.
#include "platform/message.h"

#include <functional>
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
    // What the user knows a field by ("Wheel Load (lb.)", "Layer 2,
    // Thickness (inches)"); "" when the controls cannot tell.
    virtual std::string FieldName(int /*id*/) const { return std::string(); }
};

// The framework's messages.
extern const char* const kEnterNumber;   // "Please enter a number."
extern const char* const kEnterInteger;  // "Please enter an integer."
std::string NumberRangeMessage(double lower, double upper, int digits = 6);
std::string IntegerRangeMessage(long lower, long upper);

// Every refused entry is told in one kind of box: this title, OK, the
// error icon.
extern const char* const kInputErrorTitle;  // "Input error"
// Shows one of the framework's messages in that box.
void FrameworkMessage(const std::string& text);

// `text` led by the field's name ("Wheel Load (lb.): Please enter a
// number."), unless the name is empty or the text names the field already.
std::string NameField(const std::string& fieldName, const std::string& text);

// The value a spin button beside an edit holds for the edit's text: the
// text's integer held to the spin's range, `last` when the text holds none.
int SpinValueFor(const std::string& text, int lower, int upper, int last);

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
// Nothing but blanks (or nothing).
bool IsBlank(const std::string& text);

// One exchange in one direction. Calls after a refusal do nothing.
class DataExchange {
public:
    DataExchange(ControlAccess& controls, bool save) : controls_(controls), save_(save) {}
    // The check of one field the user has left: only that control is read
    // and tested, with the range or length test written after it; the
    // page's fields are not written, so the page sees nothing of it but a
    // refusal.
    static DataExchange CheckOnly(ControlAccess& controls, int controlId);

    bool Saving() const { return save_; }
    bool Failed() const { return failed_; }
    // Saving into the page's fields for good (not a one-field check): a
    // page that copies exchanged texts on to other members does it then.
    bool Storing() const { return save_ && !failed_ && checkOnly_ == 0; }
    // A range or length test written after a field applies now: saving,
    // nothing refused, and the field just exchanged is one being read.
    bool TestsLast() const { return save_ && !failed_ && (checkOnly_ == 0 || lastId_ == checkOnly_); }
    // What such a test looks at: the value the field was read into, or,
    // in a one-field check (which writes no field), the text read.
    const std::string& Tested(const std::string& value) const { return checkOnly_ != 0 ? readText_ : value; }
    ControlAccess& Controls() { return controls_; }
    // Where refusals take the field's name from (default: the controls).
    void SetFieldNamer(std::function<std::string(int)> namer) { namer_ = std::move(namer); }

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
    // Refuses with one of the framework's messages, led by the field's
    // name: the focus goes to the field first, so it is there again when
    // the box closes.
    void Refuse(const std::string& message);

private:
    bool Skip(int id);
    template <typename T>
    void Number(int id, T& value, std::string (*show)(T), bool (*read)(const std::string&, T&), const char* refusal);
    // Saving: true when the value read is to be written into the field.
    bool Store() const { return checkOnly_ == 0; }
    double Tested(double value) const { return checkOnly_ != 0 ? readNumber_ : value; }

    ControlAccess& controls_;
    bool save_;
    bool failed_ = false;
    int lastId_ = 0;
    int checkOnly_ = 0;
    std::function<std::string(int)> namer_;
    // A one-field check's reading of its field.
    std::string readText_;
    double readNumber_ = 0;
};

}  // namespace pages
}  // namespace zk
