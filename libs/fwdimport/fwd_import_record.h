#pragma once
/*
 * The record exchanged with an FWD import plug-in. The caller owns it and
 * passes its address to Import_Deflection; the plug-in fills it. Its layout
 * is fixed (31340 bytes, little-endian, no padding) because every plug-in
 * for every FWD type fills the same block, so nothing here may move.
 *
 * "in" fields are set by the caller, "out" fields by the plug-in. With
 * units 0 the plate radius and sensor offsets are in inches and loads in lb;
 * with units 1 they are in millimetres and newtons. Deflections, distances
 * and temperatures are as the file gives them.
 *
 * A location's load, its deflection at a sensor, or its temperature, that
 * no drop of the location gave in a readable form is a quiet NaN in the
 * record: missing, not a measurement of 0. The caller treats it as a
 * missing reading.
 */
#ifdef __cplusplus
#include <cstddef>
#include <cstdint>
#else
#include <stddef.h>
#include <stdint.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

enum {
    FWD_IMPORT_PATH_CHARS = 260,   /* path and message fields, with the NUL */
    FWD_IMPORT_MAX_STATIONS = 500, /* test locations the record holds */
    FWD_IMPORT_MAX_SENSORS = 10,   /* selected sensors the record holds */
    FWD_IMPORT_MIN_SENSORS = 5,
    FWD_IMPORT_LABEL_CHARS = 9, /* "hh:mm:ss" and its NUL */
    /* The largest data file handed to a plug-in: 500 locations of many
       drops, comments and long lines stay far below it. Only a regular file
       is handed over; a device or a pipe never ends. */
    FWD_IMPORT_MAX_FILE_BYTES = 64 * 1024 * 1024
};

typedef struct FwdImportRecord {
    char dataFile[FWD_IMPORT_PATH_CHARS]; /* in: FWD data file path, NUL-terminated */
    char errorLog[FWD_IMPORT_PATH_CHARS]; /* in: log file path, NUL-terminated */
    int32_t units;                        /* out: 0 English (plate radius in "in"), 1 SI ("cm") */
    char message[FWD_IMPORT_PATH_CHARS];  /* in/out: empty on entry; short error text or warning */
    int32_t stations;                     /* out: test locations read */
    int32_t sensors;                      /* out: sensors selected, 5 to 10 */
    float targetLoad;                     /* out: load of the drop height, lb or N */
    float plateRadius;                    /* in/out: caller sets -1; in or mm */
    float load[FWD_IMPORT_MAX_STATIONS];  /* out: mean drop load per location, lb or N */
    float deflection[FWD_IMPORT_MAX_STATIONS][FWD_IMPORT_MAX_SENSORS]; /* out: mean per sensor */
    float temperature[FWD_IMPORT_MAX_STATIONS];                        /* out */
    float distance[FWD_IMPORT_MAX_STATIONS];                           /* out */
    char label[FWD_IMPORT_MAX_STATIONS][FWD_IMPORT_LABEL_CHARS];       /* out: "hh:mm:ss" */
    float sensorOffset[FWD_IMPORT_MAX_SENSORS];                        /* in/out: caller sets [0] to -1; in or mm */
} FwdImportRecord;

/* Result codes of Import_Deflection. */
enum {
    FWD_IMPORT_OK = 0,            /* data read (message may hold the load warning) */
    FWD_IMPORT_CANNOT_OPEN = -2,  /* data file (or warning log) cannot be opened */
    FWD_IMPORT_FORMAT_ERROR = -3, /* header format error */
    FWD_IMPORT_INVALID_DATA = -4  /* invalid data; message holds the short text */
};

#if defined(_WIN32)
#define FWD_IMPORT_EXPORT __declspec(dllexport)
#else
#define FWD_IMPORT_EXPORT __attribute__((visibility("default")))
#endif

/* The one export of an import plug-in, looked up by this name. */
FWD_IMPORT_EXPORT int32_t Import_Deflection(FwdImportRecord* record);

typedef int32_t (*ImportDeflectionFunc)(FwdImportRecord* record);

#ifdef __cplusplus
} /* extern "C" */
#endif

#ifdef __cplusplus
#define FWD_IMPORT_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define FWD_IMPORT_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__)
FWD_IMPORT_STATIC_ASSERT(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "FwdImportRecord is exchanged little-endian");
#endif
FWD_IMPORT_STATIC_ASSERT(sizeof(float) == 4 && sizeof(int32_t) == 4, "4-byte words");
FWD_IMPORT_STATIC_ASSERT(sizeof(FwdImportRecord) == 31340, "FwdImportRecord size");
FWD_IMPORT_STATIC_ASSERT(offsetof(FwdImportRecord, dataFile) == 0, "dataFile offset");
FWD_IMPORT_STATIC_ASSERT(offsetof(FwdImportRecord, errorLog) == 260, "errorLog offset");
FWD_IMPORT_STATIC_ASSERT(offsetof(FwdImportRecord, units) == 520, "units offset");
FWD_IMPORT_STATIC_ASSERT(offsetof(FwdImportRecord, message) == 524, "message offset");
FWD_IMPORT_STATIC_ASSERT(offsetof(FwdImportRecord, stations) == 784, "stations offset");
FWD_IMPORT_STATIC_ASSERT(offsetof(FwdImportRecord, sensors) == 788, "sensors offset");
FWD_IMPORT_STATIC_ASSERT(offsetof(FwdImportRecord, targetLoad) == 792, "targetLoad offset");
FWD_IMPORT_STATIC_ASSERT(offsetof(FwdImportRecord, plateRadius) == 796, "plateRadius offset");
FWD_IMPORT_STATIC_ASSERT(offsetof(FwdImportRecord, load) == 800, "load offset");
FWD_IMPORT_STATIC_ASSERT(offsetof(FwdImportRecord, deflection) == 2800, "deflection offset");
FWD_IMPORT_STATIC_ASSERT(offsetof(FwdImportRecord, temperature) == 22800, "temperature offset");
FWD_IMPORT_STATIC_ASSERT(offsetof(FwdImportRecord, distance) == 24800, "distance offset");
FWD_IMPORT_STATIC_ASSERT(offsetof(FwdImportRecord, label) == 26800, "label offset");
FWD_IMPORT_STATIC_ASSERT(offsetof(FwdImportRecord, sensorOffset) == 31300, "sensorOffset offset");
#undef FWD_IMPORT_STATIC_ASSERT
