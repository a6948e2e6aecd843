#include "app/core/ui/help.h"

#include "platform/wx/help_book.h"
#include "platform/wx/window_place_wx.h"

#include "app/core/ui/dialogs.h"
#include "app/core/ui/zelk_app.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/filesys.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/log.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <algorithm>

namespace {

// The pop-up text of a control. It neither takes the focus nor holds the
// mouse or the keys: it sits beside the control the user is in, and the
// next key or click anywhere in the program closes it. Escape only closes
// it (not the dialog under it); every other key also goes on to the
// control, so typing goes on as if it had not been there.
class CHelpTip : public wxPopupWindow {
public:
    static void Show(wxWindow* control, const wxString& text) {
        CloseShown();
        s_shown = new CHelpTip(control, text);
    }
    static void CloseShown() {
        if (s_shown) s_shown->Close();
    }

private:
    class Filter : public wxEventFilter {
    public:
        explicit Filter(CHelpTip* tip) : m_tip(tip) {}
        int FilterEvent(wxEvent& e) override {
            if (m_tip->m_closing) return Event_Skip;
            const wxEventType t = e.GetEventType();
            if (t == wxEVT_CHAR_HOOK) {
                const bool escape = static_cast<wxKeyEvent&>(e).GetKeyCode() == WXK_ESCAPE;
                m_tip->Close();
                return escape ? Event_Processed : Event_Skip;
            }
            if (t == wxEVT_LEFT_DOWN || t == wxEVT_RIGHT_DOWN || t == wxEVT_MIDDLE_DOWN ||
                (t == wxEVT_ACTIVATE && !static_cast<wxActivateEvent&>(e).GetActive()))
                m_tip->Close();
            return Event_Skip;
        }

    private:
        CHelpTip* m_tip;
    };

    CHelpTip(wxWindow* control, const wxString& text)
        : wxPopupWindow(wxGetTopLevelParent(control), wxBORDER_SIMPLE), m_filter(this) {
        SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
        auto* label = new wxStaticText(this, wxID_ANY, text);
        label->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
        label->Wrap(320);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(label, 0, wxALL, 6);
        SetSizerAndFit(sizer);
        const wxSize size = GetSize();
        const zk::ScreenRect at = zk::PlaceBeside(size.x, size.y, zk::FromWxRect(control->GetScreenRect()),
                                                  zk::FromWxRect(zk::WorkAreaOf(control)));
        SetSize(zk::ToWxRect(at));
        wxEvtHandler::AddFilter(&m_filter);
        m_filtering = true;
        wxPopupWindow::Show(true);
    }
    // The filter goes with the window, outside the filtering of an event.
    ~CHelpTip() override {
        if (m_filtering) wxEvtHandler::RemoveFilter(&m_filter);
        if (s_shown == this) s_shown = nullptr;
    }

    void Close() {
        if (m_closing) return;
        m_closing = true;
        if (s_shown == this) s_shown = nullptr;
        Hide();
        Destroy();
    }

    Filter m_filter;
    bool m_filtering = false;
    bool m_closing = false;
    static CHelpTip* s_shown;
};

CHelpTip* CHelpTip::s_shown = nullptr;

// The help window mapped at its size, in the middle of the main window's
// work area (otherwise the window manager places it while it is mapped
// small, and it then grows past the screen's bottom edge).
class CHelpController : public wxHtmlHelpController {
public:
    using wxHtmlHelpController::wxHtmlHelpController;

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override {
        wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
        zk::SettleSizeBeforeShow(frame);
        zk::CentreInWorkArea(frame, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        // Laid out before it shows: the toolkit would otherwise realise the
        // contents tree at its first 10-pixel size, too small for its
        // scroll bars (GTK complains of negative sizes).
        frame->Layout();
        LayOutPages(frame);
        // Escape closes the help, as it closes a dialog.
        frame->Bind(wxEVT_CHAR_HOOK, [frame](wxKeyEvent& e) {
            if (e.GetKeyCode() == WXK_ESCAPE && !e.HasAnyModifiers())
                frame->Close();
            else
                e.Skip();
        });
        return frame;
    }

private:
    static void LayOutPages(wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) {
                const wxSize area = book->GetClientSize();
                for (size_t i = 0; i < book->GetPageCount(); ++i)
                    if (wxWindow* page = book->GetPage(i)) {
                        page->SetSize(area);
                        page->Layout();
                    }
            }
            LayOutPages(child);
        }
    }
};

}  // namespace

CZelkHelp::CZelkHelp(std::string bookPath) : m_bookPath(std::move(bookPath)) {}

CZelkHelp::~CZelkHelp() = default;

bool CZelkHelp::Load() {
    if (m_loaded) return true;
    if (!wxFileExists(wxString::FromUTF8(m_bookPath))) return false;
    wxLogNull quiet;  // a missing or broken book shows nothing
    if (!m_controller) m_controller = std::make_unique<CHelpController>(wxHF_DEFAULT_STYLE | wxHF_MERGE_BOOKS);
    m_loaded = m_controller->AddBook(wxFileName(wxString::FromUTF8(m_bookPath)), false);
    return m_loaded;
}

void CZelkHelp::DisplayContext(std::uint32_t reducedId) {
    if (!Load()) return;
    wxLogNull quiet;
    if (!m_controller->Display(static_cast<int>(reducedId))) m_controller->DisplayContents();
    // It opens where it was left: brought whole onto the screen.
    KeepOnScreen(m_controller->GetFrame());
}

void CZelkHelp::DisplayContents() {
    if (!Load()) return;
    wxLogNull quiet;
    m_controller->DisplayContents();
    // It opens where it was left: brought whole onto the screen.
    KeepOnScreen(m_controller->GetFrame());
}

std::string CZelkHelp::PopupText(const std::string& topicFile, const zk::help::IdPair* table,
                                 std::uint32_t controlId) const {
    const std::uint32_t helpId = zk::help::FindHelpId(table, controlId);
    if (helpId == 0) return std::string();
    const std::string text = zk::ReadHelpBookFile(m_bookPath, zk::help::TopicPath(topicFile));
    const auto topics = zk::help::ParseTopicFile(text);
    const auto it = topics.find(helpId);
    return it == topics.end() ? std::string() : it->second;
}

void CZelkHelp::ShowPopup(wxWindow* control, const std::string& topicFile, const zk::help::IdPair* table) const {
    if (!control) return;
    const std::string text = PopupText(topicFile, table, static_cast<std::uint32_t>(control->GetId()));
    if (text.empty()) return;
    CHelpTip::Show(control, wxString::FromUTF8(text));
}

void BindContextHelp(wxWindow* window, const std::string& topicFile, const zk::help::IdPair* table) {
    window->Bind(wxEVT_HELP, [topicFile, table](wxHelpEvent& e) {
        ZelkApp().Help().ShowPopup(dynamic_cast<wxWindow*>(e.GetEventObject()), topicFile, table);
    });
    window->Bind(wxEVT_CONTEXT_MENU, [topicFile, table](wxContextMenuEvent& e) {
        ZelkApp().Help().ShowPopup(dynamic_cast<wxWindow*>(e.GetEventObject()), topicFile, table);
    });
}

void EnableF1Help(wxWindow* dialog) {
    dialog->Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& e) {
        wxWindow* focus = wxWindow::FindFocus();
        if (e.GetKeyCode() != WXK_F1 || e.HasAnyModifiers() || !focus) {
            e.Skip();
            return;
        }
        wxHelpEvent help(wxEVT_HELP, focus->GetId(), wxDefaultPosition, wxHelpEvent::Origin_Keyboard);
        help.SetEventObject(focus);
        focus->GetEventHandler()->ProcessEvent(help);
    });
}
