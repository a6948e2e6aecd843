#include "app/core/pages/number_format.h"

#include <locale.h>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zk {
namespace pages {

namespace {

// Switches this thread to the "C" locale while it lives; the process
// locale and other threads are untouched.
class CLocaleScope {
public:
    CLocaleScope() {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        if (c) {
            old_ = uselocale(c);
            active_ = true;
        }
    }
    ~CLocaleScope() {
        if (active_) uselocale(old_);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t old_ = nullptr;
    bool active_ = false;
};

struct ParsedFormat {
    FormatKind kind = FormatKind::Invalid;
    std::string printfFormat;  // ready for snprintf with one argument
    bool isSigned = true;
};

ParsedFormat Parse(const std::string& f) {
    ParsedFormat out;
    std::string built;
    bool found = false;
    const std::size_t n = f.size();
    std::size_t i = 0;
    while (i < n) {
        if (f[i] != '%') {
            built += f[i++];
            continue;
        }
        if (i + 1 < n && f[i + 1] == '%') {
            built += "%%";
            i += 2;
            continue;
        }
        if (found) return ParsedFormat();  // a second conversion
        std::size_t j = i + 1;
        while (j < n && std::strchr("-+ #0", f[j]) && f[j] != '\0') ++j;
        std::size_t digits = 0;
        while (j < n && f[j] >= '0' && f[j] <= '9') ++j, ++digits;
        if (digits > 3) return ParsedFormat();
        if (j < n && f[j] == '.') {
            ++j;
            digits = 0;
            while (j < n && f[j] >= '0' && f[j] <= '9') ++j, ++digits;
            if (digits > 3) return ParsedFormat();
        }
        const std::size_t core = j;
        while (j < n && f[j] != '\0' && std::strchr("hlLqjzt", f[j])) ++j;
        if (j >= n) return ParsedFormat();
        const char c = f[j];
        std::string spec = f.substr(i, core - i);
        if (c != '\0' && std::strchr("fFeEgGaA", c)) {
            out.kind = FormatKind::Float;
            spec += c;
        } else if (c != '\0' && std::strchr("diuxXo", c)) {
            out.kind = FormatKind::Integer;
            out.isSigned = (c == 'd' || c == 'i');
            spec += "ll";
            spec += c;
        } else {
            return ParsedFormat();
        }
        built += spec;
        found = true;
        i = j + 1;
    }
    if (!found) return ParsedFormat();
    out.printfFormat = built;
    return out;
}

template <typename... T>
std::string Print(const char* format, T... value) {
    CLocaleScope c;
    char small[128];
    const int len = std::snprintf(small, sizeof small, format, value...);
    if (len < 0) return std::string();
    if (static_cast<std::size_t>(len) < sizeof small) return std::string(small, static_cast<std::size_t>(len));
    std::string big(static_cast<std::size_t>(len) + 1, '\0');
    std::snprintf(&big[0], big.size(), format, value...);
    big.resize(static_cast<std::size_t>(len));
    return big;
}

// `print(value)`, except that a negative value that prints exactly as 0
// does prints as 0 does: -0.0, or -0.001 under "%5.2f", is no negative
// result and must not read "-0.00".
template <typename Printer>
std::string WithoutNegativeZero(double value, Printer print) {
    std::string text = print(value);
    if (std::signbit(value) && !std::isnan(value)) {
        std::string zero = print(0.0);
        if (print(-value) == zero) return zero;
    }
    return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the decimal number starting at `s[i]` (0 when there is none).
std::size_t NumberLength(const std::string& s, std::size_t i) {
    const std::size_t start = i;
    const std::size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && IsDigit(s[i])) ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
        if (k < n && IsDigit(s[k])) {
            while (k < n && IsDigit(s[k])) ++k;
            i = k;
        }
    }
    return i - start;
}

double ToDouble(const std::string& number) {
    CLocaleScope c;
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace

FormatKind KindOfFormat(const std::string& format) { return Parse(format).kind; }

std::string FormatDouble(const std::string& format, double value) {
    const ParsedFormat p = Parse(format);
    if (p.kind == FormatKind::Float)
        return WithoutNegativeZero(value, [&p](double v) { return Print(p.printfFormat.c_str(), v); });
    if (p.kind == FormatKind::Integer && std::isfinite(value)) {
        const double r = std::nearbyint(value);
        if (std::fabs(r) < 9.2e18) {
            const long long n = static_cast<long long>(std::llround(value));
            if (p.isSigned) return Print(p.printfFormat.c_str(), n);
            return Print(p.printfFormat.c_str(), static_cast<unsigned long long>(n));
        }
    }
    return WithoutNegativeZero(value, [](double v) { return Print("%g", v); });
}

std::string FormatInt(const std::string& format, long long value) {
    const ParsedFormat p = Parse(format);
    if (p.kind == FormatKind::Integer) {
        if (p.isSigned) return Print(p.printfFormat.c_str(), value);
        return Print(p.printfFormat.c_str(), static_cast<unsigned long long>(value));
    }
    return FormatDouble(format, static_cast<double>(value));
}

std::string FormatG(double value, int digits) {
    return WithoutNegativeZero(value, [digits](double v) { return Print("%.*g", digits, v); });
}

namespace {

// The exponent form printf gives ("-1.91957e+06", "1.5e-05") in fixed
// notation with the same digits; an integer part the mantissa does not
// reach is filled with zeros.
std::string ExponentToFixed(const std::string& s) {
    const std::size_t e = s.find_first_of("eE");
    if (e == std::string::npos) return s;
    std::string sign, digits;
    std::size_t i = 0;
    if (i < e && (s[i] == '-' || s[i] == '+')) sign = s[i++] == '-' ? "-" : "";
    int pointAt = -1;
    for (; i < e; ++i) {
        if (s[i] == '.')
            pointAt = static_cast<int>(digits.size());
        else
            digits += s[i];
    }
    if (pointAt < 0) pointAt = static_cast<int>(digits.size());
    const int exponent = std::atoi(s.c_str() + e + 1);
    // Digits before the point once the exponent is applied.
    const int whole = pointAt + exponent;
    std::string out;
    if (whole <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-whole), '0') + digits;
    } else if (whole >= static_cast<int>(digits.size())) {
        out = digits + std::string(static_cast<std::size_t>(whole) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<std::size_t>(whole)) + "." + digits.substr(static_cast<std::size_t>(whole));
    }
    // A fraction printed by %g carries no trailing zeros; none is added.
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return sign + out;
}

bool ReadsBackAs(const std::string& text, double value, bool asDouble) {
    const double back = ToDouble(text);
    if (asDouble) return back == value;
    return static_cast<float>(back) == static_cast<float>(value);
}

}  // namespace

std::string FormatPlain(double value, int digits, bool asDouble) {
    const std::string g = FormatG(value, digits);
    if (!std::isfinite(value) || g.find_first_of("eE") == std::string::npos) return g;
    const double a = std::fabs(value);
    if (a < 1e-9 || a >= 1e15) return g;
    if (a < 1.0) return ExponentToFixed(g);
    // Every integer digit is shown; of those, as few as give the number back.
    const int wholeDigits = static_cast<int>(std::floor(std::log10(a))) + 1;
    std::string text = FormatG(value, wholeDigits);
    for (int p = digits; p < wholeDigits; ++p) {
        const std::string shorter = FormatG(value, p);
        if (ReadsBackAs(shorter, value, asDouble)) {
            text = shorter;
            break;
        }
    }
    return ExponentToFixed(text);
}

double ParseLeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    const std::size_t len = NumberLength(text, i);
    if (len == 0) return 0.0;
    return ToDouble(text.substr(i, len));
}

bool ParseNumber(const std::string& text, double& value) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    if (b == e) return false;
    const std::size_t len = NumberLength(text, b);
    if (len == 0 || b + len != e) return false;
    value = ToDouble(text.substr(b, len));
    return true;
}

bool ParseInteger(const std::string& text, long& value) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    std::size_t i = b;
    if (i < e && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == e) return false;
    for (std::size_t k = i; k < e; ++k)
        if (!IsDigit(text[k])) return false;
    const std::string digits = text.substr(b, e - b);
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(digits.c_str(), &end, 10);
    if (errno == ERANGE) return false;
    value = v;
    return true;
}

float ToFloat(double value) {
    if (std::isnan(value)) return static_cast<float>(value);
    if (value > FLT_MAX) return HUGE_VALF;
    if (value < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(value);
}

}  // namespace pages
}  // namespace zk
