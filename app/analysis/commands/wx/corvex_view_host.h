#pragma once
// The analysis view's commands on the screen: the document of the
// framework, its window as the parent of every dialog, the program's
// profile for the text browser and the libraries. The view owns one and
// gives it to CorvexViewModel, which runs the commands of the table.
#include "app/analysis/commands/corvex_view_model.h"

#include <functional>

class CCorvexDoc;
class wxWindow;

namespace zk::analysis {

class CorvexViewWxHost : public CorvexViewHost {
public:
    // `redraw` invalidates the view's window.
    CorvexViewWxHost(CCorvexDoc& doc, wxWindow* window, std::function<void()> redraw);

    CCorvexDocData& Data() override;
    bool IsModified() const override;
    void SetModified() override;
    bool SaveDocument() override;
    bool RevertDocument() override;
    bool SaveToPath() override;
    int WaitForProgram(zk::ChildProcess& child) override;
    void BeginBusy() override;
    void EndBusy() override;

    void Redraw() override;
    bool RunDataSheet(CCorvexDocData& doc) override;
    bool RunMeshDialog(CCorvexDocData& doc) override;
    bool ShowTextFile(const std::string& path) override;
    std::vector<std::string> LibraryDirectories() override;
    bool ChooseFile(const zk::imports::ImportFileSpec& dialog, std::string* path) override;
    bool ChooseModuli(const std::string& plotPath, CRendalMaterialData& record, int locationCount) override;

private:
    CCorvexDoc& m_doc;
    wxWindow* m_window;
    std::function<void()> m_redraw;
};

}  // namespace zk::analysis
