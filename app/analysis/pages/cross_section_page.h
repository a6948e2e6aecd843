#pragma once
// CCrossSectionPage, "Output Sections": the horizontal sections (depths)
// and vertical sections (radial distances) results are reported on, 1 to
// 10 of each. A horizontal section lying exactly on a layer interface is
// refused when the page is left: the finite-element results there belong
// to two layers at once.
#include "app/analysis/pages/layer_data_page.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/model/corvex_material.h"
#include "app/core/pages/list_access.h"
#include "app/core/pages/page_model.h"

#include <cstdint>
#include <string>

class CCrossSectionPage : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 135,
        IDC_H_LIST = 1059,
        IDC_H_SPIN = 1060,
        IDC_V_SPIN = 1061,
        IDC_V_LIST = 1062,
        IDC_NH = 1217,
        IDC_DEPTH = 1218,
        IDC_NV = 1219,
        IDC_RADIUS = 1220,
        IDC_H_CHANGE = 1221,
        IDC_V_CHANGE = 1222,
        // The unit labels above the lists.
        IDC_DEPTH_UNIT = 1223,
        IDC_RADIUS_UNIT = 1224,
    };
    static constexpr int kMinSections = 1;
    static constexpr int kMaxSections = CCorvexDocData::kMaxSections;
    static constexpr int kMaxLayers = CCorvexMaterialData::kMaxCorvexLayers;
    static constexpr const char* kCaption = "Output Sections";
    static constexpr const char* kInputErrorTitle = "Input error";

    // List line of entry `number` (1-based): "Section    1:      0.00".
    static std::string SectionLine(int number, float value);
    // The refusal of horizontal section `section` (1-based) at `depth`, on
    // the bottom of layer `b` of `layerCount` layers.
    static std::string InterfaceMessage(int section, int b, int layerCount, float depth);
    // "Depth (in.)" / "Depth (mm)", "Radial Distance (in.)" / "Radial Distance (mm)".
    static std::string DepthLabel(bool si);
    static std::string RadiusLabel(bool si);

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "cross_section.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    // The two lists, set by the window (or a test) before the page is shown.
    void SetLists(zk::pages::ListAccess* lists) { m_lists = lists; }
    // The layer-bottom table and reset flag shared with the Layer page.
    void SetSheetState(CLayerSheetState* state) { m_state = state ? state : &m_ownState; }
    CLayerSheetState& SheetState() { return *m_state; }
    // The Layer page's working stack. When the sheet gives it, the interface
    // test takes its layer count and its bottoms from it, so the depths are
    // compared with the interfaces of one stack even after the count was
    // changed in this sheet; without it, m_layerCount and the shared table.
    void SetLayerStack(const CCorvexMaterialData* stack) { m_stack = stack; }

    // The sheet's copies from the document and back. After OK a reset of
    // the horizontal sections still pending (the page was never shown after
    // a thickness change) leaves one section at depth 0.
    void LoadFrom(const CCorvexDocData& doc);
    void StoreTo(CCorvexDocData& doc) const;

    // A count edit was typed into or its spin turned.
    void OnCountEdited(int editId);
    bool ChangePending(int changeId) const { return changeId == IDC_H_CHANGE ? m_changeH : m_changeV; }
    // A list entry was chosen. What the edit below holds is first stored in
    // the entry it shows, as leaving the edit does: the toolkit may tell of
    // the choice before the edit has lost the focus. Refused, the list
    // shows that entry again and the edit keeps the focus, its text
    // selected (false). Otherwise the chosen entry's value goes into the
    // edit, which takes the focus.
    bool OnListSelection(int listId);
    int SelectedHorizontal() const { return m_selH; }
    int SelectedVertical() const { return m_selV; }

    // The fields by what they hold: "Number of Horizontal Sections", "Depth
    // of Section 2 (in.)" (the entry the edit shows now).
    std::string FieldName(int controlId) const override;

    // The first interface one of the horizontal sections lies on: empty
    // when none does, else the refusal.
    std::string InterfaceProblem() const { return InterfaceProblem(nullptr); }
    // As above, also giving the index of the section refused (-1: none).
    std::string InterfaceProblem(int* section) const;

    void OnInitPage() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnFieldLeft(int controlId) override;
    void OnCommand(int controlId) override;

    int m_nH = 1;
    int m_nV = 1;
    float m_depth[kMaxSections] = {};   // in or mm
    float m_radius[kMaxSections] = {};  // in or mm
    std::uint32_t m_flags = 0;          // the document's flags word (4: SI, 0x20: Boundary page follows)
    int m_layerCount = 1;               // the document's layer count when the sheet opened

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    bool IsSI() const { return (m_flags & kFlagSI) != 0; }
    // Reads the controls; a refused entry brings back what was held before.
    bool ReadControls();
    void FillList(bool horizontal);
    void EnableChange(int changeId, bool enable);
    // The depth or radial distance just read: its list line is rewritten.
    void RefreshLine(bool horizontal);

    zk::pages::ListAccess* m_lists = nullptr;
    CLayerSheetState m_ownState;
    CLayerSheetState* m_state = &m_ownState;
    const CCorvexMaterialData* m_stack = nullptr;
    int m_selH = 0;
    int m_selV = 0;
    bool m_changeH = false;
    bool m_changeV = false;
};
