#pragma once
// The base of the four document views. A view makes its child frame in its
// initial update, shows the main toolbar's buttons for its kind whenever it
// is activated, builds its kind's menus from its command table, and draws
// through the plot layer: the screen, the printer and the clipboard passes
// all go through OnDraw. How a kind adds commands and plots:
// app/core/ui/README.md.
#include "app/core/commands/view_commands.h"
#include "app/core/logic/doc_kind.h"
#include "app/core/plot/model.h"

#include <wx/docview.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zk::plot {
class PlotCanvas;
struct SizeI;
}  // namespace zk::plot

class CChildFrame;
class CZelkDoc;
class wxMenuBar;
class wxWindow;

class CZelkView : public wxView {
public:
    CZelkView() = default;
    ~CZelkView() override;

    CZelkDoc* GetZelkDoc() const;
    CChildFrame* GetChildFrame() const;
    // The window the view draws into (inside the child frame, below the
    // location bar); null before the initial update.
    wxWindow* GetCanvas() const { return m_canvas; }

    // Called once after the document got its defaults or its file: makes
    // the window, titles the document and shows the window. Runs again when
    // a kind re-reads its document from the file.
    virtual void OnInitialUpdate();

    // The kind of the view's document (its main-toolbar buttons, its picture).
    virtual zk::DocKind Kind() const;

    // The kind's commands bound to this view (built at the first call).
    const std::vector<zk::view::BoundCommand>& Commands();
    const zk::view::BoundCommand* FindCommand(int id);
    // Whether the view acts on a command now: it is in the table and its
    // enable rule holds. Buttons and items of other commands are disabled.
    bool HandlesCommand(int id);

    // The one drawing entry. A pass for the screen (the window's paint), for
    // the printer (inside Print and Print Preview) or for the clipboard
    // (Copy): the kind's plot through the plot layer, or the kind's picture
    // centred when it has nothing to plot. A nested call returns at once.
    void OnDraw(wxDC* dc) override;
    wxPrintout* OnCreatePrintout() override;
    // The framework's page (Print Setup, Print, Print Preview) turned the
    // way the window is: landscape when it is wider than tall.
    void SetPageOrientation();
    // Edit > Copy: the clipboard pass; false when no picture got there.
    bool CopyToClipboard();
    // True while a drawing is in progress.
    bool IsDrawing() const { return (m_drawState & kDrawing) != 0; }

    bool OnCreate(wxDocument* doc, long flags) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    bool OnClose(bool deleteWindow) override;

    // The document now lives under another path (Save As to a new name):
    // the view goes back to its picture. Kinds reset their plot state.
    virtual void OnPathChanged();

    // Redraws the window (after a change of what is plotted).
    void Redraw();

    // Picture shown when nothing is plotted, by kind: "aashto", "analysis",
    // "backcalc", "design" (files <name>.svg in the program's pictures
    // folder).
    virtual std::string PictureName() const;

protected:
    // The kind's command table bound to this view; the base has none. A
    // kind returns zk::view::Bind(MyTable(), this, flags, state).
    virtual std::vector<zk::view::BoundCommand> MakeCommands();
    // The document's flags word (for the rules).
    std::uint32_t DocFlags() const;

    // Whether the view has something to plot now; without, the kind's
    // picture is drawn (no plot device needed for it).
    virtual bool HasPlotModel() const;
    // The kind's plot as a plot model, asked for inside the plot sequence
    // (plsdev "win3" ... plend), which draws it with zk::plot::Draw.
    // `output` is the pass, a zk::plot::PlotOutput (screen, clipboard or
    // printer).
    virtual zk::plot::Model PlotModel(int output);

    // Whether Edit > Copy is enabled (always, unless a kind says otherwise).
    virtual bool CanCopy() const { return true; }

    // A command's toolbar tip and its help on the status line (while the
    // pointer or the keys are on the button or the menu item) say what
    // `hint` returns now: what the command does, or, while it is greyed,
    // what enables it. Rewritten whenever the text changes, while this
    // view's window is the one the main window shows. Every command of the
    // table has one (its long help, or its row's reason while greyed); a
    // kind replaces it with its own after the base's initial update.
    void BindCommandHint(int id, std::function<std::string()> hint);
    // True while this document's window is the one the main window shows.
    bool ShownInMainWindow() const;

    // The menus shown while this view's window is active: the common ones
    // with the kind's table put in.
    virtual wxMenuBar* CreateMenuBar();

private:
    void BindCommands();
    void DrawPicture(zk::plot::PlotCanvas& canvas, zk::plot::SizeI client);

    enum : unsigned { kDrawing = 1, kCopy = 2, kPrinting = 4 };
    unsigned m_drawState = 0;
    bool m_copied = false;
    int m_pageWidth = 0, m_pageHeight = 0;  // printer pass: the page in printer pixels
    bool m_commandsMade = false;
    std::vector<zk::view::BoundCommand> m_commands;
    struct Hint {
        std::function<std::string()> text;
        std::string shown;
    };
    std::map<int, Hint> m_hints;  // by command id
    wxWindow* m_canvas = nullptr;

    friend class CZelkPrintout;
};
