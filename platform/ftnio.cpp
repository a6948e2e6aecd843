/*
 * Writes and reads text records by Fortran's formatted and list-directed rules. On output, the
 * Format functions turn one value into a field of w characters, RecordWriter places fields by
 * column, and RecordFile writes finished records to a file that is committed only by Close. On
 * input, RecordReader supplies records; FieldReader cuts one by column, while ListReader draws
 * values across as many records as it needs. Both share the same number parsers, which report
 * failure by return value so that each caller can add its own position to the ReadError.
 */
#include "platform/ftnio.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

namespace zk::ftn {

namespace {

std::string Stars(int w) { return std::string(w > 0 ? static_cast<std::size_t>(w) : 0u, '*'); }

// A text that does not fit is replaced whole by asterisks, never cut, so a shortened number cannot
// pass for a real one: 123 in width 2 gives "**".
std::string RightAlign(const std::string& text, int w) {
    if (static_cast<int>(text.size()) > w) return Stars(w);
    return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

// Infinity and NaN as the run-time writes them: the long word when it
// fits, else the short one, else asterisks.
std::string NonFinite(double v, int w) {
    if (std::isnan(v)) return RightAlign("NaN", w);
    const bool neg = std::signbit(v);
    const std::string sign = neg ? "-" : "";
    if (w >= static_cast<int>(sign.size()) + 8) return RightAlign(sign + "Infinity", w);
    return RightAlign(sign + "Inf", w);
}

// Fixed notation of |v| with d decimals, rounded to nearest, ties to even,
// on the exact binary value.
std::string FixedDigits(double a, int d) {
    // The largest double has 309 digits before the point, so 400 extra places hold them and the
    // point beside the d decimals; r.ec needs no check.
    std::vector<char> buf(static_cast<std::size_t>(d) + 400);
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, d);
    return std::string(buf.data(), r.ptr);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string StripBlanks(std::string_view field) {
    std::string s;
    s.reserve(field.size());
    for (char c : field)
        if (!IsBlank(c)) s.push_back(c);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Integer text: optional sign and digits. Empty text (or a lone sign) is 0.
bool ParseIntText(const std::string& s, long long& out) {
    std::size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    if (i == s.size()) {
        out = 0;
        return true;
    }
    unsigned long long mag = 0;
    const unsigned long long limit = neg ? static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1
                                         : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return false;
        const unsigned digit = static_cast<unsigned>(s[i] - '0');
        // Tests before multiplying, so mag never wraps: with limit 9223372036854775807 and digit
        // 8, mag may be at most 922337203685477579.
        if (mag > (limit - digit) / 10) return false;
        mag = mag * 10 + digit;
    }
    // Negating in unsigned arithmetic also works for the lowest value, whose magnitude does not
    // fit a long long.
    out = neg ? static_cast<long long>(0ull - mag) : static_cast<long long>(mag);
    return true;
}

// Real text in Fortran's input forms. With no decimal point the last d
// digits of the mantissa are decimals. Returns an empty string on success,
// else the reason.
template <class T>
std::string ParseRealText(const std::string& s, int d, T& out) {
    // The text is gathered as digits x 10^scale first, so implied decimals and the exponent only
    // shift a power of ten, and rounding happens once, in from_chars. out is set only on success.
    std::size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    if (i == s.size()) {  // empty, or a sign alone
        out = T(0);
        return {};
    }
    std::string digits;
    long long scale = 0;  // value = digits x 10^scale
    bool point = false;
    bool any = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            any = true;
            // "0.0050" yields digits "50" and scale -4: zeros before the first nonzero digit only
            // move the scale, later ones are kept.
            if (digits.empty() && c == '0') {
                if (point) --scale;  // leading zeros carry no digits
                continue;
            }
            digits.push_back(c);
            if (point) --scale;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any) return "bad real number";
    long long exponent = 0;
    if (i < s.size()) {
        const char c = s[i];
        // An exponent may start with its sign alone, so "1.5+3" is 1500; the sign is left for the
        // step below.
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q')
            ++i;
        else if (c != '+' && c != '-')
            return "bad real number";
        bool eneg = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) eneg = s[i++] == '-';
        if (i == s.size()) return "bad exponent";
        for (; i < s.size(); ++i) {
            if (!IsDigit(s[i])) return "bad exponent";
            // The digits go on being checked but stop counting once exponent reaches 100000, so a
            // long exponent cannot overflow.
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (eneg) exponent = -exponent;
    }
    // With d = 2, "12345" becomes 12345 x 10^-2 = 123.45; a written point overrides d. An exponent
    // does not switch this off: "12E1" is 1.2.
    if (!point) scale -= d;
    if (digits.empty()) {
        out = neg ? -T(0) : T(0);
        return {};
    }
    const long long e10 = scale + exponent;
    // Order of magnitude of the value: 10^(magnitude-1) <= v < 10^magnitude.
    const long long magnitude = e10 + static_cast<long long>(digits.size());
    if (magnitude < -400) {
        out = neg ? -T(0) : T(0);
        return {};
    }
    if (magnitude > 400) return "number too large";
    const std::string text = digits + "e" + std::to_string(e10);
    T v{};
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars gives the same error for too small and too large; a magnitude of 0 or less
        // means the value is below 1, so it was too small.
        if (magnitude <= 0) {
            out = neg ? -T(0) : T(0);
            return {};
        }
        return "number too large";
    }
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return "bad real number";
    if (std::isinf(v)) return "number too large";
    out = neg ? -v : v;
    return {};
}

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

// ---------------------------------------------------------------- output

std::string FormatI(long long v, int w, int m) {
    if (w < 1) return {};
    const bool neg = v < 0;
    const unsigned long long mag = neg ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    std::string digits = std::to_string(mag);
    if (m == 0 && mag == 0) digits.clear();
    if (m > 0 && static_cast<int>(digits.size()) < m)
        digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
    return RightAlign((neg ? "-" : "") + digits, w);
}

std::string FormatF(double v, int w, int d) {
    if (w < 1) return {};
    if (d < 0) return Stars(w);
    if (!std::isfinite(v)) return NonFinite(v, w);
    // The sign comes from the value before rounding, so -0.001 with two decimals prints as
    // "-0.00".
    const bool neg = std::signbit(v);
    const std::string t = FixedDigits(std::fabs(v), d);
    const std::size_t dot = t.find('.');
    const std::string whole = dot == std::string::npos ? t : t.substr(0, dot);
    const std::string frac = dot == std::string::npos ? std::string() : t.substr(dot + 1);
    const std::string sign = neg ? "-" : "";
    if (whole != "0") return RightAlign(sign + whole + "." + frac, w);
    // A zero whole part: the zero is written only where the field has room
    // for it, except that a field without decimals keeps it.
    const std::string bare = sign + "." + frac;
    // FormatF(0.5, 3, 2) gives ".50", and at width 4 "0.50". With d = 0 a width of 1 gives "*",
    // not a lone point.
    if (d > 0 && static_cast<int>(bare.size()) == w) return bare;
    return RightAlign(sign + "0." + frac, w);
}

// The scale factor k moves the point: 12345.6 with d = 3 prints as 1.235E+04 for k = 1, as
// 0.123E+05 for k = 0 and as 0.012E+06 for k = -1. The width w bounds sign, mantissa and exponent
// together.
std::string FormatE(double v, int w, int d, int k, int e) {
    if (w < 1) return {};
    if (d < 0 || e < 0) return Stars(w);
    if (!std::isfinite(v)) return NonFinite(v, w);
    // Significant digits: d + 1 with a positive scale factor (which must
    // leave a digit after the point), d + k otherwise (at least one).
    int sig = 0;
    if (k > 0) {
        if (k >= d + 2) return Stars(w);
        sig = d + 1;
    } else {
        if (k <= -d) return Stars(w);
        sig = d + k;
    }
    const bool neg = std::signbit(v);
    const double a = std::fabs(v);
    std::string digits;
    long long exp10 = 0;  // decimal exponent of the first digit
    if (a == 0) {
        digits.assign(static_cast<std::size_t>(sig), '0');
        exp10 = k - 1;  // prints as exponent 0
    } else {
        std::vector<char> buf(static_cast<std::size_t>(sig) + 40);
        const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::scientific, sig - 1);
        const std::string t(buf.data(), r.ptr);
        const std::size_t epos = t.find('e');
        for (std::size_t i = 0; i < epos; ++i)
            if (t[i] != '.') digits.push_back(t[i]);
        // Read back after rounding, so a carry is already counted: 9.996 to three digits is
        // "1.00e+01" and gives exponent 1.
        exp10 = std::stoll(t.substr(epos + 1));
    }
    const long long shown = exp10 + 1 - k;
    const unsigned long long mag = static_cast<unsigned long long>(shown < 0 ? -shown : shown);
    const char esign = shown < 0 ? '-' : '+';
    std::string expo;
    // With e = 0 the exponent takes four places: E, sign and two digits, or sign and three digits
    // with the E left out, as in "+123". A positive e gives exactly e digits, or asterisks when
    // they are too few.
    if (e == 0) {
        if (mag <= 99) {
            expo = std::string("E") + esign + (mag < 10 ? "0" : "") + std::to_string(mag);
        } else if (mag <= 999) {
            expo = std::string(1, esign) + std::to_string(mag);
        } else {
            return Stars(w);
        }
    } else {
        std::string ed = std::to_string(mag);
        if (static_cast<int>(ed.size()) > e) return Stars(w);
        ed.insert(0, static_cast<std::size_t>(e) - ed.size(), '0');
        expo = std::string("E") + esign + ed;
    }
    const std::string sign = neg ? "-" : "";
    if (k > 0) {
        const std::string mant =
            digits.substr(0, static_cast<std::size_t>(k)) + "." + digits.substr(static_cast<std::size_t>(k));
        return RightAlign(sign + mant + expo, w);
    }
    const std::string frac = std::string(static_cast<std::size_t>(-k), '0') + digits;
    const std::string bare = sign + "." + frac + expo;
    if (static_cast<int>(bare.size()) == w) return bare;  // no room for the zero
    return RightAlign(sign + "0." + frac + expo, w);
}

std::string FormatA(std::string_view s, int w) {
    if (w < 1) return {};
    // Too long a text keeps its leftmost w characters, a short one is padded on the left: "abc" at
    // width 2 is "ab", at width 5 two blanks and "abc".
    if (static_cast<int>(s.size()) >= w) return std::string(s.substr(0, static_cast<std::size_t>(w)));
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + std::string(s);
}

// Moves alone add nothing to the line; a gap is filled with blanks only when text is put after it,
// so a trailing X leaves no trailing blanks. Text put over an earlier part replaces it: after
// "abcdef", T(3) and "XY" give "abXYef".
RecordWriter& RecordWriter::Put(std::string_view text) {
    if (line_.size() < pos_) line_.resize(pos_, ' ');
    const std::size_t overlap = std::min(text.size(), line_.size() - pos_);
    line_.replace(pos_, overlap, text);
    pos_ += text.size();
    return *this;
}

RecordWriter& RecordWriter::X(int n) {
    if (n > 0) pos_ += static_cast<std::size_t>(n);
    return *this;
}

RecordWriter& RecordWriter::T(int col) {
    pos_ = col > 1 ? static_cast<std::size_t>(col - 1) : 0;
    return *this;
}

RecordWriter& RecordWriter::TL(int n) {
    if (n > 0) pos_ = static_cast<std::size_t>(n) >= pos_ ? 0 : pos_ - static_cast<std::size_t>(n);
    return *this;
}

std::string RecordWriter::Take() {
    std::string s = std::move(line_);
    Clear();
    return s;
}

RecordFile::RecordFile(const std::string& path, std::string lineEnd)
    : path_(path), lineEnd_(std::move(lineEnd)), out_(std::make_unique<AtomicFileWriter>(path)) {
    if (!out_->IsOpen()) throw WriteError("Cannot create the file " + path + ". " + out_->Error());
}

RecordFile::~RecordFile() = default;  // an uncommitted writer removes its temporary file

// Run before and after each write. stdio keeps its error flag set, so a failure in an earlier
// write shows here too; after Close out_ is null and further writes throw.
void RecordFile::Check() {
    if (!out_ || !out_->IsOpen() || std::ferror(out_->Stream()))
        throw WriteError("Cannot write to the file " + path_ + ".");
}

RecordFile& RecordFile::Write(std::string_view record) {
    Check();
    std::FILE* f = out_->Stream();
    if (!record.empty()) std::fwrite(record.data(), 1, record.size(), f);
    std::fwrite(lineEnd_.data(), 1, lineEnd_.size(), f);
    Check();
    return *this;
}

RecordFile& RecordFile::Empty(int count) {
    for (int i = 0; i < count; ++i) Write(std::string_view());
    return *this;
}

void RecordFile::Close() {
    if (!out_) return;
    Check();
    // The writer leaves out_ before the commit, so after a failed commit a second Close does
    // nothing rather than commit again.
    std::unique_ptr<AtomicFileWriter> w = std::move(out_);
    if (!w->Commit()) throw WriteError("Cannot write to the file " + path_ + ". " + w->Error());
}

// ----------------------------------------------------------------- input

long long ParseFixedInt(std::string_view field) {
    long long v = 0;
    // Blanks are removed anywhere in the field, so " 1 2" reads as 12 and a blank field as 0. The
    // message quotes the field as it stood.
    if (!ParseIntText(StripBlanks(field), v)) throw ReadError("bad integer " + Quote(field));
    return v;
}

double ParseFixedReal(std::string_view field, int d) {
    double v = 0;
    const std::string why = ParseRealText(StripBlanks(field), d, v);
    if (!why.empty()) throw ReadError(why + " " + Quote(field));
    return v;
}

float ParseFixedRealFloat(std::string_view field, int d) {
    float v = 0;
    const std::string why = ParseRealText(StripBlanks(field), d, v);
    if (!why.empty()) throw ReadError(why + " " + Quote(field));
    return v;
}

FieldReader::FieldReader(std::string record, std::string where)
    : record_(std::move(record)), where_(std::move(where)) {}

// A record shorter than the format acts as if blanks followed it, so a missing number reads as 0,
// and pos_ may stand past the end.
std::string FieldReader::Take(int w) {
    std::string s;
    if (w > 0) {
        if (pos_ < record_.size()) s = record_.substr(pos_, static_cast<std::size_t>(w));
        s.resize(static_cast<std::size_t>(w), ' ');
        pos_ += static_cast<std::size_t>(w);
    }
    return s;
}

void FieldReader::Fail(const std::string& what) const {
    throw ReadError((where_.empty() ? std::string() : where_ + ": ") + what);
}

long long FieldReader::ParseIntChecked(std::string_view f) {
    long long v = 0;
    if (!ParseIntText(StripBlanks(f), v)) Fail("bad integer " + Quote(f));
    return v;
}

FieldReader& FieldReader::A(int w, std::string& out) {
    out = Take(w);
    return *this;
}

FieldReader& FieldReader::F(int w, int d, double& out) {
    const std::string f = Take(w);
    const std::string why = ParseRealText(StripBlanks(f), d, out);
    if (!why.empty()) Fail(why + " " + Quote(f));
    return *this;
}

FieldReader& FieldReader::F(int w, int d, float& out) {
    const std::string f = Take(w);
    const std::string why = ParseRealText(StripBlanks(f), d, out);
    if (!why.empty()) Fail(why + " " + Quote(f));
    return *this;
}

FieldReader& FieldReader::X(int n) {
    if (n > 0) pos_ += static_cast<std::size_t>(n);
    return *this;
}

FieldReader& FieldReader::T(int col) {
    pos_ = col > 1 ? static_cast<std::size_t>(col - 1) : 0;
    return *this;
}

// ------------------------------------------------------- list-directed

void ListReader::Fail(const std::string& what) const { throw ReadError(in_.Where() + ": " + what); }

// On true, rec_[pos_] is a character that is not blank; Next indexes it without another test.
// Empty records are passed over, so a list may spread over any number of records.
bool ListReader::SkipBlanks() {
    for (;;) {
        if (!haveRecord_) {
            if (!in_.Next(rec_)) return false;
            pos_ = 0;
            haveRecord_ = true;
        }
        while (pos_ < rec_.size() && IsBlank(rec_[pos_])) ++pos_;
        if (pos_ < rec_.size()) return true;
        haveRecord_ = false;  // the end of a record separates like a blank
    }
}

// Reads one value (quoted or a word) at the current position.
bool ListReader::ScanValue(std::string& text) {
    text.clear();
    const char q = rec_[pos_];
    if (q == '\'' || q == '"') {
        ++pos_;
        for (;;) {
            if (pos_ >= rec_.size()) {  // a quoted text goes on in the next record
                // The records are joined with nothing between them, and the loop tests the length
                // again because the next record may be empty.
                if (!in_.Next(rec_)) Fail("end of file in a quoted text");
                pos_ = 0;
                continue;
            }
            const char c = rec_[pos_++];
            if (c == q) {
                if (pos_ < rec_.size() && rec_[pos_] == q) {
                    text.push_back(q);
                    ++pos_;
                    continue;
                }
                return true;
            }
            text.push_back(c);
        }
    }
    while (pos_ < rec_.size()) {
        const char c = rec_[pos_];
        // A slash ends a word even without a blank before it, so a text such as a/b must be
        // quoted.
        if (IsBlank(c) || c == ',' || c == '/') break;
        text.push_back(c);
        ++pos_;
    }
    return true;
}

// Returns true with a value, false for a null value or after a slash; on false the Item methods
// leave their variable as it was. Once a slash is met, later calls return false without reading
// further. Pending repeats are served before the record is looked at.
bool ListReader::Next(std::string& text) {
    if (ended_) return false;
    if (repeat_ > 0) {
        --repeat_;
        if (repeatNull_) return false;
        text = repeatText_;
        return true;
    }
    if (!SkipBlanks()) Fail("end of file");
    // One comma after a value belongs to that value, so it is swallowed here; a second one means a
    // null. "1,,3" gives 1, null, 3.
    if (needSeparator_) {
        needSeparator_ = false;
        if (rec_[pos_] == ',') {
            ++pos_;
            if (!SkipBlanks()) Fail("end of file");
        }
    }
    const char c = rec_[pos_];
    if (c == '/') {
        ended_ = true;
        ++pos_;
        return false;
    }
    if (c == ',') {  // nothing between two separators: a null value
        // needSeparator_ stays unset, because this comma was already the separator of the null.
        ++pos_;
        return false;
    }
    // A repeat count "r*" in front of a value or of nothing.
    std::size_t j = pos_;
    while (j < rec_.size() && IsDigit(rec_[j])) ++j;
    // "3*5" gives 5 three times: once now and r - 1 = 2 times from repeat_. "3*" followed by a
    // blank gives three nulls. Digits without the star fall through and are scanned as a plain
    // value.
    if (j > pos_ && j < rec_.size() && rec_[j] == '*') {
        long long r = 0;
        if (!ParseIntText(rec_.substr(pos_, j - pos_), r) || r < 1 || r > 1000000000)
            Fail("bad repeat count " + Quote(rec_.substr(pos_, j - pos_ + 1)));
        pos_ = j + 1;
        // Set before the null case returns, so in "2*,7" the comma closes the repeated nulls and 7
        // comes next.
        needSeparator_ = true;
        if (pos_ >= rec_.size() || IsBlank(rec_[pos_]) || rec_[pos_] == ',' || rec_[pos_] == '/') {
            repeatNull_ = true;
            repeat_ = static_cast<long>(r - 1);
            return false;
        }
        ScanValue(text);
        repeatNull_ = false;
        repeatText_ = text;
        repeat_ = static_cast<long>(r - 1);
        return true;
    }
    ScanValue(text);
    needSeparator_ = true;
    return true;
}

void ListReader::Item(long long& v) {
    std::string t;
    if (!Next(t)) return;
    long long x = 0;
    // Only a quoted empty text gets here empty; without this test it would read as 0.
    if (t.empty() || !ParseIntText(t, x)) Fail("bad integer " + Quote(t));
    v = x;
}

void ListReader::Item(long& v) {
    // Starting from v lets a null value pass the range test and store v unchanged.
    long long x = v;
    Item(x);
    if (x < std::numeric_limits<long>::min() || x > std::numeric_limits<long>::max()) Fail("integer out of range");
    v = static_cast<long>(x);
}

void ListReader::Item(int& v) {
    long long x = v;
    Item(x);
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
        Fail("integer out of range " + std::to_string(x));
    v = static_cast<int>(x);
}

void ListReader::Item(double& v) {
    std::string t;
    if (!Next(t)) return;
    double x = 0;
    const std::string why = t.empty() ? std::string("bad real number") : ParseRealText(t, 0, x);
    if (!why.empty()) Fail(why + " " + Quote(t));
    v = x;
}

void ListReader::Item(float& v) {
    std::string t;
    if (!Next(t)) return;
    float x = 0;
    const std::string why = t.empty() ? std::string("bad real number") : ParseRealText(t, 0, x);
    if (!why.empty()) Fail(why + " " + Quote(t));
    v = x;
}

void ListReader::Item(std::string& v) {
    std::string t;
    if (Next(t)) v = t;
}

void ListReader::Item(char& v) {
    std::string t;
    if (Next(t)) v = t.empty() ? ' ' : t[0];
}

ListReader& ListReader::Text(std::size_t length, std::string& out) {
    std::string t;
    if (Next(t)) {
        // Works like assignment to a Fortran character variable of fixed length: shorter text is
        // padded with blanks, longer text cut.
        t.resize(length, ' ');
        out = t;
    }
    return *this;
}

// ------------------------------------------------------------ records

RecordReader::RecordReader(std::istream& in, std::string name) : in_(&in), name_(std::move(name)) {}

std::unique_ptr<RecordReader> RecordReader::Open(const std::string& path) {
    auto file = std::make_unique<std::ifstream>(path, std::ios::in | std::ios::binary);
    if (!file->is_open()) throw ReadError("Cannot open the file " + path + ".");
    // The reader refers to the stream on the heap, whose address does not change when ownership
    // moves into the reader on the next line.
    auto r = std::make_unique<RecordReader>(*file, path);
    r->owned_ = std::move(file);
    return r;
}

std::unique_ptr<RecordReader> RecordReader::FromText(std::string text, std::string name) {
    auto s = std::make_unique<std::istringstream>(std::move(text));
    auto r = std::make_unique<RecordReader>(*s, std::move(name));
    r->owned_ = std::move(s);
    return r;
}

bool RecordReader::Next(std::string& record) {
    // A last line without a newline still counts as a record, while a final newline adds no empty
    // one.
    if (!std::getline(*in_, record)) return false;
    if (!record.empty() && record.back() == '\r') record.pop_back();
    ++number_;
    return true;
}

std::string RecordReader::Record() {
    std::string r;
    if (!Next(r)) throw ReadError(name_ + ": end of file after record " + std::to_string(number_));
    return r;
}

// Names the record read last, which is the one being parsed when ListReader reports an error.
std::string RecordReader::Where() const { return name_ + ", record " + std::to_string(number_); }

}  // namespace zk::ftn
