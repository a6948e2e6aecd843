#pragma once
// Helpers shared by the layered-elastic library's tests.
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace chevron_test {

inline std::string ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

inline bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

inline std::string Golden(const std::string& name) {
    return ReadText(std::string(ZELKOR_TEST_DATA_DIR) + "/chevron/" + name);
}

class TempDir {
public:
    TempDir() {
        const char* base = std::getenv("TMPDIR");
        std::string t = std::string(base && *base ? base : "/tmp") + "/chevron_test_XXXXXX";
        std::vector<char> buf(t.begin(), t.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) path_ = buf.data();
    }
    ~TempDir() {
        for (const std::string& n : Names()) ::unlink((path_ + "/" + n).c_str());
        ::rmdir(path_.c_str());
    }
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Every entry but . and .., hidden temporaries included.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        if (DIR* d = ::opendir(path_.c_str())) {
            while (dirent* e = ::readdir(d)) {
                const std::string n = e->d_name;
                if (n != "." && n != "..") out.push_back(n);
            }
            ::closedir(d);
        }
        return out;
    }

private:
    std::string path_;
};

// The golden text with its three result names moved into `dir`.
inline std::string Redirect(const std::string& text, const std::string& dir) {
    std::string out;
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t nl = text.find('\n', pos);
        std::string name = text.substr(pos, nl - pos);
        std::string eol = "\n";
        if (!name.empty() && name.back() == '\r') {
            name.pop_back();
            eol = "\r\n";
        }
        out += dir + "/" + name + eol;
        pos = nl + 1;
    }
    return out + text.substr(pos);
}

using PlotRow = std::array<double, 11>;
struct PlotFile {
    bool marker = false;
    std::vector<PlotRow> horizontal, vertical;
    bool wellFormed = true;  // every part holds whole rows of numbers
};

inline PlotFile ParsePlot(const std::string& text) {
    PlotFile p;
    std::istringstream in(text);
    std::string w;
    std::vector<double> before, after;
    while (in >> w) {
        if (w == "####") {
            if (p.marker) p.wellFormed = false;
            p.marker = true;
            continue;
        }
        char* end = nullptr;
        const double v = std::strtod(w.c_str(), &end);
        if (*end != '\0') p.wellFormed = false;
        (p.marker ? after : before).push_back(v);
    }
    auto rows = [&](const std::vector<double>& v, std::vector<PlotRow>* out) {
        if (v.size() % 11 != 0) p.wellFormed = false;
        for (std::size_t i = 0; i + 11 <= v.size(); i += 11) {
            PlotRow r;
            for (int j = 0; j < 11; ++j) r[j] = v[i + j];
            out->push_back(r);
        }
    };
    rows(before, &p.horizontal);
    rows(after, &p.vertical);
    return p;
}

// The overlay program's reading: words up to "####", then the 8th, 20th,
// 33rd and 55th numbers, each as its absolute value.
inline bool OverlayPick(const std::string& text, double out[4]) {
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        if (w == "####") break;
    const int want[4] = {8, 20, 33, 55};
    int n = 0, k = 0;
    double v;
    while (k < 4 && in >> v) {
        ++n;
        if (n == want[k]) out[k++] = v < 0 ? -v : v;
    }
    return k == 4;
}

}  // namespace chevron_test
