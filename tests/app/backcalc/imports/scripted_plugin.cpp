// A test plug-in whose record is scripted by its data file, one "key value"
// per line: result, units, sensors, stations, target, radius, offset0 and
// step (offset j is offset0 + step j; step 10 unless given), message. Readings are derived from
// the location i and sensor j: load 9000 + i, deflection 10 i + j,
// temperature 70 + i, distance 100 i, label "08:00:0i".
#include "libs/fwdimport/fwd_import_record.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

extern "C" int32_t Import_Deflection(FwdImportRecord* rec) {
    std::ifstream in(rec->dataFile);
    if (!in) return FWD_IMPORT_CANNOT_OPEN;
    int result = 0;
    float offset0 = -1.0f, step = 10.0f;
    bool offsets = false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string key;
        s >> key;
        if (key == "result")
            s >> result;
        else if (key == "units")
            s >> rec->units;
        else if (key == "sensors")
            s >> rec->sensors;
        else if (key == "stations")
            s >> rec->stations;
        else if (key == "target")
            s >> rec->targetLoad;
        else if (key == "radius")
            s >> rec->plateRadius;
        else if (key == "offset0")
            offsets = static_cast<bool>(s >> offset0);
        else if (key == "step")
            s >> step;
        else if (key == "message") {
            std::string text;
            std::getline(s >> std::ws, text);
            std::snprintf(rec->message, sizeof rec->message, "%s", text.c_str());
        }
    }
    if (offsets)
        for (int j = 0; j < FWD_IMPORT_MAX_SENSORS; ++j) rec->sensorOffset[j] = offset0 + step * j;
    // Never writes past the record, whatever counts it reports.
    const int n = rec->stations < 0 ? 0 : (rec->stations > 500 ? 500 : rec->stations);
    for (int i = 0; i < n; ++i) {
        rec->load[i] = 9000.0f + i;
        rec->temperature[i] = 70.0f + i;
        rec->distance[i] = 100.0f * i;
        std::snprintf(rec->label[i], sizeof rec->label[i], "08:00:0%d", i % 10);
        for (int j = 0; j < FWD_IMPORT_MAX_SENSORS; ++j) rec->deflection[i][j] = 10.0f * i + j;
    }
    return result;
}
