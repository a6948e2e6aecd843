#pragma once
// The two pages of the backcalculation sheet that Analysis > Advanced
// switches on: Convergence Control (the iteration settings sent to the
// backcalculation program) and Seed Moduli (seed, minimum and maximum
// modulus of each layer, in the Material Properties page's working copy).
#include "app/core/model/rendal_material.h"
#include "app/core/pages/number_text.h"
#include "app/core/pages/page_model.h"

#include <cstdint>
#include <string>

class CConvCtrlPg : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 157,
        IDC_GRADIENT_INTERVAL = 1220,
        IDC_MAX_ITERATIONS = 1219,
        IDC_MODULUS_TOLERANCE = 1221,
        IDC_RMS_TOLERANCE = 1230,
        IDC_DEFLECTION_DECIMALS = 1337,
    };
    static constexpr const char* kCaption = "Convergence Control";

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "converge.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void OnSetActive() override;

    int m_gradientInterval = 0;
    int m_maxIterations = 0;
    float m_modulusTolerance = 0;
    float m_rmsTolerance = 0;
    int m_deflectionDecimals = 0;
    std::uint32_t m_flags = 0;  // bit 0x20: Seed Moduli follows

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;
};

class CSeedPage : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 177,
        IDC_SEED_LABEL = 1220,
        IDC_MINIMUM_LABEL = 1219,
        IDC_MAXIMUM_LABEL = 1221,
    };
    static constexpr int kRows = CRendalMaterialData::kMaxRendalLayers;
    static const int kNameIds[kRows];
    static const int kSeedIds[kRows];
    static const int kMinimumIds[kRows];
    static const int kMaximumIds[kRows];

    static constexpr const char* kCaption = "Seed Moduli";
    static constexpr const char* kCellFormat = "%5.1f";
    static constexpr const char* kSeedMustBePositive = "Seed modulus must be greater than 0.";
    static constexpr const char* kMinimumMustBePositive = "Minimum modulus must be greater than 0.";
    static constexpr const char* kMaximumMustBePositive = "Maximum modulus must be greater than 0.";

    // The column headings (1220, 1219, 1221); empty for other ids.
    static std::string UnitLabel(int controlId, bool si);

    CSeedPage();

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "seed.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void OnInitPage() override;
    void OnSetActive() override;
    bool OnFieldLeft(int controlId) override;

    std::uint32_t m_flags = 0;                   // bit 4: SI
    CRendalMaterialData* m_pMaterial = nullptr;  // the Material Properties page's working copy
    std::string m_nameText[kRows];
    CNumberText m_seedText[kRows];
    CNumberText m_minimumText[kRows];
    CNumberText m_maximumText[kRows];

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    int UsedLayers() const;
    void FillGrid();
    bool CheckCell(int row, const int* ids, CNumberText* cells, float* values, const char* message);
};
