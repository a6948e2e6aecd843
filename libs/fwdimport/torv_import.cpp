#include "libs/fwdimport/torv_import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace zk::torv {
namespace {

constexpr int kMaxStations = FWD_IMPORT_MAX_STATIONS;
constexpr int kMaxSensors = FWD_IMPORT_MAX_SENSORS;
constexpr int kMinSensors = FWD_IMPORT_MIN_SENSORS;
constexpr int kSlots = 4;
constexpr int kStoredNameLines = 15;   // the first H lines are names only
constexpr size_t kMaxFieldChars = 51;  // a data field is read from at most this many
constexpr size_t kTextValueChars = 50;
constexpr size_t kPlateRadiusChars = 20;  // number in 10 characters, unit in the next 10
constexpr size_t kLabelChars = FWD_IMPORT_LABEL_CHARS - 1;
constexpr double kLbToN = 4.448222;

const char kLoadWarningHead[] = "There are some locations at which loads are outside 10% of target load.";
const char kLoadWarning[] =
    "There are some locations at which loads are outside 10% of target load."
    "\nCheck Error Log for detail.";
const char kLogNotOpened[] = "Unable to open log file";
const char kUnreadableHead[] = "Some readings of the FWD file cannot be read and are left out:";
const char kSeeLog[] = "Check Error Log for detail.";
const char kCutNote[] = "The file holds more than 500 test locations; only the first 500 were read.";

// ---------------------------------------------------------------- text

bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view TrimRightBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Characters [start, start + count) of s, cut at its end.
std::string_view Slice(std::string_view s, size_t start, size_t count) {
    if (start >= s.size()) return {};
    return s.substr(start, count);
}

// A string into a fixed field of the record: cut to fit, always terminated.
template <size_t N>
void CopyField(char (&field)[N], std::string_view text) {
    const size_t n = std::min(text.size(), N - 1);
    // An empty view may have no storage at all; memcpy wants a real source.
    if (n > 0) std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

template <size_t N>
std::string FieldText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

// Readings are kept in floats; anything beyond their range is held at the limit.
float ToFloat(double v) {
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(v);
}

void AppendFixed(std::string& out, double v, int width, int precision) {
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    const std::string_view text(buf, r.ec == std::errc() ? static_cast<size_t>(r.ptr - buf) : 0);
    if (text.size() < static_cast<size_t>(width)) out.append(width - text.size(), ' ');
    out += text;
}

void AppendInt(std::string& out, long long v, int width) {
    const std::string text = std::to_string(v);
    if (text.size() < static_cast<size_t>(width)) out.append(width - text.size(), ' ');
    out += text;
}

// ---------------------------------------------------------------- file

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Whole lines, without the line feed and any carriage returns before it,
// so files written on Windows read exactly as those written here.
// No more than an FWD file may hold is read: a file that grows while it is
// read (a writer that never stops) ends the reading there.
class LineReader {
public:
    LineReader(std::FILE* f, long long limit) : f_(f), limit_(limit) {}
    bool Next(std::string& line) {
        line.clear();
        int c;
        bool any = false;
        while (!tooLong_ && (c = std::getc(f_)) != EOF) {
            if (++bytes_ > limit_) {
                tooLong_ = true;
                break;
            }
            any = true;
            if (c == '\n') break;
            line.push_back(static_cast<char>(c));
        }
        if (tooLong_) line.clear();
        if (!any || tooLong_) return false;
        while (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }
    bool Failed() const { return std::ferror(f_) != 0; }
    // More than the limit was there to read.
    bool TooLong() const { return tooLong_; }

private:
    std::FILE* f_;
    long long limit_;
    long long bytes_ = 0;
    bool tooLong_ = false;
};

// The line from its kind character on; empty for a blank line.
std::string_view LineBody(const std::string& raw) {
    std::string_view s(raw);
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

// ---------------------------------------------------------------- header

enum class Use {
    None,
    PlateRadius,
    DropSequence,
    NoOfDrops,
    RecordDrop,
    SensorColumns,
    Distance,
    Position,
    PerSensorIgnored,
};

struct Keyword {
    const char* text;
    Use use;
    bool onlyOnKindI;
};

// Searched in this order; the first one found on a line decides.
const Keyword kKeywords[] = {
    {"TORV FWD FILE", Use::None, false},
    {"Machine Type", Use::None, false},
    {"Software Version", Use::None, false},
    {"Date Created", Use::None, false},
    {"Load Mode", Use::None, false},
    {"Plate Radius", Use::PlateRadius, false},
    {"Plate Cal Factor", Use::None, false},
    {"Plate Cal Add", Use::None, false},
    {"Plate Gain Factor", Use::None, false},
    {"Plate Cal Date", Use::None, false},
    {"Air Cal Factor", Use::None, false},
    {"Air Cal Add", Use::None, false},
    {"Air Cal Date", Use::None, false},
    {"DMI Cal Factor", Use::None, false},
    {"DMI Last Cal Date", Use::None, false},
    {"Drop Sequence", Use::DropSequence, false},
    {"No of drops", Use::NoOfDrops, false},
    {"Record Drop?", Use::RecordDrop, false},
    {"Channel    ", Use::SensorColumns, false},
    {"Sensor Number", Use::SensorColumns, false},
    {"Sensor ID", Use::PerSensorIgnored, false},
    {"Distance", Use::Distance, true},
    {"Position", Use::Position, false},
    {"Static Cal Factor", Use::PerSensorIgnored, false},
    {"Dyn Cal Factor", Use::PerSensorIgnored, false},
    {"Gain Factor", Use::PerSensorIgnored, false},
    {"Channel Cal Date", Use::PerSensorIgnored, false},
};

struct Run {
    size_t start = 0;
    size_t length = 0;  // 0 for a run that reaches the end of the ruler line
};

struct Header {
    std::string plateRadius;  // number, then unit text
    std::string dropSequence;
    std::string noOfDrops;
    std::string recordDrop;
    std::vector<size_t> columnEnds;  // one per sensor of the table
    size_t columnWidth = 0;
    std::vector<std::string> distance;  // per sensor of the table
    std::vector<std::string> position;
    std::vector<std::optional<Run>> runs;  // by run number

    std::string_view Column(std::string_view line, size_t j) const {
        const size_t end = columnEnds[j] + 1;
        const size_t start = end > columnWidth ? end - columnWidth : 0;
        return Slice(line, start, end - start);
    }
    std::vector<std::string> Columns(std::string_view line) const {
        std::vector<std::string> out;
        for (size_t j = 0; j < columnEnds.size(); ++j) out.emplace_back(Column(line, j));
        return out;
    }
    // A data line's field under ruler run `n`; empty when the ruler has no such run.
    std::string_view Field(std::string_view line, size_t n) const {
        if (n >= runs.size() || !runs[n]) return {};
        return Slice(line, runs[n]->start, std::min(runs[n]->length, kMaxFieldChars));
    }
    std::string_view Label(std::string_view line) const {
        for (size_t n = runs.size(); n-- > 0;)
            if (runs[n]) return Slice(line, runs[n]->start, kLabelChars);
        return {};
    }
};

// The value of a keyword line: from two characters after its first ':'.
std::string_view Value(std::string_view line, size_t width) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return {};
    return Slice(line, colon + 2, width);
}

void ReadKeywordLine(std::string_view line, char kind, Header& h) {
    for (const Keyword& k : kKeywords) {
        if (k.onlyOnKindI && kind != 'I') continue;
        if (line.find(k.text) == std::string_view::npos) continue;
        switch (k.use) {
            case Use::PlateRadius:
                h.plateRadius = Value(line, kPlateRadiusChars);
                break;
            case Use::DropSequence:
                h.dropSequence = Value(line, kTextValueChars);
                break;
            case Use::NoOfDrops:
                h.noOfDrops = Value(line, kTextValueChars);
                break;
            case Use::RecordDrop:
                h.recordDrop = Value(line, kTextValueChars);
                break;
            case Use::SensorColumns:
                h.columnEnds.clear();
                for (size_t i = 0; i < line.size(); ++i)
                    if (IsDigit(line[i])) h.columnEnds.push_back(i);
                if (h.columnEnds.size() >= 2)
                    h.columnWidth = h.columnEnds[1] - h.columnEnds[0];
                else
                    h.columnWidth = h.columnEnds.empty() ? 0 : h.columnEnds[0] + 1;
                break;
            case Use::Distance:
                h.distance = h.Columns(line);
                break;
            case Use::Position:
                h.position = h.Columns(line);
                break;
            case Use::None:
            case Use::PerSensorIgnored:
                break;
        }
        return;
    }
}

void ReadRuler(std::string_view line, Header& h) {
    h.runs.clear();
    size_t number = 0;
    bool first = true;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] != '-') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < line.size() && line[j] == '-') ++j;
        number = first ? (i == 0 ? 0 : 1) : number + 1;
        first = false;
        if (h.runs.size() <= number) h.runs.resize(number + 1);
        h.runs[number] = Run{i, j == line.size() ? 0 : j - i};
        i = j;
    }
}

// Reads up to and including the column ruler; false on a format error.
bool ReadHeader(LineReader& in, Header& h) {
    std::string raw;
    int nameLines = 0;
    int jLines = 0;
    while (in.Next(raw)) {
        const std::string_view line = LineBody(raw);
        if (line.empty()) continue;
        const char kind = line[0];
        switch (kind) {
            case 'H':
                if (++nameLines > kStoredNameLines) ReadKeywordLine(line, kind, h);
                break;
            case 'J':
                if (++jLines == 3) {
                    ReadRuler(line, h);
                    return true;
                }
                ReadKeywordLine(line, kind, h);
                break;
            case 'D':
            case 'I':
            case 'c':
                ReadKeywordLine(line, kind, h);
                break;
            default:
                return false;
        }
    }
    return false;
}

// ---------------------------------------------------------------- import

std::string SizedText(const char* format, int a, int b) {
    char buf[160];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

struct Slot {
    char height = 0;  // 0: no character
    char flag = 0;
};

// Four slots of a height character and a record flag, from "Drop Sequence",
// "No of drops" and "Record Drop?".
std::array<Slot, kSlots> DropSlots(const Header& h) {
    std::array<Slot, kSlots> slots{};
    auto at = [](const std::string& s, size_t k) -> char { return k < s.size() ? s[k] : 0; };
    if (TrimRightBlanks(h.noOfDrops).empty()) {
        for (size_t s = 0; s < kSlots; ++s) slots[s] = Slot{at(h.dropSequence, s), at(h.recordDrop, s)};
        return slots;
    }
    // One height per group, repeated for the group's count of drops. A count
    // that is not a digit counts no drop, which leaves the slot for the
    // check to refuse.
    const std::string_view sequence = TrimRightBlanks(h.dropSequence);
    size_t filled = 0;
    for (size_t k = 0; k < sequence.size() && filled < kSlots; ++k) {
        const char n = at(h.noOfDrops, k);
        const size_t count = IsDigit(n) ? static_cast<size_t>(n - '0') : 0;
        for (size_t i = 0; i < count && filled + i < kSlots; ++i)
            slots[filled + i] = Slot{sequence[k], at(h.recordDrop, k)};
        filled = std::min(filled + count, static_cast<size_t>(kSlots));
    }
    return slots;
}

// A quiet NaN: what the record holds for a reading no drop gave.
const float kMissing = std::numeric_limits<float>::quiet_NaN();

// A field's text as the log and message quote it: blanks trimmed, at most
// a dozen characters, anything unprintable shown as '?'.
std::string Quoted(std::string_view text) {
    text = TrimBlanks(text);
    std::string out = "\"";
    for (size_t k = 0; k < text.size() && k < 12; ++k) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    if (text.size() > 12) out += "...";
    return out + "\"";
}

// The fields of the data lines that could not be read, for the log and the
// message: each unreadable field, then each reading left missing.
class Unreadable {
public:
    // `done`, when given, says what was read instead; it ends the note.
    void Field(int location, double distance, int slot, const std::string& what, std::string_view text,
               const std::string& done = std::string()) {
        std::string row = " ";
        AppendInt(row, location, 3);
        row += "         ";
        AppendFixed(row, distance, 5, 0);
        row += "         ";
        AppendInt(row, slot, 0);
        row += "       " + what + " " + Quoted(text) + "\n";
        fieldRows_ += row;
        notes_.push_back("Location " + std::to_string(location) + ", drop " + std::to_string(slot) + ": " + what + " " +
                         Quoted(text) + " cannot be read" + done);
    }
    void Missing(int location, double distance, const std::string& what) {
        std::string row = " ";
        AppendInt(row, location, 3);
        row += "         ";
        AppendFixed(row, distance, 5, 0);
        row += "                 " + what + "\n";
        missingRows_ += row;
        auto kind = std::find_if(missing_.begin(), missing_.end(), [&](const MissingKind& k) { return k.what == what; });
        if (kind == missing_.end()) kind = missing_.insert(missing_.end(), MissingKind{what, {}});
        kind->locations.push_back(location);
    }
    bool Empty() const { return notes_.empty() && missing_.empty(); }

    std::string LogSection() const {
        if (Empty()) return std::string();
        std::string s;
        if (!fieldRows_.empty()) {
            s += "Fields that cannot be read, left out of the location means\n";
            s += "(a location's temperature is read from its first drop that gives one):\n\n";
            s += "Location     Location     Drop\n";
            s += " Number      Distance    Number    Field\n";
            s += fieldRows_;
            s += "\n";
        }
        if (!missingRows_.empty()) {
            s += "Readings missing: no drop of the location could be read:\n\n";
            s += "Location     Location\n";
            s += " Number      Distance              Reading\n";
            s += missingRows_;
            s += "\n";
        }
        return s;
    }

    // In `room` characters: first what kind of reading is missing and
    // where, one line a kind (a dead sensor is one line, not one a
    // location), then as many unreadable fields as fit, one a line, and
    // how many were left out.
    std::string MessageLines(size_t room) const {
        std::string s = kUnreadableHead;
        std::vector<std::string> kinds;
        size_t length = 0;
        for (const MissingKind& k : missing_) length += 1 + k.Line(true).size();
        for (const MissingKind& k : missing_) kinds.push_back(k.Line(s.size() + length <= room));
        std::vector<std::string> all = kinds;
        all.insert(all.end(), notes_.begin(), notes_.end());
        size_t shown = 0;
        for (const std::string& note : all) {
            const size_t left = all.size() - shown - 1;
            const std::string more = left ? "\n... and " + std::to_string(left) + " more" : "";
            if (s.size() + 1 + note.size() + more.size() > room) break;
            s += "\n" + note;
            ++shown;
        }
        if (shown < all.size()) s += "\n... and " + std::to_string(all.size() - shown) + " more";
        return s;
    }

private:
    // One kind of reading ("load", "sensor 7 deflection", "temperature")
    // and the locations that lack it, in order.
    struct MissingKind {
        std::string what;
        std::vector<int> locations;
        // "sensor 7 deflection missing at 600 locations: 0-599"; without
        // the list when it does not fit.
        std::string Line(bool listed) const {
            if (locations.size() == 1) return what + " missing at location " + std::to_string(locations[0]);
            std::string s = what + " missing at " + std::to_string(locations.size()) + " locations";
            if (!listed) return s;
            s += ": ";
            for (size_t i = 0; i < locations.size();) {
                size_t j = i;
                while (j + 1 < locations.size() && locations[j + 1] == locations[j] + 1) ++j;
                if (i > 0) s += ", ";
                s += std::to_string(locations[i]);
                if (j > i) s += "-" + std::to_string(locations[j]);
                i = j + 1;
            }
            return s;
        }
    };
    std::string fieldRows_, missingRows_;
    std::vector<std::string> notes_;
    std::vector<MissingKind> missing_;
};

// The runs of a data line's fields under the column ruler.
constexpr size_t kDistanceRun = 1;
constexpr size_t kDropRun = 2;
constexpr size_t kLoadRun = 3;
constexpr size_t kFirstDeflectionRun = 4;  // then one a sensor of the table, then the temperature

// The drops of the location being read, and what they add up to.
struct LocationDrops {
    size_t count = 0;
    std::array<std::optional<double>, kSlots> loads{};  // an unreadable drop load has none
    double loadSum = 0;
    size_t loadCount = 0;
    std::array<double, kMaxSensors> deflectionSum{};
    std::array<size_t, kMaxSensors> deflectionCount{};
    // The location's temperature: that of its first drop that gives one.
    std::optional<double> temperature;
    int temperatureSlot = 0;
    std::vector<std::pair<int, std::string>> unreadableTemperatures;  // slot, field text
};

class Import {
public:
    Import(FwdImportRecord& r, const LocalClock& clock, long long readLimit)
        : rec_(r),
          clock_(clock),
          readLimit_(readLimit),
          dataFile_(FieldText(r.dataFile)),
          logPath_(FieldText(r.errorLog)) {}

    int32_t Run();

private:
    int32_t Fail(const std::string& text, const char* shortText);
    bool WriteLog(const std::string& body);
    std::string LogTime() const;
    void ClearOutputs();

    int32_t OpenData(FilePtr& file);
    int32_t SelectSensors(const Header& h);
    int32_t CheckDrops(const Header& h);
    int32_t ReadPlate(const Header& h);
    int32_t ReadLocations(LineReader& in, const Header& h);
    int32_t NotEnoughDrops();
    int32_t GrewTooLong();
    void BeginLocation(const Header& h, std::string_view body);
    void AddDrop(const Header& h, std::string_view body, LocationDrops& at);
    void EndLocation(const Header& h, std::string_view body, const LocationDrops& at);
    std::string LoadListing() const;
    std::string LoadSection(const std::string& listing) const;
    std::string UnreadableMessage(bool logged, bool loadsListed) const;
    void Warn();

    FwdImportRecord& rec_;
    const LocalClock& clock_;
    long long readLimit_;
    std::string dataFile_;
    std::string logPath_;
    bool haveDataId_ = false;
    dev_t dataDevice_ = 0;
    ino_t dataInode_ = 0;

    std::vector<size_t> selected_;    // the sensors read, by column of the table
    std::vector<int> recordedSlots_;  // 1-based
    double target_ = 0;
    int units_ = 0;
    std::vector<std::array<std::optional<double>, kSlots>> dropLoads_;  // per location, for the load check
    Unreadable unreadable_;
    bool cut_ = false;
};

std::string Import::LogTime() const { return FormatLogTime(clock_ ? clock_() : SystemLocalTime()); }

// The log is replaced at each write; never over the data file itself.
bool Import::WriteLog(const std::string& body) {
    if (logPath_.empty()) return false;
    struct stat st;
    if (haveDataId_ && stat(logPath_.c_str(), &st) == 0 && st.st_dev == dataDevice_ && st.st_ino == dataInode_)
        return false;
    std::FILE* f = std::fopen(logPath_.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(body.data(), 1, body.size(), f) == body.size();
    return (std::fclose(f) == 0) && written;
}

// An error of the data: logged with its long text, reported with its short one.
int32_t Import::Fail(const std::string& text, const char* shortText) {
    if (shortText) CopyField(rec_.message, shortText);
    std::string log = "\n========== FWD IMPORT Error ==========\n\n";
    log += "Time: " + LogTime() + "\n";
    log += "Data file: " + dataFile_ + "\n";
    log += text;
    log += "\n\n======================================\n";
    if (!WriteLog(log)) {
        std::string msg = FieldText(rec_.message);
        if (!msg.empty()) msg += "\n";
        msg += kLogNotOpened;
        CopyField(rec_.message, msg);
    }
    return FWD_IMPORT_INVALID_DATA;
}

void Import::ClearOutputs() {
    rec_.stations = 0;
    rec_.sensors = 0;
    for (int i = 0; i < kMaxStations; ++i) {
        rec_.label[i][0] = '\0';
        rec_.load[i] = 0;
        rec_.temperature[i] = 0;
        rec_.distance[i] = 0;
        for (int j = 0; j < kMaxSensors; ++j) rec_.deflection[i][j] = 0;
    }
}

// Each step gives FWD_IMPORT_OK to go on; anything else is the result, and
// the record's outputs are left as far as they were filled.
int32_t Import::Run() {
    ClearOutputs();
    FilePtr file;
    if (const int32_t status = OpenData(file); status != FWD_IMPORT_OK) return status;
    LineReader in(file.get(), readLimit_);
    Header h;
    if (!ReadHeader(in, h)) {
        if (in.TooLong()) return GrewTooLong();
        return in.Failed() ? FWD_IMPORT_CANNOT_OPEN : FWD_IMPORT_FORMAT_ERROR;
    }
    int32_t status = SelectSensors(h);
    if (status == FWD_IMPORT_OK) status = CheckDrops(h);
    if (status == FWD_IMPORT_OK) status = ReadPlate(h);
    if (status == FWD_IMPORT_OK) status = ReadLocations(in, h);
    if (in.TooLong()) return GrewTooLong();
    if (status != FWD_IMPORT_OK) return status;
    file.reset();

    if (units_ == 1) target_ *= kLbToN;
    rec_.targetLoad = ToFloat(target_);
    Warn();
    return FWD_IMPORT_OK;
}

// Opens the data file and notes which file it is, so the log never replaces it.
// Only a regular file of an FWD file's size is read: a pipe would block the
// open itself (hence the open that does not wait), and a device such as
// /dev/zero would never end.
int32_t Import::OpenData(FilePtr& file) {
    const int fd = ::open(dataFile_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return FWD_IMPORT_CANNOT_OPEN;
    struct stat st;
    std::FILE* raw = nullptr;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= FWD_IMPORT_MAX_FILE_BYTES) {
        const int flags = fcntl(fd, F_GETFL);
        if (flags != -1 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != -1) raw = fdopen(fd, "rb");
    }
    if (!raw) {
        ::close(fd);
        return FWD_IMPORT_CANNOT_OPEN;
    }
    file.reset(raw);
    haveDataId_ = true;
    dataDevice_ = st.st_dev;
    dataInode_ = st.st_ino;
    return FWD_IMPORT_OK;
}

// The sensors read are those of the table at the "CENTER" or "BEHIND" position.
int32_t Import::SelectSensors(const Header& h) {
    const size_t tableSensors = h.columnEnds.size();
    if (tableSensors > static_cast<size_t>(kMaxSensors))
        return Fail(
            "Error Code: The sensor table holds " + std::to_string(tableSensors) + " sensors; at most 10 can be read.",
            "Error Code: Too many sensors");
    for (size_t j = 0; j < tableSensors; ++j) {
        const std::string_view pos = j < h.position.size() ? TrimBlanks(h.position[j]) : "";
        if (pos == "CENTER" || pos == "BEHIND") selected_.push_back(j);
    }
    if (selected_.size() < static_cast<size_t>(kMinSensors) || selected_.size() > static_cast<size_t>(kMaxSensors))
        return Fail(SizedText("The number of sensors must be between %d and %d", kMinSensors, kMaxSensors),
                    "Error Code: Invalid number of sensors");
    rec_.sensors = static_cast<int32_t>(selected_.size());
    return FWD_IMPORT_OK;
}

// The recorded drops: at least one, all from one standard height, whose
// load (in lb) becomes the target.
int32_t Import::CheckDrops(const Header& h) {
    const std::array<Slot, kSlots> slots = DropSlots(h);
    int height = 0;
    for (int s = 0; s < kSlots; ++s) {
        const char flag = slots[s].flag;
        if (flag == 'Y' || flag == 'y') {
            recordedSlots_.push_back(s + 1);
            const char ch = slots[s].height;
            if (ch < '1' || ch > '4')
                return Fail("Error Code: Drop height must be 1, 2, 3, or 4.", "Error Code: Not enough sensors data");
            if (height == 0)
                height = ch - '0';
            else if (ch - '0' != height)
                return Fail("Error Code: Drops measured at different heights", "Error Code: Different height");
        } else if (flag != 'N' && flag != 'n') {
            return Fail("Error Code: Drop record must be 'Y' or 'N'.", "Error Code: Wrong drop record");
        }
    }
    if (recordedSlots_.empty())
        return Fail("Error Code: Number of recorded drop must be greater than 0", "Error Code: No drop record");
    switch (height) {
        case 1:
            target_ = 4500;
            break;
        case 2:
            target_ = 9000;
            break;
        case 3:
            target_ = 15000;
            break;
        case 4:
            target_ = 20000;
            break;
        default:
            return Fail("Error Code: Non-standard drop height. Expected 1, 2, 3, or 4.", nullptr);
    }
    return FWD_IMPORT_OK;
}

// The plate radius the FWD Config. page takes, by unit (inches,
// centimetres): from an inch (a light deflectometer's plate is three) up to
// the 200 inches every analysis of the pavement is made for. A radius of
// next to nothing lets no location of the backcalculation converge.
constexpr double kMinPlateRadius[2] = {1.0, 2.54};
constexpr double kMaxPlateRadius[2] = {200.0, 508.0};
const char* const kPlateRadiusLimitText[2][2] = {{"1 in", "200 in"}, {"2.54 cm", "508 cm"}};

// Plate radius, units and sensor offsets. A unit that is neither would
// leave the readings in unknown units, so it is refused. So is a radius or
// a distance of a sensor read that cannot be read: taken as 0 it would put
// the plate or the sensor at the load centre, and the moduli computed from
// it would be wrong without a word.
int32_t Import::ReadPlate(const Header& h) {
    const std::string_view radiusText = Slice(h.plateRadius, 0, 10);
    const std::string_view unitText = Slice(h.plateRadius, 10, 10);
    if (unitText.find("in") != std::string_view::npos)
        units_ = 0;
    else if (unitText.find("cm") != std::string_view::npos)
        units_ = 1;
    else
        return Fail("Error Code: Plate radius unit must be \"in\" or \"cm\".", "Error Code: Unknown plate radius unit");
    const std::optional<double> radius = ParseWholeNumber(radiusText);
    if (!radius)
        return Fail("Error Code: Plate radius " + Quoted(radiusText) + " cannot be read.",
                    "Error Code: Plate radius cannot be read");
    if (!(*radius > 0))
        return Fail("Error Code: Plate radius " + Quoted(radiusText) + " must be above 0.",
                    "Error Code: Plate radius must be above 0");
    if (!(*radius >= kMinPlateRadius[units_]))
        return Fail("Error Code: Plate radius " + Quoted(radiusText) + " must be at least " +
                        kPlateRadiusLimitText[units_][0] + ".",
                    ("Error Code: Plate radius must be at least " + std::string(kPlateRadiusLimitText[units_][0]))
                        .c_str());
    if (!(*radius <= kMaxPlateRadius[units_]))
        return Fail("Error Code: Plate radius " + Quoted(radiusText) + " must not be greater than " +
                        kPlateRadiusLimitText[units_][1] + ".",
                    ("Error Code: Plate radius must not be greater than " +
                     std::string(kPlateRadiusLimitText[units_][1]))
                        .c_str());
    if (h.distance.empty())
        return Fail("Error Code: The header has no \"Distance\" line of the sensors.",
                    "Error Code: No sensor distances");
    std::vector<double> offsets;
    for (const size_t j : selected_) {
        const std::string_view text = j < h.distance.size() ? std::string_view(h.distance[j]) : std::string_view();
        const std::optional<double> d = ParseWholeNumber(text);
        // Numbered as the sensor table counts them, from 1.
        const std::string sensor = "sensor " + std::to_string(j + 1);
        if (!d)
            return Fail("Error Code: Distance of " + sensor + " " + Quoted(text) + " cannot be read.",
                        ("Error Code: Distance of " + sensor + " cannot be read").c_str());
        // Distances are measured from the load centre outwards; the caller
        // reads a negative first one as "the file gives none".
        if (*d < 0)
            return Fail("Error Code: Distance of " + sensor + " " + Quoted(text) + " must not be negative.",
                        ("Error Code: Distance of " + sensor + " is negative").c_str());
        offsets.push_back(*d);
    }
    const double lengthFactor = units_ == 1 ? 10.0 : 1.0;  // cm to mm
    rec_.units = units_;
    rec_.plateRadius = ToFloat(*radius * lengthFactor);
    for (size_t k = 0; k < offsets.size(); ++k) rec_.sensorOffset[k] = ToFloat(offsets[k] * lengthFactor);
    return FWD_IMPORT_OK;
}

// Locations: a D line whose drop number does not rise begins one; its
// first r D lines are its drops. D lines past the r-th in the same
// location are not recorded drops and are passed over.
int32_t Import::ReadLocations(LineReader& in, const Header& h) {
    const size_t r = recordedSlots_.size();
    LocationDrops at;
    bool open = false;
    int previousDrop = 0;
    std::string line;
    while (in.Next(line)) {
        const std::string_view body = LineBody(line);
        if (body.empty() || body[0] != 'D') continue;
        const int dropNumber = ReadInteger(h.Field(body, kDropRun));
        const bool begins = !open || dropNumber <= previousDrop;
        previousDrop = dropNumber;
        if (begins) {
            if (open && at.count < r) return NotEnoughDrops();
            if (rec_.stations == kMaxStations) {
                cut_ = true;
                break;
            }
            open = true;
            at = LocationDrops{};
            BeginLocation(h, body);
        }
        if (at.count == r) continue;
        AddDrop(h, body, at);
        if (at.count == r) EndLocation(h, body, at);
    }
    if (in.Failed()) return FWD_IMPORT_CANNOT_OPEN;
    if (open && at.count < r) return NotEnoughDrops();
    return FWD_IMPORT_OK;
}

// The size was within the limit when the file was opened: it grew while
// it was read. Nothing read from it is kept.
int32_t Import::GrewTooLong() {
    ClearOutputs();
    const std::string text = "The file grew past " + std::to_string(readLimit_) +
                             " bytes while it was read; an FWD data file holds at most " +
                             std::to_string(readLimit_) + ".";
    CopyField(rec_.message, text);
    return FWD_IMPORT_CANNOT_OPEN;
}

int32_t Import::NotEnoughDrops() {
    return Fail("Error Code: Not enough drops at station " + std::to_string(rec_.stations + 1),
                "Error Code: Not enough drops");
}

// The location's distance, from the line of its first drop.
void Import::BeginLocation(const Header& h, std::string_view body) {
    rec_.distance[rec_.stations] = ToFloat(ReadNumber(h.Field(body, kDistanceRun)));
}

// Adds the load and deflections of one drop to the location's sums; an
// unreadable field is noted and left out.
void Import::AddDrop(const Header& h, std::string_view body, LocationDrops& at) {
    const int i = rec_.stations;
    const int slot = recordedSlots_[at.count];
    const double loadFactor = units_ == 1 ? 1000.0 : 1.0;  // kN to N
    const std::string_view loadText = h.Field(body, kLoadRun);
    if (const std::optional<double> load = ParseNumber(loadText)) {
        at.loads[at.count] = *load * loadFactor;
        at.loadSum += *load * loadFactor;
        ++at.loadCount;
    } else {
        unreadable_.Field(i, rec_.distance[i], slot, "load", loadText);
    }
    // Every drop carries the pavement temperature; one that cannot be read
    // gives way to the next drop's.
    if (!at.temperature) {
        const std::string_view text = h.Field(body, kFirstDeflectionRun + h.columnEnds.size() + 1);
        if (const std::optional<double> t = ParseNumber(text)) {
            at.temperature = t;
            at.temperatureSlot = slot;
        } else {
            at.unreadableTemperatures.emplace_back(slot, std::string(text));
        }
    }
    for (size_t k = 0; k < selected_.size(); ++k) {
        const std::string_view text = h.Field(body, kFirstDeflectionRun + selected_[k]);
        if (const std::optional<double> d = ParseNumber(text)) {
            at.deflectionSum[k] += *d;
            ++at.deflectionCount[k];
        } else {
            unreadable_.Field(i, rec_.distance[i], slot, "sensor " + std::to_string(k) + " deflection", text);
        }
    }
    ++at.count;
}

// The location's readings: means over the readable drops only; none
// readable: missing. The label comes from the line of its last drop.
void Import::EndLocation(const Header& h, std::string_view body, const LocationDrops& at) {
    const int i = rec_.stations;
    rec_.load[i] = at.loadCount ? ToFloat(at.loadSum / static_cast<double>(at.loadCount)) : kMissing;
    if (!at.loadCount) unreadable_.Missing(i, rec_.distance[i], "load");
    for (size_t k = 0; k < selected_.size(); ++k) {
        rec_.deflection[i][k] = at.deflectionCount[k]
                                    ? ToFloat(at.deflectionSum[k] / static_cast<double>(at.deflectionCount[k]))
                                    : kMissing;
        if (!at.deflectionCount[k])
            unreadable_.Missing(i, rec_.distance[i], "sensor " + std::to_string(k) + " deflection");
    }
    const std::string instead =
        at.temperature ? "; drop " + std::to_string(at.temperatureSlot) + "'s is used" : std::string();
    for (const auto& [slot, text] : at.unreadableTemperatures)
        unreadable_.Field(i, rec_.distance[i], slot, "temperature", text, instead);
    rec_.temperature[i] = at.temperature ? ToFloat(*at.temperature) : kMissing;
    if (!at.temperature) unreadable_.Missing(i, rec_.distance[i], "temperature");
    CopyField(rec_.label[i], h.Label(body));
    dropLoads_.push_back(at.loads);
    rec_.stations = i + 1;
}

// Load check: a row for each drop more than 10 % away from the target load.
std::string Import::LoadListing() const {
    std::string listing;
    for (size_t i = 0; i < dropLoads_.size(); ++i) {
        for (size_t k = 0; k < recordedSlots_.size(); ++k) {
            if (!dropLoads_[i][k]) continue;  // listed with the unreadable fields
            const double difference = (*dropLoads_[i][k] - target_) / target_;
            if (!(std::fabs(difference) > 0.1)) continue;
            listing += ' ';
            AppendInt(listing, static_cast<long long>(i), 3);
            listing += "         ";
            AppendFixed(listing, rec_.distance[i], 5, 0);
            listing += "         ";
            AppendInt(listing, recordedSlots_[k], 0);
            listing += "             ";
            AppendFixed(listing, difference * 100.0, 3, 1);
            listing += '\n';
        }
    }
    return listing;
}

std::string Import::LoadSection(const std::string& listing) const {
    if (listing.empty()) return std::string();
    std::string s = "Test location(s) at which loads are outside 10%\n";
    s += "of target load of ";
    AppendFixed(s, rec_.targetLoad, 5, 0);
    s += " are listed below:\n\n";
    s += "Location     Location     Drop     Difference from\n";
    s += " Number      Distance    Number    Target Load (%)\n";
    s += listing;
    s += "\n";
    return s;
}

// The unreadable fields as many as fit, then the load warning, where the
// log is and whether the file was cut short.
std::string Import::UnreadableMessage(bool logged, bool loadsListed) const {
    std::string tail;
    if (loadsListed) tail = std::string(kLoadWarningHead) + "\n";
    tail += logged ? kSeeLog : kLogNotOpened;
    if (cut_) tail += std::string("\n") + kCutNote;
    // The record's message holds 259 characters; the log has the rest.
    const size_t room = sizeof rec_.message - 1;
    return unreadable_.MessageLines(room > tail.size() + 1 ? room - tail.size() - 1 : 0) + "\n" + tail;
}

// The warnings of data that were read: the log of loads off target and of
// unreadable fields, and the record's message.
void Import::Warn() {
    const std::string listing = LoadListing();
    const std::string log = LoadSection(listing) + unreadable_.LogSection();
    std::string message;
    bool cutSaid = false;
    if (!log.empty()) {
        // The data are kept even when the listing cannot be written.
        const bool logged = WriteLog(
            "\n========== FWD IMPORT Warning ==========\n\n"
            "Time: " +
            LogTime() + "\n" + log);
        if (unreadable_.Empty()) {
            message = logged ? kLoadWarning : std::string(kLoadWarningHead) + "\n" + kLogNotOpened;
        } else {
            message = UnreadableMessage(logged, !listing.empty());
            cutSaid = true;
        }
    }
    if (cut_ && !cutSaid) {
        if (!message.empty()) message += "\n";
        message += kCutNote;
    }
    if (!message.empty()) CopyField(rec_.message, message);
}

}  // namespace

namespace {
// The leading number of a field and how many characters it took.
std::optional<double> ScanNumber(std::string_view field, size_t& used) {
    size_t i = 0;
    while (i < field.size() && IsCSpace(field[i])) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    const size_t mantissa = i;
    size_t digits = 0;
    while (i < field.size() && IsDigit(field[i])) ++i, ++digits;
    if (i < field.size() && field[i] == '.') {
        ++i;
        while (i < field.size() && IsDigit(field[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    size_t end = i;
    if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
        size_t j = i + 1;
        if (j < field.size() && (field[j] == '+' || field[j] == '-')) ++j;
        if (j < field.size() && IsDigit(field[j])) {
            while (j < field.size() && IsDigit(field[j])) ++j;
            end = j;
        }
    }
    double value = 0.0;
    const char* first = field.data() + mantissa;
    const auto r = std::from_chars(first, field.data() + end, value, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(value) || std::fabs(value) > FLT_MAX) return std::nullopt;
    used = end;
    return negative ? -value : value;
}
}  // namespace

std::optional<double> ParseNumber(std::string_view field) {
    size_t used = 0;
    return ScanNumber(field, used);
}

std::optional<double> ParseWholeNumber(std::string_view field) {
    size_t end = field.size();
    while (end > 0 && IsCSpace(field[end - 1])) --end;
    size_t used = 0;
    const std::optional<double> value = ScanNumber(field.substr(0, end), used);
    if (!value || used != end) return std::nullopt;
    return value;
}

double ReadNumber(std::string_view field) { return ParseNumber(field).value_or(0.0); }

int ReadInteger(std::string_view field) {
    size_t i = 0;
    while (i < field.size() && IsCSpace(field[i])) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    long long value = 0;
    for (; i < field.size() && IsDigit(field[i]); ++i) {
        value = value * 10 + (field[i] - '0');
        if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;  // held at the limit
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::tm SystemLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

std::string FormatLogTime(const std::tm& t) {
    static const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    const long long year = static_cast<long long>(t.tm_year) + 1900;
    const int month = ((t.tm_mon % 12) + 12) % 12;  // 0 = January
    // Days since 1970-01-01 of the civil date, then its weekday (1970-01-01 was a Thursday).
    const long long y = month < 2 ? year - 1 : year;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (month + 10) % 12;  // March = 0
    const long long doy = (153 * mp + 2) / 5 + t.tm_mday - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long long days = era * 146097 + doe - 719468;
    const int weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);  // 0 = Sunday

    char buf[96];
    std::snprintf(buf, sizeof buf, "%s, %s %d, %lld %02d:%02d:%02d", kDays[weekday], kMonths[month], t.tm_mday, year,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

int32_t ImportDeflection(FwdImportRecord* record, const LocalClock& clock) {
    return ImportDeflection(record, clock, FWD_IMPORT_MAX_FILE_BYTES);
}

int32_t ImportDeflection(FwdImportRecord* record, const LocalClock& clock, long long readLimit) {
    if (!record) return FWD_IMPORT_CANNOT_OPEN;
    try {
        return Import(*record, clock, readLimit).Run();
    } catch (const std::bad_alloc&) {
        CopyField(record->message, "Error Code: Not enough memory");
    } catch (...) {
        CopyField(record->message, "Error Code: Internal error");
    }
    return FWD_IMPORT_INVALID_DATA;
}

}  // namespace zk::torv
