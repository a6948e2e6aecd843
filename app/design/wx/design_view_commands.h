#pragma once
// The commands of the AASHTO Design and Mechanistic Design views on the
// framework's document: each binds the plain rules of app/design/commands
// and app/design/imports to the document, its file and the dialogs. The
// views' command tables call them.
#include "app/design/imports/layer_imports.h"

#include <cstdint>
#include <string>

class CZelkDoc;
class wxWindow;

namespace zk::design {

// Analysis > Data...: the kind's data sheet; on OK the document is marked
// modified.
void OnAashtoData(CZelkDoc& doc, wxWindow* parent);
void OnDorivizData(CZelkDoc& doc, wxWindow* parent);
// Analysis > Design (AASHTO) and Analysis > Perform Design.
void OnAashtoDesign(CZelkDoc& doc, wxWindow* parent);
void OnPerformDesign(CZelkDoc& doc, wxWindow* parent);
// View > Results: the report (.aso or .mdo) beside the document in the
// text browser.
void OnAashtoResults(CZelkDoc& doc);
void OnDorivizResults(CZelkDoc& doc);
// Units > English (0) or SI (1), and the Advanced toggles.
void OnUnits(CZelkDoc& doc, int toSI);
void OnToggleFlag(CZelkDoc& doc, std::uint32_t flag);
// File > Import of a source kind into either design document.
void OnImportIntoAashto(CZelkDoc& doc, wxWindow* parent, DocKind source);
void OnImportIntoDoriviz(CZelkDoc& doc, wxWindow* parent, DocKind source);

}  // namespace zk::design
