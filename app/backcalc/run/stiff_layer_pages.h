#pragma once
// The two pages of the "Stiff Layer" wizard the backcalculation run shows
// for pavements of four layers or fewer: whether a stiff layer is part of
// the model, and its modulus, Poisson's ratio and depth, with a regression
// estimate of the depth from the deflection basin.
#include "app/core/model/rendal_material.h"
#include "app/core/model/station_data.h"
#include "app/core/pages/page_model.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CStiffDepthPage : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 198,
        IDC_INCORPORATE_YES = 1021,
        IDC_INCORPORATE_NO = 1022,
        IDC_FLEXIBLE = 1311,
        IDC_COMPOSITE = 1312,
    };
    static constexpr const char* kCaption = "Stiff Layer Depth";

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "stiff_depth.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    // The pavement-type buttons are in use while a stiff layer is asked for;
    // without one the wizard ends on this page.
    bool PavementTypeEnabled() const { return m_incorporate != 1; }

    void OnSetActive() override;
    void OnCommand(int controlId) override;

    int m_pavementType = -1;  // 0 flexible, 1 composite
    int m_incorporate = -1;   // 0 yes, 1 no

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    void ApplyIncorporate();
};

class CStiffPropertyPage : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 178,
        IDC_VARY_YES = 1021,
        IDC_VARY_NO = 1022,
        IDC_ESTIMATED_DEPTH = 1295,
        IDC_MODULUS = 1296,
        IDC_POISSON = 1297,
        IDC_DEPTH = 1298,
        // Unit labels the page sets.
        IDC_ESTIMATED_UNIT = 1091,
        IDC_DEPTH_UNIT = 1092,
        IDC_MODULUS_UNIT = 1093,
        // Why the program could make no estimate (empty after one).
        IDC_ESTIMATE_NOTE = 1094,
    };
    static constexpr const char* kCaption = "Stiff Layer Properties";
    // The backcalculation's forward model takes a stiff layer of a modulus
    // above 0 and a Poisson's ratio above -1 and below 0.5; Finish refuses
    // anything else, each value named in one message ("Input error").
    static constexpr const char* kBadModulus = "Stiff layer modulus must be greater than 0.\n";
    static constexpr const char* kBadPoisson =
        "Stiff layer Poisson's ratio must be greater than -1 and less than 0.5.\n";
    // The stiff layer lies below the pavement layers: Finish refuses a depth
    // at or above the bottom of the last of them (the layer above the
    // subgrade), which would leave the subgrade no thickness.
    static std::string DepthNotBelowText(float pavementDepth, int layer, bool si);
    // Why no estimate could be made, from the estimate's error code (the
    // sensor count for the first); empty for 0.
    static std::string NoEstimateText(int code, int sensors);

    // Error codes of the estimate beyond the regression's own.
    static constexpr int kTooFewSensors = 1000;      // the regression needs seven basin values
    static constexpr int kMissingReading = 1002;     // one of the seven is a reading the file did not give
    static constexpr int kFlexibleNotFinite = 1912;  // the flexible equation gave no number
    static constexpr int kCompositeNotFinite = 2906;

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "stiff_prop.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    // The regression on the last basin of the station data (its first
    // seven deflections, taken in mils) and the layer thicknesses (in
    // inches; an SI document's values are converted, and the depth back to
    // mm): 0 with the estimated depth written, else an error code with it
    // unchanged.
    int EstimateStiffLayerDepth();

    static std::string LengthUnit(bool si) { return si ? "mm" : "inches"; }
    static std::string ModulusUnit(bool si) { return si ? "kPa" : "psi"; }

    void OnInitPage() override;
    void OnSetActive() override;
    // Back or Finish: the modulus and Poisson's ratio are checked whichever
    // way the page is left (the document keeps them either way).
    bool OnKillActive() override;
    // Finish also refuses a depth that does not lie below the pavement layers.
    bool OnWizardFinish() override;
    // The depth of the bottom of the pavement layers above the subgrade, in
    // the document's units; 0 without a material.
    float PavementDepth() const;

    int m_vary = 1;          // 0 yes: the program may vary it above the depth
    float m_modulus = 0.0f;  // psi or kPa
    float m_poisson = 0.0f;
    float m_estimatedDepth = 0.0f;  // in or mm; 0 until an estimate succeeds
    int m_estimateError = 0;        // the last estimate's error code, 0 when it made one
    float m_depth = -1.0f;          // in or mm; negative = not set (the field is blank)
    std::uint32_t m_flags = 0;      // copy of the document's flags word
    const CRendalMaterialData* m_pMaterial = nullptr;
    const CStationData* m_pStationData = nullptr;
    const CStiffDepthPage* m_pDepthPage = nullptr;

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    // Shows every problem in one box, the focus in the first one's field.
    bool RefuseAll(const std::vector<std::pair<int, std::string>>& problems);
};
