#pragma once
// The four document kinds, in the order the program registers them (the
// order of the "New" list).
#include "app/core/logic/doc_kind.h"

#include <array>
#include <cstdint>
#include <string>

namespace zk::doctypes {

struct DocTypeInfo {
    int resourceId;             // names the kind's menu, icon and help topic
    const char* docString;      // "\nUntitled\n<New name>\n<filter>\n<.ext>\n<type id>\n<type name>"
    const char* typeName;       // window-title prefix
    const char* versionKey;     // [Program_Info] key of the expected version text
    DocKind kind;               // which kind it is (the main toolbar shows its view buttons)
    std::uint32_t resultFlags;  // flags of results that Save As to a file clears
};

extern const std::array<DocTypeInfo, 4> kDocTypes;

// The entry of a kind; the first entry for None or a value outside the kinds.
const DocTypeInfo& DocTypeOf(DocKind kind);

// Fields of a document string, by index: 0 window title, 1 default document
// name, 2 New-dialog name, 3 filter name, 4 extension, 5 type id, 6 type
// name. A missing field is empty.
std::string DocStringField(const std::string& docString, int index);

// The file filter of File > Open: every kind's files together first (the
// one shown), then each kind's in registration order, then all files.
std::string OpenFilter();

// Resource id of the main window (title, menu, toolbar, help topic).
constexpr int kMainFrameResource = 128;

}  // namespace zk::doctypes
