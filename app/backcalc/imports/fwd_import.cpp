#include "app/backcalc/imports/fwd_import.h"

#include "app/core/documents/rendal_doc_data.h"
#include "app/core/logic/zelk_profile.h"
#include "app/core/model/station_data.h"
#include "app/core/pages/value_limits.h"
#include "libs/fwdimport/fwd_import_record.h"
#include "platform/dynlib.h"
#include "platform/message.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace zk::bk::fwd {

namespace {

// One plug-in at a time for the whole process: the last one loaded stays
// until the next import replaces it.
std::unique_ptr<zk::DynamicLibrary>& HeldPlugin() {
    static std::unique_ptr<zk::DynamicLibrary> held;
    return held;
}

void RunTimeError(const std::string& text) {
    zk::MessageBox(text, kRunTimeError, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

std::string Fill(const char* format, const std::string& a, const std::string& b) {
    const int n = std::snprintf(nullptr, 0, format, a.c_str(), b.c_str());
    if (n < 0) return std::string();
    std::vector<char> buf(static_cast<std::size_t>(n) + 1);
    std::snprintf(buf.data(), buf.size(), format, a.c_str(), b.c_str());
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

// Copies a path into a record field; false when it does not fit with its NUL.
bool PutPath(char (&field)[FWD_IMPORT_PATH_CHARS], const std::string& path) {
    if (path.size() >= FWD_IMPORT_PATH_CHARS || path.find('\0') != std::string::npos) return false;
    std::memcpy(field, path.c_str(), path.size() + 1);
    return true;
}

std::string TooLongText(const std::string& path) {
    return Fill(kCannotOpenFormat, path,
                "The path is longer than " + std::to_string(FWD_IMPORT_PATH_CHARS - 1) + " characters.") +
           kSeeErrorLog;
}

// Why the data file is not handed to the plug-in, or empty. A pipe or a
// device would hang the plug-in in its open or its read (a pipe without a
// writer never opens; /dev/zero never ends), so only a regular file within
// an FWD file's size goes on. A file that does not exist, or cannot be
// looked at, is left to the plug-in, which tells it in its own words.
std::string NotADataFile(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::string();
    if (!S_ISREG(st.st_mode))
        return S_ISDIR(st.st_mode) ? "It is a folder, not an FWD data file."
                                   : "It is not a regular file (a device or a pipe), so it is not read.";
    if (st.st_size > FWD_IMPORT_MAX_FILE_BYTES)
        return "It holds " + std::to_string(static_cast<long long>(st.st_size)) +
               " bytes; an FWD data file holds at most " + std::to_string(FWD_IMPORT_MAX_FILE_BYTES) + ".";
    return std::string();
}

// The record's message up to its NUL, never past its field.
std::string RecordMessage(const FwdImportRecord& rec) {
    return std::string(rec.message, strnlen(rec.message, sizeof rec.message));
}

// The sensor set a plug-in hands on is held to what the FWD Config. and
// Sensor Info. pages take, whatever plug-in read it: a plate radius within
// the page's limits, each distance a number of 0 or more. -1 is what this
// side put in: the plug-in gives none. Empty when all can be taken.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string SensorSetProblem(const FwdImportRecord& rec) {
    const bool si = rec.units == 1;
    const char* unit = si ? " mm" : " inches";
    if (rec.plateRadius != -1.0f) {
        const std::string problem = zk::pages::PlateRadiusProblem(rec.plateRadius, si);
        if (!problem.empty())
            return "The file gives a load plate radius of " + Num(rec.plateRadius) + unit + ". " +
                   problem;
    }
    if (rec.sensorOffset[0] != -1.0f) {
        const int m = std::clamp(rec.sensors, 0, static_cast<int>(FWD_IMPORT_MAX_SENSORS));
        for (int j = 0; j < m; ++j) {
            const float d = rec.sensorOffset[j];
            if (!std::isfinite(d))
                return "The file gives sensor " + std::to_string(j + 1) + " no distance that is a number.";
            if (d < 0.0f)
                return "The file gives sensor " + std::to_string(j + 1) + " a distance of " +
                       Num(d) + unit + ". A sensor's distance from the load must not be negative.";
        }
    }
    return std::string();
}

// Compares the document's sensor set, taken into the record's units, with
// the record's, and warns about what the file will change.
void WarnAboutChangedSensors(const CStationData& data, int docSI, const FwdImportRecord& rec) {
    // Compared on a copy, so the document's own values never make a
    // round trip through the other units.
    CSensorData sensors;
    data.GetSensorData(sensors);
    const int fileSI = rec.units == 1 ? 1 : 0;
    if ((docSI ? 1 : 0) != fileSI) sensors.ConvertUnits(fileSI);

    std::string items;
    if (sensors.GetSensorCount() != rec.sensors) {
        items += kDifferentCount;
    } else if (rec.sensorOffset[0] >= 0.0f) {
        // rec.sensors was checked against the ten entries before this.
        for (int j = 0; j < rec.sensors; ++j) {
            if (sensors.m_location[j] != rec.sensorOffset[j]) {
                items += kDifferentLocation;
                break;
            }
        }
    }
    if (rec.plateRadius >= 0.0f && rec.plateRadius != sensors.m_plateRadius) items += kDifferentRadius;
    if (!items.empty())
        zk::MessageBox(std::string(kDifferentHead) + items, kWarningTitle, zk::MsgButtons::OK, zk::MsgIcon::Warning);
}

}  // namespace

std::string ImportFailureText(int result, const std::string& dataFile, const std::string& message) {
    const char* format = nullptr;
    switch (result) {
        case FWD_IMPORT_CANNOT_OPEN:
            format = kCannotOpenFormat;
            break;
        case FWD_IMPORT_FORMAT_ERROR:
            format = kBadFormatFormat;
            break;
        case FWD_IMPORT_INVALID_DATA:
            format = kBadDataFormat;
            break;
        default:
            return std::string();
    }
    return Fill(format, dataFile, message) + kSeeErrorLog;
}

int FindFwdType(CZelkProfile& profile, const std::string& fwdType) {
    const int n = profile.GetNoOfFWD();
    for (int i = 0; i < n; ++i)
        if (profile.GetFWDType(i) == fwdType) return i;
    return -1;
}

void ReleaseFwdPlugin() { HeldPlugin().reset(); }

bool ImportDeflectionFile(CStationData& data, int docSI, const FwdPluginEnvironment& env, bool keepPathOnFailure) {
    const std::string dataFile = data.m_fwdFilePath;
    // Any failure below leaves the readings alone and, unless asked to
    // keep it, forgets the file.
    auto fail = [&data, keepPathOnFailure](const std::string& text) {
        RunTimeError(text);
        if (!keepPathOnFailure) data.m_fwdFilePath.clear();
        return false;
    };
    if (!env.profile) return fail(kNoFwdType);
    CZelkProfile& profile = *env.profile;

    const int type = FindFwdType(profile, data.m_fwdType);
    if (type < 0) return fail(kNoFwdType);
    const std::string dll = profile.GetFWDDll(type);
    if (dll.empty()) return fail(kNoDllName);

    std::unique_ptr<zk::DynamicLibrary>& held = HeldPlugin();
    held.reset();
    held = zk::DynamicLibrary::Load(dll, env.searchDirs);
    if (!held) return fail(kCannotLoadDll + dll);
    // A library without the export is no plug-in: told like one that
    // cannot be loaded, never called.
    auto import = held->Function<ImportDeflectionFunc>("Import_Deflection");
    if (!import) {
        held.reset();
        return fail(kCannotLoadDll + dll);
    }

    // 31 KB: kept off the stack.
    auto rec = std::make_unique<FwdImportRecord>();
    std::memset(rec.get(), 0, sizeof *rec);
    const std::string errorLog = env.exeDirectory + "/error.log";
    // The record's path fields hold 259 characters; a longer path is
    // refused here rather than cut to a name of another file.
    if (!PutPath(rec->dataFile, dataFile)) return fail(TooLongText(dataFile));
    if (!PutPath(rec->errorLog, errorLog)) return fail(TooLongText(errorLog));
    if (const std::string why = NotADataFile(dataFile); !why.empty())
        return fail(Fill(kCannotOpenFormat, dataFile, why) + kSeeErrorLog);
    rec->message[0] = '\0';
    rec->sensorOffset[0] = -1.0f;
    rec->plateRadius = -1.0f;

    const int result = import(rec.get());
    rec->message[sizeof rec->message - 1] = '\0';
    const std::string message = RecordMessage(*rec);
    const std::string failure = ImportFailureText(result, dataFile, message);
    if (!failure.empty()) return fail(failure);

    // Counts from the plug-in are checked before anything is indexed with
    // them: a record that cannot be taken over is invalid data.
    CStationData mapped(data);
    std::string why = SensorSetProblem(*rec);
    if (!why.empty() || !mapped.MapImportRecord(*rec, docSI, &why))
        return fail(Fill(kBadDataFormat, dataFile, why) + kSeeErrorLog);

    if (!message.empty()) zk::MessageBox(message, kNoteTitle, zk::MsgButtons::OK, zk::MsgIcon::Warning);
    WarnAboutChangedSensors(data, docSI, *rec);
    data = mapped;
    return true;
}

bool ReimportFwdData(CRendalDocData& doc, const FwdPluginEnvironment& env) {
    bool ok = true;
    CStationData& st = doc.m_stationData;
    if (!st.m_fwdFilePath.empty()) {
        // The import empties the deletion list; the file's list belongs to
        // these readings.
        const std::vector<DELETION> deletions = st.m_deletions;
        const std::string path = st.m_fwdFilePath;
        ok = ImportDeflectionFile(st, doc.DocSI(), env, true);
        if (ok) {
            // Entries of locations the file no longer has name no reading.
            // The import adds no entries of its own (a reading the file
            // lacks is missing, not deleted); the file's list comes back
            // with one entry per location, in location order.
            for (const DELETION& e : deletions) {
                if (e.location < 0 || e.location >= st.GetStationCount()) continue;
                auto same = std::find_if(st.m_deletions.begin(), st.m_deletions.end(),
                                         [&e](const DELETION& d) { return d.location == e.location; });
                if (same != st.m_deletions.end())
                    same->mask |= e.mask;
                else
                    st.m_deletions.push_back(e);
            }
            std::stable_sort(st.m_deletions.begin(), st.m_deletions.end(),
                             [](const DELETION& a, const DELETION& b) { return a.location < b.location; });
            st.ResetCache();
            // As after any import that brought readings: also when an
            // earlier open failed and the file was saved without the flag.
            if (st.GetStationCount() > 0) doc.m_flags |= kFlagDeflectionData;
        } else {
            zk::MessageBox(Fill(kReimportFailed, path, std::string()), kWarningTitle, zk::MsgButtons::OK,
                           zk::MsgIcon::Warning);
        }
    }
    // The readings of an FWD file are not kept in the document's file:
    // without a successful re-import there are none, and the document must
    // not claim any.
    if (st.GetStationCount() == 0) doc.m_flags &= ~static_cast<std::uint32_t>(kFlagDeflectionData);
    return ok;
}

}  // namespace zk::bk::fwd
