#pragma once
// Numbers shown in and read from the data pages. Everything here works in
// the "C" locale whatever the process locale is: a page must show "0.5"
// and accept "0.5" under a German desktop too, and documents written under
// one locale must read the same under another.
#include <string>

namespace zk {
namespace pages {

// No text made here shows a negative zero: a negative value that prints
// as zero ("-0.00" for -0.001 under "%5.2f", "-0" for -0.0) prints as zero
// does, so a page never shows a sign where the number is none.
//
// The one conversion of a printf format, as far as the pages use them:
// flags, width and precision, then f F e E g G (a number) or d i u x X o
// (an integer). Text around the conversion is kept; "%%" is a percent sign.
enum class FormatKind { Invalid, Float, Integer };
FormatKind KindOfFormat(const std::string& format);

// `value` printed with `format`. An integer format prints the value rounded
// to the nearest integer. A format with no usable conversion (none, two,
// '*', %s ...) prints the value with "%g" so nothing undefined is passed to
// printf. A non-finite value under an integer format prints as with "%g".
std::string FormatDouble(const std::string& format, double value);
// `value` printed with `format`: an integer format gets the integer, a
// number format gets it as a double.
std::string FormatInt(const std::string& format, long long value);
// "%.*g" with `digits` significant digits.
std::string FormatG(double value, int digits);
// `value` as an engineer writes it in a field: "%.*g" with `digits`
// significant digits, but in fixed notation where "%g" would take the
// exponent form. A value of 10^digits or more keeps every integer digit
// (as few as read back to the same number as a float, or as a double when
// `asDouble`: 2e6 is "2000000", 1919574 stays "1919574"); a small one keeps
// its `digits` significant digits ("0.000015"). Beyond 1e-9 .. 1e15, where
// no field's value lies and a fixed text would not fit a field, and for
// values that are not finite, the "%g" text stays.
std::string FormatPlain(double value, int digits, bool asDouble);

// The leading decimal number of `text` after blanks, as C's atof reads it
// (sign, digits, point, exponent); 0 when there is none. Hexadecimal,
// "inf" and "nan" are not numbers here.
double ParseLeadingNumber(const std::string& text);

// The whole of `text`, blanks (space, tab) around allowed, as a decimal
// number; false when anything else is in it or it is empty.
bool ParseNumber(const std::string& text, double& value);
// The whole of `text`, blanks around allowed, as a decimal integer that
// fits a long; false otherwise.
bool ParseInteger(const std::string& text, long& value);

// A double as a float: NaN stays NaN, values beyond the float range become
// infinite (a plain cast of those is undefined).
float ToFloat(double value);

}  // namespace pages
}  // namespace zk
