/*
 * Moves values between a page's controls and its variables, in the direction save_ gives. Each
 * field function first calls Skip, which notes the field and, when saving, fetches its text. The
 * first refusal sets failed_, and the fields after it are passed over, so the user gets one
 * message and the focus lands on the first bad field. A MinMax call must directly follow its
 * field's exchange, because a refusal is reported against the last field met.
 */
#include "app/core/pages/exchange.h"

#include "app/core/pages/field_messages.h"
#include "app/core/pages/number_format.h"
#include "app/core/pages/number_text.h"
#include "platform/ascii.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace zk {
namespace pages {

const char* const kEnterNumber = "Please enter a number.";
const char* const kEnterInteger = "Please enter an integer.";

std::string NumberRangeMessage(double lower, double upper, int digits) {
    return "Please enter a number between " + FormatG(lower, digits) + " and " + FormatG(upper, digits) + ".";
}

std::string IntegerRangeMessage(long lower, long upper) {
    return "Please enter an integer between " + std::to_string(lower) + " and " + std::to_string(upper) + ".";
}

const char* const kInputErrorTitle = "Input error";

void FrameworkMessage(const std::string& text) {
    // Must stay a named local: its scope has to last until the message box returns.
    FieldMessageScope::ShowAsWorded asWorded;
    zk::MessageBox(text, kInputErrorTitle, MsgButtons::OK, MsgIcon::Error);
}

// Puts the field name in front unless the text already contains it, ignoring ASCII case. "Modulus
// (psi)" is searched for as "Modulus", but the prefix keeps the unit: "Modulus (psi): Please enter
// a number."
std::string NameField(const std::string& fieldName, const std::string& text) {
    if (fieldName.empty()) return text;
    // A text that names the field (its unit aside) is left as it is:
    // "Location of lateral boundary must be between 10 and 50."
    std::string bare = fieldName;
    if (!bare.empty() && bare.back() == ')') {
        const std::size_t open = bare.rfind(" (");
        // With open at 0 the erase would leave an empty name, which is found in every text, and
        // the prefix would be lost.
        if (open != std::string::npos && open > 0) bare.erase(open);
    }
    if (zk::AsciiLower(text).find(zk::AsciiLower(bare)) != std::string::npos) return text;
    return fieldName + ": " + text;
}

// Unreadable text gives `last` as it is, without clamping; a number is brought into the range, so
// "60" with 10..50 gives 50. `lower` must not exceed `upper`, or std::clamp is undefined.
int SpinValueFor(const std::string& text, int lower, int upper, int last) {
    long v = 0;
    if (!ParseInteger(text, v)) return last;
    return static_cast<int>(std::clamp<long>(v, lower, upper));
}

std::string ShowFloat(float value) { return FormatPlain(value, FLT_DIG, false); }
std::string ShowDouble(double value) { return FormatPlain(value, DBL_DIG, true); }
std::string ShowInt(int value) { return std::to_string(value); }

namespace {
// Covers the blank and the characters from tab to carriage return. Comparing directly avoids
// std::isspace, which depends on the locale and is undefined for negative char values.
bool IsSpaceChar(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace

bool IsBlank(const std::string& text) { return std::all_of(text.begin(), text.end(), IsSpaceChar); }

bool ReadFloat(const std::string& text, float& value) {
    double d = 0;
    if (!ParseNumber(text, d)) return false;
    const float f = ToFloat(d);
    // A number can be finite as a double and still too large for a float, so the test comes after
    // the narrowing. `value` is untouched on refusal.
    if (!std::isfinite(f)) return false;
    value = f;
    return true;
}

bool ReadDouble(const std::string& text, double& value) {
    double d = 0;
    if (!ParseNumber(text, d) || !std::isfinite(d)) return false;
    value = d;
    return true;
}

bool ReadInt(const std::string& text, int& value) {
    long v = 0;
    // Where long is wider than int, a number such as 3000000000 would otherwise be changed by the
    // cast.
    if (!ParseInteger(text, v) || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

DataExchange DataExchange::CheckOnly(ControlAccess& controls, int controlId) {
    DataExchange dx(controls, true);
    // Skip takes 0 as "no restriction", so controlId must be non-zero for a one-field check.
    dx.checkOnly_ = controlId;
    return dx;
}

bool DataExchange::Skip(int id) {
    // Returning before lastId_ changes keeps it on the field that was refused.
    if (failed_) return true;
    lastId_ = id;
    // A one-field check reads its field alone.
    if (checkOnly_ != 0 && id != checkOnly_) return true;
    if (save_) readText_ = controls_.GetText(id);
    return false;
}

void DataExchange::Fail() {
    if (failed_) return;
    failed_ = true;
    if (lastId_ != 0) controls_.Focus(lastId_);
}

void DataExchange::Refuse(const std::string& message) {
    if (failed_) return;
    std::string name;
    if (lastId_ != 0) name = namer_ ? namer_(lastId_) : controls_.FieldName(lastId_);
    // The name is looked up and the focus moved before the message is shown. Fail also sets
    // failed_, so later refusals stay silent.
    Fail();
    FrameworkMessage(NameField(name, message));
}

void DataExchange::Text(int id, std::string& value) {
    if (Skip(id)) return;
    if (!save_)
        controls_.SetText(id, value);
    else if (Store())
        value = readText_;
}

// One number field: shown as `show` writes it; read as `read` takes it,
// else refused with `refusal`.
template <typename T>
void DataExchange::Number(int id, T& value, std::string (*show)(T), bool (*read)(const std::string&, T&),
                          const char* refusal) {
    if (Skip(id)) return;
    if (!save_) {
        controls_.SetText(id, show(value));
        return;
    }
    T v{};
    if (!read(readText_, v)) return Refuse(refusal);
    // Kept whether or not Store lets the variable be written. A double holds every int and float
    // exactly, so nothing is lost on the way.
    readNumber_ = static_cast<double>(v);
    if (Store()) value = v;
}

void DataExchange::Text(int id, float& value) { Number(id, value, ShowFloat, ReadFloat, kEnterNumber); }
void DataExchange::Text(int id, double& value) { Number(id, value, ShowDouble, ReadDouble, kEnterNumber); }
void DataExchange::Text(int id, int& value) { Number(id, value, ShowInt, ReadInt, kEnterInteger); }

void DataExchange::Text(int id, CNumberText& value) {
    if (Skip(id)) return;
    if (!save_) {
        controls_.SetText(id, value.Text());
        return;
    }
    // A number only when the whole text is one, blanks around allowed: "390k"
    // or "13,5" is refused, never read as the 390 or 13 in front of it.
    // Empty (or blank) is no number yet, and pages tell of it in their own
    // words.
    double v = 0;
    if (IsBlank(readText_))
        v = 0;
    else if (!ParseNumber(readText_, v))
        return Refuse(kEnterNumber);
    readNumber_ = v;
    // Keeps the text as typed, surrounding blanks included, rather than a reformatted number.
    if (Store()) value.Text() = readText_;
}

void DataExchange::Radio(std::initializer_list<int> ids, int& value) {
    // The first button stands for the whole group, in a one-field check as well as for the focus.
    if (ids.size() == 0 || Skip(*ids.begin())) return;
    if (save_) {
        if (!Store()) return;
        // The value is the position in `ids`: the second button checked gives 1, none checked
        // gives -1.
        value = -1;
        int i = 0;
        for (int id : ids) {
            if (controls_.GetCheck(id)) {
                value = i;
                break;
            }
            ++i;
        }
    } else {
        int i = 0;
        // Sets every button, so the old choice is cleared; -1 matches no position and leaves the
        // group unchecked.
        for (int id : ids) controls_.SetCheck(id, i++ == value);
    }
}

void DataExchange::MinMax(float value, float lower, float upper) {
    if (!TestsLast()) return;
    value = static_cast<float>(Tested(value));
    // Both limits are allowed values. The negated form refuses NaN, which `value < lower || value
    // > upper` would let through.
    if (!(value >= lower && value <= upper)) Refuse(NumberRangeMessage(lower, upper, FLT_DIG));
}

void DataExchange::MinMax(double value, double lower, double upper) {
    if (!TestsLast()) return;
    value = Tested(value);
    if (!(value >= lower && value <= upper)) Refuse(NumberRangeMessage(lower, upper, DBL_DIG));
}

void DataExchange::MinMax(int value, int lower, int upper) {
    if (!TestsLast()) return;
    value = static_cast<int>(Tested(value));
    if (value < lower || value > upper) Refuse(IntegerRangeMessage(lower, upper));
}

}  // namespace pages
}  // namespace zk
