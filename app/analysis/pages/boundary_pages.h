#pragma once
// Two pages of the analysis data sheet:
//
// CCrossSectionPage, "Output Sections": the horizontal sections (depths)
// and vertical sections (radial distances) results are reported on, 1 to
// 10 of each. A horizontal section lying exactly on a layer interface is
// refused when the page is left: the finite-element results there belong
// to two layers at once.
//
// CBoundaryPage, "Boundary": the lateral boundary of the finite-element
// model in contact radii and the bottom boundary (flexible, or a rigid
// layer with its modulus and Poisson's ratio). The Mechanistic Design
// sheet runs it in overlay mode, without the lateral-boundary controls.
#include "app/analysis/pages/layer_data_page.h"
#include "app/analysis/pages/list_access.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/model/corvex_material.h"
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
    // A list entry was chosen: its value goes into the edit below, which
    // takes the focus.
    void OnListSelection(int listId);
    int SelectedHorizontal() const { return m_selH; }
    int SelectedVertical() const { return m_selV; }

    // The first interface one of the horizontal sections lies on: empty
    // when none does, else the refusal.
    std::string InterfaceProblem() const;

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

class CBoundaryPage : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 148,
        IDC_MODULUS_UNIT = 1086,
        IDC_FLEXIBLE = 1090,
        IDC_RIGID = 1091,
        IDC_LATERAL = 1095,
        IDC_LATERAL_SPIN = 1096,
        IDC_DEFAULT = 1097,
        IDC_MODULUS = 1099,
        IDC_POISSON = 1100,
        IDC_RIGID_GROUP = 1101,
        IDC_POISSON_LABEL = 1102,
        IDC_MODULUS_LABEL = 1103,
        IDC_LATERAL_LABEL = 1244,
    };
    enum OverlayBits : int {
        kHideLateral = 2,  // no lateral-boundary controls (Mechanistic Design sheet)
    };
    static constexpr int kMinLateral = 10;
    static constexpr int kMaxLateral = 50;
    static constexpr float kDefaultPoisson = 0.45f;
    static constexpr float kDefaultModulusPsi = 2000000.0f;
    static constexpr float kPsiToKPa = 6.894757f;
    static constexpr const char* kCaption = "Boundary";
    static constexpr const char* kInputErrorTitle = "Input error";
    static constexpr const char* kLateralRange = "Location of lateral boundary must be between 10 and 50.";
    // A rigid bottom is a layer of the layered-elastic runs (the analysis's
    // and the overlay design's): its modulus above 0, its Poisson's ratio
    // at least 0 and below 0.5. Leaving the page with a rigid bottom
    // outside that names each value in one message.
    static constexpr const char* kBadRigidModulus = "Rigid layer modulus must be greater than 0.\n";
    static constexpr const char* kBadRigidPoisson =
        "Rigid layer Poisson's ratio must be at least 0 and less than 0.5.\n";

    // The default lateral boundary for a first layer `t` inches thick.
    static int DefaultLateralBoundary(float inches);
    static std::string ModulusUnit(bool si) { return si ? "(kPa)" : "(psi)"; }

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "boundary.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    // The sheet's copies from the document and back. The analysis sheet
    // gives the Layer page's working record; the Mechanistic Design sheet
    // runs the page in overlay mode.
    void LoadFrom(const CCorvexDocData& doc, const CCorvexMaterialData* layerRecord);
    void StoreTo(CCorvexDocData& doc) const;
    void LoadFrom(const CDorivizDocData& doc);
    void StoreTo(CDorivizDocData& doc) const;

    // Before the page is shown.
    void SetDorivizMode(int mode) { m_overlayMode = mode; }
    bool LateralHidden() const { return (m_overlayMode & kHideLateral) != 0; }

    void OnInitPage() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnFieldLeft(int controlId) override;
    void OnCommand(int controlId) override;

    int m_lateralBoundary = 40;   // N, in contact radii
    int m_bottomType = -1;        // 0 flexible, 1 rigid; -1 until the sheet fills it
    float m_rigidModulus = 0.0f;  // psi or kPa
    float m_rigidPoisson = 0.0f;
    // The Layer page's working record (its first thickness); none in the
    // Mechanistic Design sheet.
    const CCorvexMaterialData* m_material = nullptr;
    int m_si = 0;

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    bool ReadControls();
    void UpdateEnabling();
    void OnDefault();

    int m_overlayMode = 0;
};
