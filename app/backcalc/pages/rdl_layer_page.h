#pragma once
// The Material Properties page of the backcalculation sheet: the number of
// layers (3 to 5), whether the program may improve the AC thickness and by
// how much, and each layer's name, thickness and Poisson's ratio. It edits
// a working copy of the document's layer record; the Seed Moduli page edits
// the moduli of the same copy.
#include "app/core/model/rendal_material.h"
#include "app/core/pages/number_text.h"
#include "app/core/pages/page_model.h"

#include <cstdint>
#include <string>

class CRdlLayerDataPg : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 153,
        IDC_LAYER_COUNT = 1001,
        IDC_IMPROVE_YES = 1200,
        IDC_IMPROVE_NO = 1201,
        IDC_VARIATION = 1306,
        IDC_VARIATION_UNIT = 1045,
        IDC_THICKNESS_LABEL = 1085,
    };
    static constexpr int kRows = CRendalMaterialData::kMaxRendalLayers;
    static const int kThicknessIds[kRows];
    static const int kPoissonIds[kRows];
    static const int kNameIds[kRows];

    static constexpr int kMinLayers = CRendalMaterialData::kMinRendalLayers;
    static constexpr int kMaxLayers = CRendalMaterialData::kMaxRendalLayers;
    static constexpr const char* kCaption = "Material Properties";
    static constexpr const char* kCellFormat = "%5.2f";
    static constexpr const char* kResetWarning = "Changing the number of layers will reset all data to default values.";
    static constexpr const char* kThicknessMustBePositive = "Thickness must be greater than 0.";
    static constexpr const char* kPoissonMustBePositive = "Poisson's ratio must be greater than 0.";
    // Accepted thickness variations, inclusive.
    static constexpr float kMinVariationIn = 0.125f, kMaxVariationIn = 1.0f;
    static constexpr float kMinVariationMm = 3.175f, kMaxVariationMm = 25.4f;

    // "Number of layers must be between 3 and 5."
    static std::string LayerCountMessage();
    // The variation's message in the document's units.
    static std::string VariationMessage(bool si);
    // The unit labels (1085, 1045); empty for other ids.
    static std::string UnitLabel(int controlId, bool si);

    CRdlLayerDataPg();

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "back_material.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void OnInitPage() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    void OnOK() override;
    bool OnFieldLeft(int controlId) override;
    void OnCommand(int controlId) override;

    bool OnKillFocusLayerCount();
    bool OnKillFocusVariation();
    bool OnKillFocusThickness(int row);
    bool OnKillFocusPoisson(int row);
    bool OnKillFocusName(int row);

    int m_layerCount = 0;
    int m_improveAC = 0;             // radio index: 0 yes, 1 no
    float m_thicknessVariation = 0;  // in or mm
    std::uint32_t m_flags = 0;       // bit 1: accepted once; bit 4: SI
    CRendalMaterialData m_material;  // the working copy
    CNumberText m_thicknessText[kRows];
    CNumberText m_poissonText[kRows];
    std::string m_nameText[kRows];

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    bool SI() const { return (m_flags & 4u) != 0; }
    // Layers in use, kept inside the five rows.
    int UsedLayers() const;
    void FillGrid();
    void EnableVariation();
    bool CheckPositiveCell(int row, const int* ids, CNumberText* cells, float* values, bool inUse, const char* message);
};
