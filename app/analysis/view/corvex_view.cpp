#include "app/analysis/view/corvex_view.h"

#include "app/analysis/chevron_run.h"
#include "app/core/documents/corvex_doc.h"
#include "app/core/ui/zelk_app.h"
#include "platform/dynlib.h"

#include <wx/cursor.h>
#include <wx/utils.h>

CCorvexDoc* CCorvexView::GetDocument() const { return dynamic_cast<CCorvexDoc*>(wxView::GetDocument()); }

std::vector<zk_view::BoundCommand> CCorvexView::MakeCommands() {
    return zk_view::Bind<CorvexViewState, CCorvexView>(
        CommandTable(), this, [this] { return DocFlags(); }, [this]() -> const CorvexViewState& { return m_state; });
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

void CCorvexView::OnRunChevron() {
    CCorvexDoc* doc = GetDocument();
    if (!doc) return;
    ChevronHost host(*doc);
    RunChevronCommand(host, ChevronLibrary::Process(),
                      zk::LibrarySearchDirs(ZelkApp().Profile().GetExeDirectoryEntry()));
}
