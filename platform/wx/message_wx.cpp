#include "platform/wx/message_wx.h"

#include "platform/wx/window_place_wx.h"

#include <wx/app.h>
#include <wx/dcscreen.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
// After msgdlg.h, which declares its base.
#include <wx/generic/msgdlgg.h>
#include <wx/thread.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace zk {

long WxMessageStyle(MsgButtons buttons, MsgIcon icon) {
    long style = wxCENTRE;
    switch (buttons) {
        case MsgButtons::OK:
            style |= wxOK;
            break;
        case MsgButtons::OKCancel:
            style |= wxOK | wxCANCEL;
            break;
        case MsgButtons::YesNo:
            style |= wxYES_NO;
            break;
        case MsgButtons::YesNoCancel:
            style |= wxYES_NO | wxCANCEL;
            break;
        // wx has no Retry button: OK relabelled (see ShowWxMessage).
        case MsgButtons::RetryCancel:
            style |= wxOK | wxCANCEL;
            break;
    }
    switch (icon) {
        case MsgIcon::None:
            style |= wxICON_NONE;
            break;
        case MsgIcon::Error:
            style |= wxICON_ERROR;
            break;
        case MsgIcon::Warning:
            style |= wxICON_WARNING;
            break;
        case MsgIcon::Information:
            style |= wxICON_INFORMATION;
            break;
        case MsgIcon::Question:
            style |= wxICON_QUESTION;
            break;
    }
    return style;
}

MsgResult FromWxResult(int id, MsgButtons buttons) {
    switch (id) {
        case wxID_OK:
            return buttons == MsgButtons::RetryCancel ? MsgResult::Retry : MsgResult::OK;
        case wxID_YES:
            return MsgResult::Yes;
        case wxID_NO:
            return MsgResult::No;
        case wxID_RETRY:
            return MsgResult::Retry;
        default:
            break;
    }
    // Closed some other way: the safe answer of the set.
    switch (buttons) {
        case MsgButtons::OK:
            return MsgResult::OK;
        case MsgButtons::YesNo:
            return YesKeepsAsIs() ? MsgResult::Yes : MsgResult::No;
        default:
            return MsgResult::Cancel;
    }
}

int EscapeIdOf(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OK:
            return wxID_OK;
        case MsgButtons::YesNo:
            return YesKeepsAsIs() ? wxID_YES : wxID_NO;
        default:
            return wxID_CANCEL;
    }
}

namespace {

// Keeps a box centred on its window while the box is up: when the window
// moves, and when it takes its size (a window manager may place a window
// first and give it its size after, with no move left to tell of it).
class BoxFollower : public wxEvtHandler {
public:
    BoxFollower(wxTopLevelWindow* box, wxWindow* window) : box_(box), window_(window) {
        if (!window_) return;
        window_->Bind(wxEVT_MOVE, &BoxFollower::OnMoved, this);
        window_->Bind(wxEVT_SIZE, &BoxFollower::OnSized, this);
    }
    ~BoxFollower() override {
        if (!window_) return;
        window_->Unbind(wxEVT_MOVE, &BoxFollower::OnMoved, this);
        window_->Unbind(wxEVT_SIZE, &BoxFollower::OnSized, this);
    }

private:
    void OnMoved(wxMoveEvent& event) {
        event.Skip();
        Follow();
    }
    void OnSized(wxSizeEvent& event) {
        event.Skip();
        Follow();
    }
    void Follow() {
        if (box_->IsShown()) CentreInWorkArea(box_, window_);
    }
    wxTopLevelWindow* box_;
    wxWindow* window_;
};

// The message broken into lines that let its box fit the work area of the
// screen it is shown on: no wider than most of the area (less the icon, the
// margins and the frame), and never so wide that it reads as one long line.
std::string WrapForScreen(const std::string& text, const wxWindow* parent) {
    const wxRect area = WorkAreaOf(parent);
    const int width = std::min(560, area.width - 200);
    if (width <= 0) return text;
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    return WrapToWidth(text, width,
                       [&dc](const std::string& line) { return dc.GetTextExtent(wxString::FromUTF8(line.c_str())).x; });
}

}  // namespace

MsgResult ShowWxMessage(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon) {
    if (!wxTheApp || !wxThread::IsMain()) {
        std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        switch (buttons) {
            case MsgButtons::OK:
            case MsgButtons::OKCancel:
                return MsgResult::OK;
            case MsgButtons::YesNo:
            case MsgButtons::YesNoCancel:
                return MsgResult::Yes;
            case MsgButtons::RetryCancel:
                return MsgResult::Retry;
        }
        return MsgResult::OK;
    }
    // The window the user is in; not one on its way out (a progress box
    // destroyed just before the outcome is told), which would put the box
    // where that one was.
    wxWindow* parent = wxGetActiveWindow();
    if (parent) parent = wxGetTopLevelParent(parent);
    if (parent && (parent->IsBeingDeleted() || !parent->IsShown() || wxPendingDelete.Member(parent))) parent = nullptr;
    if (!parent) parent = wxTheApp->GetTopWindow();
    // wx's own box rather than the toolkit's: the toolkit's places itself
    // wherever the window manager puts new windows (without one, in the
    // screen's corner); this one is centred on its window.
    wxGenericMessageDialog dlg(parent, wxString::FromUTF8(WrapForScreen(text, parent).c_str()),
                               wxString::FromUTF8(title.c_str()), WxMessageStyle(buttons, icon));
    if (buttons == MsgButtons::RetryCancel) dlg.SetOKCancelLabels("&Retry", wxID_CANCEL);
    // Escape and the close box answer what changes nothing. Without a
    // Cancel button wx would press the affirmative one: Yes.
    dlg.SetEscapeId(EscapeIdOf(buttons));
    // Centred on its window, and kept inside the screen's work area, once
    // its controls (made as it is shown) give it its size.
    dlg.Bind(wxEVT_INIT_DIALOG, [&dlg, parent](wxInitDialogEvent& e) {
        e.Skip();
        CentreInWorkArea(&dlg, parent);
    });
    // A window shown a moment before its box (a run that ends at once)
    // may not have been placed by the window manager yet: it is in the
    // screen's corner until then. The box follows it when it moves.
    BoxFollower follower(&dlg, parent);
    return FromWxResult(dlg.ShowModal(), buttons);
}

void InstallWxMessageHandler() { SetMessageHandler(&ShowWxMessage); }

}  // namespace zk
