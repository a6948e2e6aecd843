#pragma once
// The windows behind the Backcalculation view's commands: the dialogs, the
// file chooser, the text browser, the run's wizard and wait, the location
// bar, Radixa's spline. The view gives them its document, its canvas and
// its frame's location bar.
#include "app/backcalc/commands/bk_view_commands.h"

class CLocationBar;
class CRendalDoc;
class wxWindow;

// What the windows need from the view.
class BkViewHost {
public:
    virtual ~BkViewHost() = default;
    virtual CRendalDoc* Document() const = 0;
    // The window the plots are drawn in; dialogs are its children.
    virtual wxWindow* Window() const = 0;
    // The location bar of the view's frame (null before it has one).
    virtual CLocationBar* LocationBar() const = 0;
    virtual void Redraw() = 0;
};

class BkCommandWindows : public BkCommandHost {
public:
    explicit BkCommandWindows(BkViewHost& view) : m_view(view) {}

    CRendalDocData* Data() override;
    void Modified() override;
    void Redraw() override { m_view.Redraw(); }
    void AfterPaint(std::function<void()> step) override;
    CZelkProfile& Profile() override;
    std::string ExeDirectory() override;
    bool ShowDataSheet(RendalDataSheet& pages, std::uint32_t docFlags) override;
    bool ShowDeflectionData(CDeflectionDataDlg& dialog) override;
    bool ShowDeleteReading(CDeleteReadingDlg& dialog) override;
    bool ShowDiscardDeletion(CDiscardDeletionDlg& dialog) override;
    std::string ChooseFile(const std::string& initialName, const std::string& filter) override;
    std::string ChooseImportFile(const zk::imports::ImportFileSpec& spec) override;
    bool ShowTextFile(const std::string& path) override;
    void RunRendal(const RendalRunRequest& request) override;
    cbsplProc BasinSpline() override;
    void Locations(int& first, int& last) override;
    void EnableLocations(bool enable) override;
    void ResetLocations(int last) override;
    void ShowLocations(int first, int last) override;
    void FocusLocation(bool end) override;

private:
    BkViewHost& m_view;
};
