#pragma once
// The finite-element mesh of an analysis: four radial zones bounded at 0,
// a, 3a, 6a and Na from the load axis (a the contact radius, N the lateral
// boundary in contact radii) and a number of element rows in each layer.
//
// CMeshDlg is the "Modify Finite Element Mesh" dialog's model: the two
// lists of counts, the edits under them, the default counts worked out
// from the layer thicknesses and the contact radius, and the aspect-ratio
// check on OK. The free functions below are the document-level rules the
// analysis view uses: regenerating counts after the layer stack changed
// and the size test before a finite-element run.
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/pages/list_access.h"
#include "app/core/pages/page_model.h"

#include <cstdint>
#include <string>

class CMeshDlg : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 142,
        IDC_OK = 1067,
        IDC_HELP = 1069,
        IDC_DEFAULT = 1070,
        IDC_LAYER_COUNT = 1071,
        IDC_CANCEL = 1072,
        IDC_RANGE_COUNT = 1073,
        IDC_RANGE_LIST = 1092,
        IDC_LAYER_LIST = 1093,
    };
    static constexpr int kZones = CCorvexDocData::kZones;
    static constexpr int kMaxLayers = CCorvexDocData::kMaxLayers;
    // What a finite-element run takes in all, across and down. One edit
    // takes at least one element (widths and heights are divided by the
    // counts) and at most the whole of its direction.
    static constexpr int kMaxRadialElements = 120;
    static constexpr int kMaxVerticalElements = 80;
    static constexpr float kMaxAspectRatio = 4.0f;
    static constexpr const char* kCaption = "Modify Finite Element Mesh";
    static constexpr const char* kWarningTitle = "Warning";

    // "1        R =  0 -  a" .. "4        R =  6a -  40a".
    static std::string RangeLabel(int zone, int lateralBoundary);
    // Zone bounds in contact radii: 1, 3, 6, N (the first zone starts at 0).
    static int ZoneBound(int zone, int lateralBoundary);

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "Mesh.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    // The inputs and the counts from a document, and the result back.
    void LoadFrom(const CCorvexDocData& doc);
    void StoreTo(CCorvexDocData& doc) const;

    // The working counts become the defaults for the stack and the radius.
    void ComputeDefaultMesh(int si);
    // The aspect-ratio test of the working counts: empty when every zone
    // and layer pair passes, else the warning for the first failing pair.
    std::string AspectRatioProblem() const;

    void SetLists(zk::pages::ListAccess* lists) { m_lists = lists; }
    // A list has the focus, or a row was chosen in it. The count the edit
    // under it holds is first taken for the row it shows, as leaving the
    // edit does: the toolkit may tell of the choice before the edit has lost
    // the focus. Refused, the list shows that row again and the edit keeps
    // the focus, its text selected (false). Otherwise the chosen row's count
    // goes into the edit, which takes the focus.
    bool OnListSelection(int listId);
    int SelectedRange() const { return m_selRange; }
    int SelectedLayer() const { return m_selLayer; }
    int UsedLayers() const;

    void OnInitPage() override;
    bool OnFieldLeft(int controlId) override;
    void OnCommand(int controlId) override;
    // OK: the aspect-ratio check (Retry stays, Cancel takes the counts).
    bool OnKillActive() override;
    // The working counts become the result.
    void OnOK() override;

    // Inputs.
    std::uint32_t m_flags = 0;  // the document's flags word (bit 4: SI)
    int m_layerCount = 1;
    int m_lateralBoundary = 40;  // N, in contact radii
    std::string m_name[kMaxLayers];
    int m_materialType[kMaxLayers] = {};
    float m_thickness[kMaxLayers] = {};
    float m_contactRadius = 0.0f;  // a, document units
    // The counts given in and, after OK, the result.
    int m_zoneCount[kZones] = {1, 1, 1, 1};
    int m_layerElements[kMaxLayers] = {1, 1, 1, 1, 1, 1};
    // What the lists show and the user edits.
    int m_workZone[kZones] = {1, 1, 1, 1};
    int m_workLayer[kMaxLayers] = {1, 1, 1, 1, 1, 1};

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    bool IsSI() const { return (m_flags & 4u) != 0; }
    // Reads both edits; a refused entry brings back the counts held before.
    bool ReadBack();
    void FillLists();

    zk::pages::ListAccess* m_lists = nullptr;
    int m_selRange = 0;
    int m_selLayer = 0;
};

// After the layer stack of `doc` changed: the default counts for it. Once
// the data sheet has been confirmed (flag 1) only the layers from
// `fromLayer` (0-based) on are replaced, the new ones; before that every
// zone and layer count. The derived sums are brought up to date.
void RegenerateMesh(CCorvexDocData& doc, int fromLayer);

// The size test before a finite-element run: every zone and used layer
// has at least one element, at most 120 across and 80 down. Shows the
// reason under "Run time error" and returns false when the mesh is refused.
bool CheckMeshSize(CCorvexDocData& doc);
// The same test without the message: empty when the mesh passes.
std::string MeshSizeProblem(CCorvexDocData& doc);
