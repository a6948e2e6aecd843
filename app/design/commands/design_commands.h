#pragma once
// What the two design views' command objects share, without windows: the
// windows they ask for through their hosts, View > Results, and the unit
// switch and the Advanced toggles (the document base's).
#include "app/core/logic/text_browser.h"
#include "app/core/logic/zelk_doc_data.h"
#include "app/design/imports/layer_imports.h"
#include "platform/message.h"

#include <cstdint>
#include <string>

namespace zk::design {

using ::SwitchUnits;
using ::ToggleFlag;

// The document's views and the windows a design command opens besides its
// own dialog. The views give it (commands/wx/).
class DesignViewHost {
public:
    virtual ~DesignViewHost() = default;
    // The document changed: marked modified and its views drawn again.
    virtual void DocumentChanged() = 0;
    // Its views drawn again only (a design saves the document itself).
    virtual void RedrawViews() = 0;
    // The text browser on a file; false when it could not be launched.
    virtual bool ShowTextFile(const std::string& path) = 0;
    // The file dialog and the "Import of moduli" dialog of File > Import.
    virtual ImportUi ImportWindows() = 0;
};

// View > Results: what each view says when the text browser could not be
// launched on its report.
namespace results_text {
constexpr const char* kAashtoNoBrowser =
    "Unable to launch text browser.\nPlease ensure the path and file name are correctly specified in "
    "File/Preference menu.";
constexpr const char* kAashtoNoBrowserTitle = "Error";
constexpr const char* kDorivizNoBrowser = zk::textbrowser::kUnableToLaunch;
constexpr const char* kDorivizNoBrowserTitle = zk::kRunTimeError;
}  // namespace results_text

// The report `ext` (".aso", ".mdo") beside the document in the text
// browser; the message when it could not be launched.
void ShowReport(DesignViewHost& host, const CZelkDocData& doc, const char* ext, const char* failure, const char* title);

// Units > English (false) or SI (true): the document changes only when it
// was in the other units.
void SwitchDocumentUnits(DesignViewHost& host, CZelkDocData& doc, bool toSI);

// An Advanced toggle: the flag flips and the document changes.
void ToggleDocumentFlag(DesignViewHost& host, CZelkDocData& doc, std::uint32_t flag);

}  // namespace zk::design
