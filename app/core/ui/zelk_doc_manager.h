#pragma once
// The document manager and templates of the main program.
#include "app/core/logic/doc_types.h"

#include <wx/docview.h>

#include <functional>
#include <string>
#include <vector>

class CZelkDoc;
class CZelkView;

class CZelkDocTemplate : public wxDocTemplate {
public:
    using DocFactory = std::function<CZelkDoc*()>;
    using ViewFactory = std::function<CZelkView*()>;

    CZelkDocTemplate(wxDocManager* manager, const zk::doctypes::DocTypeInfo& info, DocFactory makeDoc,
                     ViewFactory makeView);

    const zk::doctypes::DocTypeInfo& Info() const { return m_info; }
    // The "New" list's name ("Backcalculation").
    std::string NewName() const;
    // "Untitled" followed by this kind's own count (1, 2, ...).
    std::string NextUntitledName();

protected:
    wxDocument* DoCreateDocument() override;
    wxView* DoCreateView() override;

private:
    const zk::doctypes::DocTypeInfo& m_info;
    DocFactory m_makeDoc;
    ViewFactory m_makeView;
    int m_untitledCount = 0;
};

class CZelkDocManager : public wxDocManager {
public:
    // Picks one of the "New" list's names; returns its index, or -1 for
    // Cancel. Tests replace it; the program shows the "New" dialog.
    using Chooser = std::function<int(const std::vector<std::string>& names)>;
    static Chooser& ChooserHook();
    // File > Open's choice of a file: the path as the file dialog gives it,
    // empty for Cancel. Tests replace it; the program shows the dialog.
    using PathChooser = std::function<wxString()>;
    static PathChooser& OpenPathHook();

    // Whether a file named on the command line, in the recent list or in
    // File > Open can be opened as it is named: a name that is not UTF-8
    // text (which documents and their result files are named by) or a file
    // that is not there is told, with the name, and refused.
    static bool CanOpenPath(const wxString& path);
    // The file whose name is not UTF-8 that the file chooser shows as the
    // last part of `path` (U+FFFD for each such byte, a note in brackets
    // after it), when `path` itself is no file; empty when none.
    static std::string NotUtf8FileShownAs(const std::string& path);

    CZelkDocManager();

    // The "New" list: every template's New name, unsorted, in registration order.
    wxDocTemplate* SelectDocumentType(wxDocTemplate** templates, int noTemplates, bool sort = false) override;
    // Every opening of a named file passes CanOpenPath first.
    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;
    wxFileHistory* OnCreateFileHistory() override;
    // File > Open: every kind's files shown first, then each kind's, then
    // all files; the kind comes from the chosen file's extension.
    wxDocTemplate* SelectDocumentPath(wxDocTemplate** templates, int noTemplates, wxString& path, long flags,
                                      bool save = false) override;

    // Print Preview: a window sized to the screen, whole on it once shown.
    wxPreviewFrame* CreatePreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title) override;

    // The template of a kind by its resource id (145 AASHTO ... 146 design).
    CZelkDocTemplate* TemplateFor(int resourceId) const;
};
