#pragma once
// The "Layer" page of the analysis data sheet: the number of layers, each
// layer's material type, and the "Material Properties Setting" sheet with
// one tab per layer. It works on a copy of the document's material record.
// Leaving it tests the thicknesses, refreshes the layer-bottom depths the
// Output Sections page tests against, and asks about a shallow model and
// about horizontal sections a thickness change has made stale.
#include "app/analysis/pages/material_pages.h"
#include "app/core/model/corvex_material.h"
#include "app/core/pages/list_access.h"
#include "app/core/pages/page_model.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the Layer page shares with the Output Sections page and the data
// sheet while the sheet is open (the sheet owns it).
struct CLayerSheetState {
    enum ResetBits : int {
        kResetSections = 1,   // the horizontal sections must go back to one at depth 0
        kRemindSections = 2,  // the reminder about it is still to be shown
    };
    // Entry i: depth of the bottom of layer i + 1.
    float m_layerBottom[CCorvexMaterialData::kMaxCorvexLayers] = {};
    int m_resetFlags = 0;

    // The bottoms of the first `count` layers of `m` (count held to 1..6);
    // the entries below stay as they were.
    void FillLayerBottoms(const CCorvexMaterialData& m);
};

class CLayerDataPage : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 132,
        IDC_LAYERS = 1001,
        IDC_MATERIAL_PROPERTIES = 1002,
        IDC_LINEAR = 1026,
        IDC_GRANULAR = 1027,
        IDC_COHESIVE = 1028,
        IDC_SPIN = 1035,
        IDC_CHANGE = 1037,
        IDC_LAYER_LIST = 1073,
    };
    static constexpr int kMinLayers = 1;
    static constexpr int kMaxLayers = CCorvexMaterialData::kMaxCorvexLayers;
    static constexpr const char* kCaption = "Layer";
    static constexpr const char* kMaterialSheetCaption = "Material Properties Setting";

    // Messages.
    static constexpr const char* kWarningTitle = "Warning";
    static constexpr const char* kInputErrorTitle = "Input error";
    static constexpr const char* kReminderTitle = "Reminder";
    static constexpr const char* kResetQuestion =
        "Changing the number of layers will reset all data to default values.\nContinue?";
    static constexpr const char* kCountNotApplied = "Number of layers has been changed!";
    static constexpr const char* kShallowEnglish =
        "Total depth of pavement model is less than 50.0 inches. Would you like to modify thicknesses?";
    static constexpr const char* kShallowSI =
        "Total depth of pavement model is less than 1270.0 mm. Would you like to modify thicknesses?";
    static constexpr const char* kReenterSections =
        "Please re-enter horizontal sections at which results are computed.";
    // "Invalid thickness at Layer %d.\n"
    static std::string InvalidThicknessLine(int layerNumber);

    // "Layer  1" .. "Layer  6": tab titles and list rows.
    static std::string LayerLabel(int layerNumber);
    // "Linear", "Granular", "Cohesive"; "" for a type outside 0..2.
    static std::string TypeName(int type);
    // The two columns of the list row of layer `layer` (0-based).
    static std::vector<std::string> LayerRow(const CCorvexMaterialData& m, int layer, bool si);

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "layer_data.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    // The list, set by the window (or a test) before the page is shown.
    void SetLists(zk::pages::ListAccess* lists) { m_lists = lists; }
    void SetSheetState(CLayerSheetState* state) { m_state = state ? state : &m_ownState; }
    CLayerSheetState& SheetState() { return *m_state; }

    // Rebuilds the list from the material copy and selects the current row.
    void FillLayerList();
    int CurrentLayer() const { return m_currentLayer; }
    bool ChangePending() const { return m_changePending; }

    // The list has the focus, or a row was chosen in it: that row becomes
    // the current layer and the type radios show its type.
    void OnListSelection();
    // The count edit was typed into or the spin turned.
    void OnCountEdited();

    // The material sheet's tabs for the stack as it stands, one per layer,
    // each filled from its layer; none while a typed count is not applied.
    std::vector<std::unique_ptr<CMaterialPage>> CreateMaterialPages() const;
    // The sheet ended with OK: a changed thickness asks for new horizontal
    // sections, then each page writes its layer back.
    void ApplyMaterialPages(const std::vector<std::unique_ptr<CMaterialPage>>& pages);
    // "Material Properties" and a double-click on the list. The sheet is
    // run by m_runMaterialSheet (given the pages and the tab to open on;
    // true for OK).
    void OnMaterialProperties();
    std::function<bool(std::vector<std::unique_ptr<CMaterialPage>>& pages, int firstTab)> m_runMaterialSheet;

    void OnInitPage() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    void OnCommand(int controlId) override;

    CCorvexMaterialData m_material;  // the working copy
    std::uint32_t m_flags = 0;       // the document's flags word (1: sheet confirmed, 4: SI)
    int m_layerType = 0;             // the type radios: 0 linear, 1 granular, 2 cohesive

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    bool IsSI() const { return (m_flags & 4u) != 0; }
    int UsedLayers() const;
    // Reads the controls; a refused layer count brings the applied one back.
    bool ReadControls();
    void ShowCount();
    void EnableChange(bool enable);
    void OnChange();

    zk::pages::ListAccess* m_lists = nullptr;
    CLayerSheetState m_ownState;
    CLayerSheetState* m_state = &m_ownState;
    int m_currentLayer = 0;
    int m_appliedCount = 0;  // the count the copy's arrays were set up for
    bool m_changePending = false;
};
