// The plug-in's one export, looked up by name by the main program.
#include "libs/fwdimport/fwd_import_record.h"
#include "libs/fwdimport/torv_import.h"

extern "C" FWD_IMPORT_EXPORT int32_t Import_Deflection(FwdImportRecord* record) {
    return zk::torv::ImportDeflection(record, zk::torv::SystemLocalTime);
}
