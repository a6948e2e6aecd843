#include "app/core/ui/help.h"

#include "platform/wx/help_book.h"

#include "app/core/ui/dialogs.h"
#include "app/core/ui/zelk_app.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/filesys.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/tipwin.h>
#include <wx/window.h>

#include <algorithm>

CZelkHelp::CZelkHelp(std::string bookPath) : m_bookPath(std::move(bookPath)) {}

CZelkHelp::~CZelkHelp() = default;

bool CZelkHelp::Load() {
    if (m_loaded) return true;
    if (!wxFileExists(wxString::FromUTF8(m_bookPath))) return false;
    wxLogNull quiet;  // a missing or broken book shows nothing
    if (!m_controller)
        m_controller = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE | wxHF_MERGE_BOOKS);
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

std::string CZelkHelp::PopupText(const std::string& topicFile, const zk_help::IdPair* table,
                                 std::uint32_t controlId) const {
    const std::uint32_t helpId = zk_help::FindHelpId(table, controlId);
    if (helpId == 0) return std::string();
    const std::string text = zk::ReadHelpBookFile(m_bookPath, zk_help::TopicPath(topicFile));
    const auto topics = zk_help::ParseTopicFile(text);
    const auto it = topics.find(helpId);
    return it == topics.end() ? std::string() : it->second;
}

void CZelkHelp::ShowPopup(wxWindow* control, const std::string& topicFile, const zk_help::IdPair* table) const {
    if (!control) return;
    const std::string text = PopupText(topicFile, table, static_cast<std::uint32_t>(control->GetId()));
    if (text.empty()) return;
    new wxTipWindow(control, wxString::FromUTF8(text), 320);
}

void BindContextHelp(wxWindow* window, const std::string& topicFile, const zk_help::IdPair* table) {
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
