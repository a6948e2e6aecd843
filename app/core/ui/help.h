#pragma once
// The help book (zelkor.htb beside the program, or in the installation
// folder) and the pop-up texts of the data pages and dialogs.
#include "app/core/logic/help_ids.h"

#include <cstdint>
#include <memory>
#include <string>

class wxHtmlHelpController;
class wxWindow;

class CZelkHelp {
public:
    explicit CZelkHelp(std::string bookPath);
    ~CZelkHelp();

    const std::string& BookPath() const { return m_bookPath; }
    // False when the book cannot be read (help then shows nothing).
    bool Load();
    void DisplayContext(std::uint32_t reducedId);
    void DisplayContents();

    // The pop-up text of a control, from the window's topic file in the
    // book and its id table; empty when there is none.
    std::string PopupText(const std::string& topicFile, const zk::help::IdPair* table, std::uint32_t controlId) const;
    // Shows that text next to the control (nothing when there is none).
    void ShowPopup(wxWindow* control, const std::string& topicFile, const zk::help::IdPair* table) const;

    wxHtmlHelpController* Controller() const { return m_controller.get(); }

private:
    std::string m_bookPath;
    std::unique_ptr<wxHtmlHelpController> m_controller;
    bool m_loaded = false;
};

// Binds the context-menu (right click) and F1 help of a dialog or page to
// its topic file and id table: every control listed shows its pop-up.
void BindContextHelp(wxWindow* window, const std::string& topicFile, const zk::help::IdPair* table);

// F1 inside a dialog or page asks the focused control for its help (the
// control's own wxEVT_HELP handler shows the pop-up).
void EnableF1Help(wxWindow* dialog);
