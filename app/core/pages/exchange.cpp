#include "app/core/pages/exchange.h"

#include "app/core/pages/number_format.h"
#include "app/core/pages/number_text.h"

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

namespace {
std::string& TitleStorage() {
    static std::string title = "Zelkor";
    return title;
}
}  // namespace

const std::string& FrameworkTitle() { return TitleStorage(); }
void SetFrameworkTitle(const std::string& title) { TitleStorage() = title; }

void FrameworkMessage(const std::string& text) {
    zk::MessageBox(text, FrameworkTitle(), MsgButtons::OK, MsgIcon::Warning);
}

std::string ShowFloat(float value) { return FormatPlain(value, FLT_DIG, false); }
std::string ShowDouble(double value) { return FormatPlain(value, DBL_DIG, true); }
std::string ShowInt(int value) { return std::to_string(value); }

bool ReadFloat(const std::string& text, float& value) {
    double d = 0;
    if (!ParseNumber(text, d)) return false;
    const float f = ToFloat(d);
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
    if (!ParseInteger(text, v) || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

bool DataExchange::Skip(int id) {
    if (failed_) return true;
    lastId_ = id;
    return false;
}

void DataExchange::Fail() {
    if (failed_) return;
    failed_ = true;
    if (lastId_ != 0) controls_.Focus(lastId_);
}

void DataExchange::Refuse(const std::string& message) {
    FrameworkMessage(message);
    Fail();
}

void DataExchange::Text(int id, std::string& value) {
    if (Skip(id)) return;
    if (save_)
        value = controls_.GetText(id);
    else
        controls_.SetText(id, value);
}

void DataExchange::Text(int id, float& value) {
    if (Skip(id)) return;
    if (!save_) {
        controls_.SetText(id, ShowFloat(value));
    } else if (!ReadFloat(controls_.GetText(id), value)) {
        Refuse(kEnterNumber);
    }
}

void DataExchange::Text(int id, double& value) {
    if (Skip(id)) return;
    if (!save_) {
        controls_.SetText(id, ShowDouble(value));
    } else if (!ReadDouble(controls_.GetText(id), value)) {
        Refuse(kEnterNumber);
    }
}

void DataExchange::Text(int id, int& value) {
    if (Skip(id)) return;
    if (!save_) {
        controls_.SetText(id, ShowInt(value));
    } else if (!ReadInt(controls_.GetText(id), value)) {
        Refuse(kEnterInteger);
    }
}

void DataExchange::Text(int id, CNumberText& value) { Text(id, value.Text()); }

void DataExchange::Radio(std::initializer_list<int> ids, int& value) {
    if (ids.size() == 0 || Skip(*ids.begin())) return;
    if (save_) {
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
        for (int id : ids) controls_.SetCheck(id, i++ == value);
    }
}

void DataExchange::MinMax(float value, float lower, float upper) {
    if (failed_ || !save_) return;
    if (!(value >= lower && value <= upper)) Refuse(NumberRangeMessage(lower, upper, FLT_DIG));
}

void DataExchange::MinMax(double value, double lower, double upper) {
    if (failed_ || !save_) return;
    if (!(value >= lower && value <= upper)) Refuse(NumberRangeMessage(lower, upper, DBL_DIG));
}

void DataExchange::MinMax(int value, int lower, int upper) {
    if (failed_ || !save_) return;
    if (value < lower || value > upper) Refuse(IntegerRangeMessage(lower, upper));
}

}  // namespace pages
}  // namespace zk
