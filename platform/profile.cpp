/*
 * Reads and edits an INI file as a list of raw lines. Each lookup or edit reads the file afresh,
 * finds the section's range of lines and then the key within it, so nothing is cached between
 * calls. An edit touches only the lines it needs in that list; saving then joins the list with the
 * line end and byte-order mark noted on reading, creates the folders and replaces the file as a
 * whole.
 */
#include "platform/profile.h"

#include "platform/atomic_file.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace zk {

namespace {

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    // The cast matters: std::tolower is undefined for the negative values a plain char may hold
    // for bytes above 127.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct Lines {
    std::vector<std::string> text;  // without line ends
    bool crlf = false;
    bool bom = false;  // a UTF-8 byte-order mark, kept on writing
    bool exists = false;
};

Lines ReadLines(const std::string& path) {
    Lines out;
    std::ifstream in(path, std::ios::binary);
    // A missing file reads as no lines, so lookups give their defaults and a write starts a new
    // file.
    if (!in) return out;
    out.exists = true;
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string all = ss.str();
    std::size_t start = 0;
    // Left in place, the mark would stand before a "[" on the first line and hide that section
    // header.
    if (all.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        out.bom = true;
        start = 3;
    }
    bool first = true;
    // A final line end adds no empty line: "a\nb\n" gives two lines, as does "a\nb". Save() ends
    // each line, so the second form gains a terminator when written.
    while (start < all.size()) {
        std::size_t nl = all.find('\n', start);
        std::string line = all.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            // The first line decides for the whole file, because Save() uses one line end
            // throughout.
            if (first) out.crlf = true;
        }
        first = false;
        out.text.push_back(std::move(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

// "[name]" gives name; anything else gives false.
bool SectionName(const std::string& line, std::string& name) {
    const std::string t = Trim(line);
    if (t.empty() || t[0] != '[') return false;
    // A missing "]" is tolerated and text after it is ignored: "[ Run ] x" and "[Run" both give
    // "Run".
    const auto close = t.find(']');
    name = Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return true;
}

// "key=value" gives both; comments and lines without '=' give false.
bool KeyLine(const std::string& line, std::string& key, std::string& value) {
    const std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[') return false;
    // The first "=" divides the line, so a value may hold more of them: "opt = a=b" gives "opt"
    // and "a=b".
    const auto eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

// Index range [begin, end) of the first section with this name; begin is
// the header line. Returns false when there is none.
bool FindSection(const Lines& f, const std::string& section, std::size_t& begin, std::size_t& end) {
    std::string name;
    for (std::size_t i = 0; i < f.text.size(); ++i) {
        if (SectionName(f.text[i], name) && SameName(name, section)) {
            begin = i;
            // The range runs to the next header of whatever name, or to the end of the file. A
            // second section with the same name is not searched.
            end = i + 1;
            while (end < f.text.size() && !SectionName(f.text[end], name)) ++end;
            return true;
        }
    }
    return false;
}

bool FindKey(const Lines& f, std::size_t begin, std::size_t end, const std::string& key, std::size_t& at,
             std::string& value) {
    std::string k;
    for (std::size_t i = begin + 1; i < end; ++i) {
        // KeyLine() overwrites `value` for each key line tried, so after a false return it may
        // hold another key's value and must not be used.
        if (KeyLine(f.text[i], k, value) && SameName(k, key)) {
            at = i;
            return true;
        }
    }
    return false;
}

void MakeFolders(const std::string& path) {
    // Starting at 1 skips the root slash: "/a/b/c.ini" makes "/a", then "/a/b". Results are
    // ignored because mkdir also fails for a folder that already exists.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0777);
}

bool Save(const std::string& path, const Lines& f) {
    const char* eol = f.crlf ? "\r\n" : "\n";
    std::string all = f.bom ? "\xEF\xBB\xBF" : "";
    for (const auto& l : f.text) {
        all += l;
        all += eol;
    }
    MakeFolders(path);
    return WriteFileAtomically(path, all);
}

}  // namespace

ProfileFile::ProfileFile(std::string path) : path_(std::move(path)) {}

std::string ProfileFile::GetString(const std::string& section, const std::string& key, const std::string& def) const {
    const Lines f = ReadLines(path_);
    std::size_t b, e, at;
    std::string value;
    // The order matters: `b` and `e` have no value until FindSection() succeeds.
    if (!FindSection(f, section, b, e) || !FindKey(f, b, e, key, at, value)) return def;
    // Quotes come off after trimming, so they protect blanks inside them. The size test keeps a
    // lone quote from counting as a pair.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

int ProfileFile::GetInt(const std::string& section, const std::string& key, int def) const {
    // The empty default makes an absent key and an empty value look alike, and both give `def`.
    // Text without leading digits, such as "abc", gives 0.
    const std::string s = GetString(section, key, std::string());
    // An empty value reads as the default, as on Windows.
    if (s.empty()) return def;
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
        v = v * 10 + (s[i] - '0');
        // Capping at each digit keeps v * 10 from overflowing. The cap is one above INT_MAX so
        // that INT_MIN can still be reached: "99999999999" stops at 2147483648 and ends as
        // 2147483647, or as -2147483648 with a minus sign.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<int>(v);
}

namespace {

// A line break inside a name or value would split the line and corrupt
// the file: each becomes a blank.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

}  // namespace

bool ProfileFile::WriteString(const std::string& sectionIn, const std::string& keyIn, const std::string& valueIn) {
    const std::string section = OneLine(sectionIn), key = OneLine(keyIn), value = OneLine(valueIn);
    Lines f = ReadLines(path_);
    std::size_t b, e, at;
    std::string old;
    // The value goes in as given, without quotes, so blanks around it are lost on reading unless
    // the caller quotes it.
    const std::string line = key + "=" + value;
    if (!FindSection(f, section, b, e)) {
        f.text.push_back("[" + section + "]");
        f.text.push_back(line);
    } else if (FindKey(f, b, e, key, at, old)) {
        f.text[at] = line;
    } else {
        // After the section's last non-blank line, so the blank line that
        // separates it from the next section stays where it is.
        std::size_t insert = e;
        while (insert > b + 1 && Trim(f.text[insert - 1]).empty()) --insert;
        // With "[A]", "x=1", "", "[B]" the section ends at index 3 and the line goes in at 2. In a
        // section without keys it follows the header directly.
        f.text.insert(f.text.begin() + static_cast<std::ptrdiff_t>(insert), line);
    }
    return Save(path_, f);
}

bool ProfileFile::WriteInt(const std::string& section, const std::string& key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool ProfileFile::DeleteKey(const std::string& section, const std::string& key) {
    Lines f = ReadLines(path_);
    std::size_t b, e, at;
    std::string old;
    // An absent key already is the wanted result, so this succeeds without rewriting the file.
    if (!FindSection(f, section, b, e) || !FindKey(f, b, e, key, at, old)) return true;
    f.text.erase(f.text.begin() + static_cast<std::ptrdiff_t>(at));
    return Save(path_, f);
}

std::string DefaultProfilePath() {
    // Names the file itself, not a folder. A variable that is set but empty counts as unset, here
    // and below.
    if (const char* p = std::getenv("ZELKOR_PROFILE"); p && *p) return p;
    // A relative path is passed over, since it would make the file depend on the current folder.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x && x[0] == '/')
        return std::string(x) + "/zelkor/zelkor.ini";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) {
        // The account's home folder from the user database serves only when HOME gives nothing,
        // and /tmp when neither does.
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        home = pw->pw_dir;
    } else {
        home = "/tmp";
    }
    return home + "/.config/zelkor/zelkor.ini";
}

}  // namespace zk
