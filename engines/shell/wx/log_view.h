#pragma once
// The log view: a read-only multi-line text in a fixed-pitch font that
// grows at its end, one line per line added to the log. The user can
// select and copy but not type.
#include "engines/shell/engine_log.h"

#include <wx/textctrl.h>

#include <memory>

namespace zk::shell {

class CEngineLogView : public wxTextCtrl {
public:
    CEngineLogView(wxWindow* parent, std::shared_ptr<EngineLog> log, int fontPoints);
    ~CEngineLogView() override;

    // A line was added (null: repaint only).
    void OnUpdate(const CLogLine* line);
    // Puts the line's text at the end, wherever the caret or the selection is.
    void AppendLine(const CLogLine& line);
    // Empties the text (a fresh document).
    void OnInitialUpdate() { Clear(); }

private:
    std::shared_ptr<EngineLog> log_;
    int listener_ = 0;
};

// The text as the window shows it: the lines' CR LF breaks become the
// toolkit's LF.
wxString DisplayText(const std::string& lineText);

}  // namespace zk::shell
