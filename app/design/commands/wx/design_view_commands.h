#pragma once
// The hosts of the AASHTO Design and Mechanistic Design views' command
// objects: the framework's document, its file, and the windows the commands
// open (data sheets, the design dialog, file dialogs, the text browser).
#include "app/design/commands/aashto_commands.h"
#include "app/design/commands/doriviz_commands.h"

class CZelkView;

namespace zk::design {

// What both hosts do alike. The view's document and frame are taken when a
// command runs.
template <class Host>
class DesignWxHost : public Host {
public:
    explicit DesignWxHost(CZelkView& view) : m_view(view) {}

    CZelkDocData& Data() override;
    bool IsModified() const override;
    void SetModified() override;
    // Save As first when the document has no file yet.
    bool SaveDocument() override;
    // Re-reads the file (a fresh data object) and initialises the views again.
    bool RevertDocument() override;
    bool SaveToPath() override;
    void DocumentChanged() override;
    void RedrawViews() override;
    bool ShowTextFile(const std::string& path) override;
    ImportUi ImportWindows() override;

protected:
    CZelkView& m_view;
};

class AashtoWxHost : public DesignWxHost<AashtoCommandHost> {
public:
    using DesignWxHost::DesignWxHost;
    bool RunDesignDialog(CAashtoDesignDlg& dialog) override;
    bool RunDataSheet(CAashtoDocData& doc) override;
    std::vector<std::string> LibrarySearchDirs() override;
};

class DorivizWxHost : public DesignWxHost<DorivizCommandHost> {
public:
    using DesignWxHost::DesignWxHost;
    int WaitForProgram(zk::ChildProcess& child) override;
    bool ReloadDocument() override;
    bool RunDataSheet(CDorivizDocData& doc) override;
};

}  // namespace zk::design
