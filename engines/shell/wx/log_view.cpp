/*
 * Mirrors an engine log in a text control: each line the log passes to the listener is converted
 * by DisplayText and appended at the end. The view shares ownership of the log, so the log still
 * exists when the destructor unregisters.
 */
#include "engines/shell/wx/log_view.h"

#include "engines/shell/engine_program.h"

#include <wx/fontenum.h>

namespace zk::shell {

namespace {

wxFont LogFont(int points) {
    wxFontInfo info(points);
    info.Family(wxFONTFAMILY_TELETYPE);
    if (wxFontEnumerator::IsValidFacename(LogFontFace())) info.FaceName(LogFontFace());
    return wxFont(info);
}

}  // namespace

wxString DisplayText(const std::string& lineText) {
    std::string s;
    s.reserve(lineText.size());
    for (std::size_t i = 0; i < lineText.size(); ++i) {
        // Drops a CR only when an LF follows: "a\r\nb" becomes "a\nb", while a lone CR or one
        // ending the text stays.
        if (lineText[i] == '\r' && i + 1 < lineText.size() && lineText[i + 1] == '\n') continue;
        s += lineText[i];
    }
    return wxString::FromUTF8(s);
}

CEngineLogView::CEngineLogView(wxWindow* parent, std::shared_ptr<EngineLog> log, int fontPoints)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                 wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL | wxTE_DONTWRAP | wxVSCROLL),
      log_(std::move(log)) {
    SetFont(LogFont(fontPoints));
    // The callback holds a bare `this`, so the destructor must remove it.
    listener_ = log_->AddListener([this](const CLogLine* line) { OnUpdate(line); });
}

CEngineLogView::~CEngineLogView() { log_->RemoveListener(listener_); }

void CEngineLogView::OnUpdate(const CLogLine* line) {
    if (line)
        AppendLine(*line);
    else
        Refresh();
}

void CEngineLogView::AppendLine(const CLogLine& line) {
    // Always at the end, whatever the user has selected meanwhile.
    AppendText(DisplayText(line.GetText()));
}

}  // namespace zk::shell
