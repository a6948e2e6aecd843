#pragma once
// The data sheets of the two design views on screen: the page windows put
// around the sheet models of app/design/pages.
#include "app/core/pages/wx/data_sheet.h"
#include "app/design/pages/design_sheets.h"

class wxWindow;

namespace zk::design {

// The sheets, not yet shown (tests drive them); the models must outlive
// them.
zk::pages::DataSheet* MakeAashtoDataSheet(wxWindow* parent, AashtoDataSheet& model);
zk::pages::DataSheet* MakeDorivizDataSheet(wxWindow* parent, DorivizDataSheet& model);

// Runs the sheet over the document and, when it ends with anything but
// Cancel, stores the pages back; true then (the caller marks the document
// modified).
bool RunAashtoDataSheet(wxWindow* parent, CAashtoDocData& doc);
bool RunDorivizDataSheet(wxWindow* parent, CDorivizDocData& doc);

}  // namespace zk::design
