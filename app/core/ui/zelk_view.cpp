#include "app/core/ui/zelk_view.h"

#include "app/core/ui/child_frame.h"
#include "app/core/ui/main_frame.h"
#include "app/core/ui/menus.h"
#include "app/core/ui/zelk_app.h"
#include "app/core/ui/zelk_doc.h"
#include "app/core/ui/zelk_doc_manager.h"

#include <wx/textctrl.h>

CZelkDoc* CZelkView::GetZelkDoc() const { return dynamic_cast<CZelkDoc*>(GetDocument()); }

CChildFrame* CZelkView::GetChildFrame() const { return dynamic_cast<CChildFrame*>(GetFrame()); }

bool CZelkView::OnCreate(wxDocument* doc, long flags) {
    // The window comes with the initial update, once the document has its
    // data: a refused file never shows one.
    return wxView::OnCreate(doc, flags);
}

void CZelkView::OnInitialUpdate() {
    CZelkDoc* doc = GetZelkDoc();
    if (!GetFrame()) {
        CMainFrame* main = ZelkApp().GetMainFrame();
        auto* frame = new CChildFrame(doc, this, main);
        m_content = CreateContent(frame);
        frame->SetContent(m_content);
        frame->SetMenuBar(CreateMenuBar());
        frame->Show(true);
    }
    doc->UpdateTitle();
    RefreshContent();
    Activate(true);
}

int CZelkView::ToolbarKind() const {
    CZelkDoc* doc = GetZelkDoc();
    CZelkDocTemplate* t = doc ? doc->Template() : nullptr;
    return t ? t->Info().toolbarKind : 0;
}

bool CZelkView::HandlesCommand(int) const { return false; }

void CZelkView::OnDraw(wxDC*) {}

void CZelkView::OnUpdate(wxView*, wxObject*) { RefreshContent(); }

void CZelkView::OnActivateView(bool activate, wxView*, wxView*) {
    if (!activate) return;
    if (CMainFrame* main = ZelkApp().GetMainFrame()) main->ShowToolbarButtons(ToolbarKind());
}

wxWindow* CZelkView::CreateContent(CChildFrame* frame) {
    return new wxTextCtrl(frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
}

wxMenuBar* CZelkView::CreateMenuBar() { return zk_menus::CreateDocumentMenuBar(); }

void CZelkView::RefreshContent() {
    auto* text = dynamic_cast<wxTextCtrl*>(m_content);
    CZelkDoc* doc = GetZelkDoc();
    if (!text || !doc) return;
    const CZelkDocData& d = doc->Data();
    static const char* const labels[CZelkDocData::kJobTitleCount] = {
        "Control Section", "Region", "Job No.", "Lane", "Route", "Trial No.", "Description"};
    std::string s = d.Title() + "\n\n";
    for (int i = 0; i < CZelkDocData::kJobTitleCount; ++i)
        s += std::string(labels[i]) + ": " + d.JobTitle(i) + "\n";
    text->ChangeValue(wxString::FromUTF8(s));
}
