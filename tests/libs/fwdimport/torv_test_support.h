#pragma once
// Shared set-up of the Torv tests: a scratch folder, a record filled as the
// main program fills it, and a fixed clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "libs/fwdimport/fwd_import_record.h"

namespace torv_test {

inline std::tm PinnedTime() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 17;
    t.tm_hour = 4;
    t.tm_min = 5;
    t.tm_sec = 6;
    return t;
}
inline const char* PinnedTimeText() { return "Thursday, December 17, 2026 04:05:06"; }

class ScratchDir {
public:
    ScratchDir() {
        const char* base = std::getenv("TMPDIR");
        std::string templ = std::string(base && *base ? base : "/tmp") + "/torv-test-XXXXXX";
        if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
        path_ = templ;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

inline std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A record as the caller prepares it: paths, an empty message, offset[0]
// and the plate radius at -1. Everything else holds a fill pattern so that
// fields the reader should not touch show it.
inline std::unique_ptr<FwdImportRecord> CallerRecord(const std::string& dataFile, const std::string& errorLog) {
    auto r = std::make_unique<FwdImportRecord>();
    std::memset(r.get(), 0x5A, sizeof *r);
    std::snprintf(r->dataFile, sizeof r->dataFile, "%s", dataFile.c_str());
    std::snprintf(r->errorLog, sizeof r->errorLog, "%s", errorLog.c_str());
    r->message[0] = '\0';
    r->units = 7;
    r->sensorOffset[0] = -1;
    r->plateRadius = -1;
    return r;
}

}  // namespace torv_test
