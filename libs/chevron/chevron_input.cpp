#include "libs/chevron/chevron_input.h"
#include "platform/record_text.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "libs/chevron/chevron.h"
#include "libs/chevron/layered_elastic.h"

namespace zk::chevron {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// Values of one line: separated by commas and/or blanks; a trailing
// separator adds nothing. False when a piece is not a finite number.
bool Numbers(const std::string& line, std::vector<double>* out) {
    out->clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    bool afterValue = false;
    while (i < n) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == ',') {
            if (!afterValue) return false;  // an empty field between two commas
            afterValue = false;
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && line[j] != ',' && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        const char* first = line.data() + i;
        const char* last = line.data() + j;
        if (*first == '+') ++first;  // from_chars takes no plus sign
        double v = 0.0;
        const auto res = std::from_chars(first, last, v, std::chars_format::general);
        if (res.ec != std::errc() || res.ptr != last || !std::isfinite(v)) return false;
        out->push_back(v);
        afterValue = true;
        i = j;
    }
    return true;
}

bool IsBlank(const std::string& s) { return Trim(s).empty(); }

class Reader {
public:
    explicit Reader(const std::string& text) {
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t nl = text.find('\n', start);
            if (nl == std::string::npos) {
                if (start < text.size()) lines_.push_back(text.substr(start));
                break;
            }
            std::string l = text.substr(start, nl - start);
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines_.push_back(l);
            start = nl + 1;
        }
    }
    bool Raw(std::string* line) {
        if (pos_ >= lines_.size()) return false;
        *line = lines_[pos_++];
        if (!line->empty() && line->back() == '\r') line->pop_back();
        return true;
    }
    // The next line that is not empty; false at the end of the text.
    bool NextData(std::string* line) {
        while (pos_ < lines_.size()) {
            if (!IsBlank(lines_[pos_])) {
                *line = lines_[pos_++];
                return true;
            }
            ++pos_;
        }
        return false;
    }
    std::size_t LineNumber() const { return pos_; }

private:
    std::vector<std::string> lines_;
    std::size_t pos_ = 0;
};

struct Fail {
    int code;
    std::string why;
};

std::string At(std::size_t line) { return "line " + std::to_string(line) + ": "; }

int AsCount(double v, int lo, int hi, std::size_t line, const char* what) {
    if (v != std::floor(v) || v < lo || v > hi) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s must be a whole number from %d to %d", what, lo, hi);
        throw Fail{kChevronCount, At(line) + buf};
    }
    return static_cast<int>(v);
}

std::vector<double> DataLine(Reader& rd, const char* what) {
    std::string line;
    if (!rd.NextData(&line)) throw Fail{kChevronSyntax, std::string("the file ends before ") + what};
    std::vector<double> v;
    if (!Numbers(line, &v)) throw Fail{kChevronSyntax, At(rd.LineNumber()) + "a value of " + what + " is not a number"};
    return v;
}

// "n, v1, ..., vn": the count must match the values that follow it.
std::vector<double> CountedList(Reader& rd, const char* what, int lo, int hi) {
    std::vector<double> v = DataLine(rd, what);
    if (v.empty()) throw Fail{kChevronSyntax, At(rd.LineNumber()) + "no values for " + what};
    const int n = AsCount(v[0], lo, hi, rd.LineNumber(), what);
    if (static_cast<int>(v.size()) - 1 != n)
        throw Fail{kChevronCount, At(rd.LineNumber()) + "the count of " + what + " is " + std::to_string(n) + " but " +
                                      std::to_string(v.size() - 1) + " values follow"};
    return std::vector<double>(v.begin() + 1, v.end());
}

void CheckPositions(const std::vector<double>& v, std::size_t line, const char* what, bool radius) {
    for (double x : v) {
        if (x < 0.0) throw Fail{kChevronPosition, At(line) + "a negative " + what};
        if (radius && x > kMaxRadius) throw Fail{kChevronPosition, At(line) + "a " + what + " beyond 10000 in"};
    }
}

void Parse(const std::string& text, ChevronInput* in) {
    Reader rd(text);
    std::string line;
    const char* nameWhat[3] = {"report file name", "summary file name", "plot file name"};
    std::string* names[3] = {&in->reportName, &in->summaryName, &in->plotName};
    for (int i = 0; i < 3; ++i) {
        if (!rd.Raw(&line)) throw Fail{kChevronSyntax, std::string("the file ends before the ") + nameWhat[i]};
        *names[i] = Trim(line);
        if (names[i]->empty()) throw Fail{kChevronSyntax, At(rd.LineNumber()) + "no " + nameWhat[i]};
        // Never a file whose name holds a control character.
        if (zk::HasControlCharacter(*names[i]))
            throw Fail{kChevronSyntax, At(rd.LineNumber()) + "the " + nameWhat[i] + " holds a control character"};
    }
    if (!rd.Raw(&in->option)) throw Fail{kChevronSyntax, "the file ends before line 4"};
    if (!rd.Raw(&line)) throw Fail{kChevronSyntax, "the file ends before the units code"};
    {
        std::vector<double> v;
        if (!Numbers(line, &v) || v.size() != 1)
            throw Fail{kChevronSyntax, At(rd.LineNumber()) + "the units code is not a number"};
        in->units = v[0] == 2.0 ? 2 : 1;
    }
    in->titles.clear();
    for (int i = 0; i < 7; ++i) {
        if (!rd.Raw(&line)) throw Fail{kChevronSyntax, "the file ends within the title lines"};
        in->titles.push_back(line);
    }
    // The load line is the first line after the titles, never skipped.
    if (!rd.Raw(&line)) throw Fail{kChevronSyntax, "the file ends before the load line"};
    {
        std::vector<double> v;
        if (!Numbers(line, &v))
            throw Fail{kChevronSyntax, At(rd.LineNumber()) + "the load line holds a value that is not a number"};
        if (v.size() != 2)
            throw Fail{kChevronCount, At(rd.LineNumber()) + "the load line needs the wheel load and the tire pressure"};
        in->wheelLoad = v[0];
        in->pressure = v[1];
        if (!(in->wheelLoad > 0.0) || !(in->pressure > 0.0))
            throw Fail{kChevronLoad, At(rd.LineNumber()) + "the wheel load and the tire pressure must be above 0"};
    }

    std::vector<double> v = DataLine(rd, "the layer-flag line");
    std::size_t flagLine = rd.LineNumber();
    if (v.size() == 1) {
        // The analysis view's dialect: the performance flag and, for 0, its values.
        in->hasPerformanceLine = true;
        in->performanceFlag = AsCount(v[0], -1000000, 1000000, rd.LineNumber(), "the performance flag");
        if (in->performanceFlag == 0) {
            double* vals[4] = {&in->damage, &in->rutDepth, &in->airTemperature, &in->viscosity};
            const char* what[4] = {"the allowable fatigue damage", "the allowable rut depth", "the air temperature",
                                   "the kinematic viscosity"};
            for (int i = 0; i < 4; ++i) {
                std::vector<double> p = DataLine(rd, what[i]);
                if (p.size() != 1)
                    throw Fail{kChevronCount, At(rd.LineNumber()) + what[i] + " stands alone on its line"};
                *vals[i] = p[0];
            }
        }
        v = DataLine(rd, "the layer-flag line");
        flagLine = rd.LineNumber();
    } else {
        in->hasPerformanceLine = false;
        in->performanceFlag = 1;
    }
    if (v.empty()) throw Fail{kChevronSyntax, At(flagLine) + "no layer count"};
    const int nl = AsCount(v[0], 1, kMaxLayers, flagLine, "the layer count");
    if (static_cast<int>(v.size()) - 1 != nl)
        throw Fail{kChevronCount, At(flagLine) + "the layer count is " + std::to_string(nl) + " but " +
                                      std::to_string(v.size() - 1) + " layer flags follow"};
    in->layerFlags.assign(v.begin() + 1, v.end());

    in->layers.clear();
    for (int i = 0; i < nl; ++i) {
        std::vector<double> l = DataLine(rd, "a layer line");
        const std::size_t ln = rd.LineNumber();
        if (l.size() != 5)
            throw Fail{kChevronCount,
                       At(ln) + "a layer line needs thickness, modulus, Poisson's ratio, unit weight and Ko"};
        InputLayer L{l[0], l[1], l[2], l[3], l[4]};
        const bool last = i == nl - 1;
        if (!last && !(L.thickness > 0.0))
            throw Fail{kChevronThickness, At(ln) + "layer " + std::to_string(i + 1) + " has a thickness of 0 or less"};
        if (last && L.thickness != 0.0)
            throw Fail{kChevronThickness, At(ln) + "the last layer is semi-infinite and must be given the thickness 0"};
        if (!(L.modulus > 0.0))
            throw Fail{kChevronModulus, At(ln) + "layer " + std::to_string(i + 1) + " has a modulus of 0 or less"};
        if (!(L.poisson >= 0.0 && L.poisson < 0.5))
            throw Fail{kChevronPoisson,
                       At(ln) + "layer " + std::to_string(i + 1) + " has a Poisson's ratio outside 0 to 0.5"};
        in->layers.push_back(L);
    }

    std::vector<double> h = DataLine(rd, "the horizontal section count");
    if (h.size() != 1)
        throw Fail{kChevronCount, At(rd.LineNumber()) + "the horizontal section count stands alone on its line"};
    const int nh = AsCount(h[0], 0, kMaxSections, rd.LineNumber(), "the horizontal section count");
    in->horizontal.clear();
    for (int s = 0; s < nh; ++s) {
        HorizontalSection sec;
        sec.radii = CountedList(rd, "the radial points of a horizontal section", 1, kMaxPointsPerList);
        CheckPositions(sec.radii, rd.LineNumber(), "radial distance", true);
        sec.depths = CountedList(rd, "the depths of a horizontal section", 1, kMaxSections);
        CheckPositions(sec.depths, rd.LineNumber(), "depth", false);
        in->horizontal.push_back(std::move(sec));
    }

    in->verticalRadii = CountedList(rd, "the vertical sections", 0, kMaxSections);
    CheckPositions(in->verticalRadii, rd.LineNumber(), "radial distance", true);
    in->verticalDepths.clear();
    std::vector<double> d = DataLine(rd, "the vertical section depths");
    if (d.size() == 1 && d[0] == -1.0) {
        if (!in->verticalRadii.empty())
            throw Fail{kChevronCount, At(rd.LineNumber()) + "the vertical sections have no depths"};
        return;
    }
    {
        if (d.empty()) throw Fail{kChevronSyntax, At(rd.LineNumber()) + "no depth count"};
        const int m = AsCount(d[0], in->verticalRadii.empty() ? 0 : 1, kMaxPointsPerList, rd.LineNumber(),
                              "the depth count of the vertical sections");
        if (static_cast<int>(d.size()) - 1 != m)
            throw Fail{kChevronCount, At(rd.LineNumber()) + "the depth count of the vertical sections is " +
                                          std::to_string(m) + " but " + std::to_string(d.size() - 1) +
                                          " depths follow"};
        in->verticalDepths.assign(d.begin() + 1, d.end());
        CheckPositions(in->verticalDepths, rd.LineNumber(), "depth", false);
    }
    std::string endLine;
    std::vector<double> e;
    if (!rd.NextData(&endLine) || !Numbers(endLine, &e) || e.size() != 1 || e[0] != -1.0)
        throw Fail{kChevronNoEnd, "the closing line \"-1\" is missing"};
}

}  // namespace

double ChevronInput::ContactRadius() const { return std::sqrt(wheelLoad / (kPi * pressure)); }

bool ChevronInput::RigidBottom() const {
    if (!hasPerformanceLine || layers.size() < 2) return false;
    const InputLayer& b = layers.back();
    return b.density == 0.0 && b.ko == 0.0;
}

int ParseChevronInput(const std::string& text, ChevronInput* in, std::string* why) {
    *in = ChevronInput{};
    try {
        Parse(text, in);
    } catch (const Fail& f) {
        if (why) *why = f.why;
        return f.code;
    }
    return kChevronOk;
}

int ReadChevronInput(const std::string& path, ChevronInput* in, std::string* why) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (why) *why = "cannot open the input file " + path;
        return kChevronUnreadable;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (why) *why = "cannot open the input file " + path;
        return kChevronUnreadable;
    }
    std::ostringstream ss;
    ss << f.rdbuf();
    if (f.bad()) {
        if (why) *why = "cannot read the input file " + path;
        return kChevronUnreadable;
    }
    return ParseChevronInput(ss.str(), in, why);
}

}  // namespace zk::chevron
