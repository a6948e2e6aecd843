#pragma once
// The engine programs' About box: icon, version line, a second line, OK.
#include "engines/shell/engine_program.h"

#include <wx/dialog.h>

namespace zk::shell {

class CAboutDlg : public wxDialog {
public:
    CAboutDlg(wxWindow* parent, const EngineProgram& program);
};

}  // namespace zk::shell
