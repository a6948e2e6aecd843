// The Torv FWD plug-in's reader on a data file: any result code but never
// a record the main program could trip over (counts out of range, texts
// without their end, a location's distance that is not a finite number, or
// a load, deflection or temperature that is neither a finite number nor the
// record's quiet NaN for a missing reading).
#include "fuzz/fuzz_util.h"
#include "libs/fwdimport/torv_import.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

bool Terminated(const char* text, std::size_t size) { return std::memchr(text, '\0', size) != nullptr; }

// A quiet NaN has the top bit of its fraction set; a signalling one would
// trap wherever the caller's arithmetic enables invalid-operation traps.
bool QuietNaN(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return std::isnan(v) && (bits & 0x00400000u) != 0;
}

// A reading the record may hold: a measurement, or missing.
bool ReadingOrMissing(float v) { return std::isfinite(v) || QuietNaN(v); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = zk_fuzz::WriteScratch("data.fwd", data, size);
    auto rec = std::make_unique<FwdImportRecord>();
    std::memset(rec.get(), 0x5A, sizeof *rec);  // as a caller's stack might hold
    std::snprintf(rec->dataFile, sizeof rec->dataFile, "%s", path.c_str());
    std::snprintf(rec->errorLog, sizeof rec->errorLog, "%s/error.log", zk_fuzz::Scratch().c_str());
    rec->message[0] = '\0';
    rec->sensorOffset[0] = -1;
    rec->plateRadius = -1;
    const int result = zk::torv::ImportDeflection(rec.get(), [] {
        std::tm t{};
        t.tm_year = 126;
        t.tm_mday = 1;
        return t;
    });
    if (!Terminated(rec->message, sizeof rec->message)) zk_fuzz::Finding("message without its end");
    if (result != FWD_IMPORT_OK) return 0;
    if (rec->stations < 0 || rec->stations > FWD_IMPORT_MAX_STATIONS) zk_fuzz::Finding("location count");
    if (rec->sensors < FWD_IMPORT_MIN_SENSORS || rec->sensors > FWD_IMPORT_MAX_SENSORS)
        zk_fuzz::Finding("sensor count");
    for (int i = 0; i < rec->stations; ++i) {
        if (!Terminated(rec->label[i], sizeof rec->label[i])) zk_fuzz::Finding("label without its end");
        if (!std::isfinite(rec->distance[i])) zk_fuzz::Finding("distance not a finite number");
        if (!ReadingOrMissing(rec->load[i])) zk_fuzz::Finding("load neither a number nor missing");
        if (!ReadingOrMissing(rec->temperature[i])) zk_fuzz::Finding("temperature neither a number nor missing");
        for (int k = 0; k < rec->sensors; ++k)
            if (!ReadingOrMissing(rec->deflection[i][k])) zk_fuzz::Finding("deflection neither a number nor missing");
    }
    return 0;
}
