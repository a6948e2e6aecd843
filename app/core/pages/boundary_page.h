#pragma once
// CBoundaryPage, "Boundary": the lateral boundary of the finite-element
// model in contact radii and the bottom boundary (flexible, or a rigid
// layer with its modulus and Poisson's ratio). The Mechanistic Analysis
// sheet shows it whole; the Mechanistic Design sheet runs it in overlay
// mode, without the lateral-boundary controls.
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/model/corvex_material.h"
#include "app/core/pages/page_model.h"

#include <string>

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
