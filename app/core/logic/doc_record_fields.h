#pragma once
// The strings of a document's header that the engines' input files carry,
// each on a record of its own, named as the message names them.
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/logic/zelk_doc_data.h"
#include "platform/record_text.h"

#include <string>
#include <vector>

// The file name, the base name, the six job titles and the description's
// line as the input file gets it (`descriptionLine`).
std::vector<zk::RecordField> DocumentRecordFields(const CZelkDocData& doc, const std::string& descriptionLine);

// The description as its one record: the text before its first line feed
// followed by "..." (a carriage return just before the line feed goes with
// the cut), or the whole text when it has no line feed.
std::string DescriptionRecordLine(const std::string& description);

// Why a string of a Mechanistic Analysis document, or its path, cannot go
// into the finite-element input file (empty when all can), named: asked by
// the main program before it saves and starts the program, and by the
// program before it writes the file.
std::string CorvexInputTextProblem(const CCorvexDocData& doc, const std::string& medPath);
