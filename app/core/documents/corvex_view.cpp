#include "app/core/documents/corvex_view.h"

#include "app/analysis/chevron_run.h"
#include "app/core/documents/corvex_doc.h"
#include "app/core/ui/command_ids.h"
#include "app/core/ui/zelk_app.h"
#include "platform/dynlib.h"

#include <wx/cursor.h>
#include <wx/utils.h>

CCorvexDoc* CCorvexView::GetDocument() const { return dynamic_cast<CCorvexDoc*>(wxView::GetDocument()); }

wxMenuBar* CCorvexView::CreateMenuBar() {
    // The kind's own menu goes in with zk_menus::InsertKindMenu.
    return CZelkView::CreateMenuBar();
}

bool CCorvexView::OnCreate(wxDocument* doc, long flags) {
    if (!CZelkView::OnCreate(doc, flags)) return false;
    Bind(wxEVT_MENU, &CCorvexView::OnRunChevron, this, zk_ids::ID_RUN_CHEVRON);
    return true;
}

bool CCorvexView::HandlesCommand(int id) const {
    CCorvexDoc* doc = GetDocument();
    if (!doc) return false;
    if (id == zk_ids::ID_RUN_CHEVRON) return (doc->Data().m_flags & kCorvexFlagChevronAllowed) != 0;
    return CZelkView::HandlesCommand(id);
}

namespace {

// The run command's hold on the framework's document.
class ChevronHost : public ChevronCommandHost {
public:
    explicit ChevronHost(CCorvexDoc& doc) : m_doc(doc) {}
    CCorvexDocData& Data() override { return m_doc.CorvexData(); }
    bool IsModified() const override { return m_doc.IsModified(); }
    void SetModified() override { m_doc.Modify(true); }
    // Save As first when the document has no file yet.
    bool SaveDocument() override { return m_doc.Save(); }
    // Re-reads the file (a fresh data object) and initialises the views again.
    bool RevertDocument() override {
        return m_doc.OnOpenDocument(wxString::FromUTF8(m_doc.Data().PathName()));
    }
    void BeginBusy() override {
        static const wxCursor appStarting(wxCURSOR_ARROWWAIT);
        wxBeginBusyCursor(&appStarting);
    }
    void EndBusy() override { wxEndBusyCursor(); }

private:
    CCorvexDoc& m_doc;
};

}  // namespace

void CCorvexView::OnRunChevron(wxCommandEvent&) {
    CCorvexDoc* doc = GetDocument();
    if (!doc || !HandlesCommand(zk_ids::ID_RUN_CHEVRON)) return;
    ChevronHost host(*doc);
    RunChevronCommand(host, ChevronLibrary::Process(),
                      zk::LibrarySearchDirs(ZelkApp().Profile().GetExeDirectoryEntry()));
}
