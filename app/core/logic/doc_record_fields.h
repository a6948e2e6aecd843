#pragma once
// The strings of a document's header that the engines' input files carry,
// each on a record of its own, named as the message names them.
#include "app/core/logic/zelk_doc_data.h"
#include "platform/record_text.h"

#include <string>
#include <vector>

// The file name, the base name, the six job titles and the description's
// line as the input file gets it (`descriptionLine`).
std::vector<zk::RecordField> DocumentRecordFields(const CZelkDocData& doc, const std::string& descriptionLine);
