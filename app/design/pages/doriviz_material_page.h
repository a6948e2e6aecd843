#pragma once
// The Material Properties page of the Mechanistic Design sheet: the number
// of pavement layers and each layer's name, thickness, modulus and
// Poisson's ratio, plus the kinematic viscosity of the layer to be
// designed. It edits a working copy of the document's layer record; the
// sheet gives the copy and the flags word before the page runs and takes
// the copy (with m_viscosity stored into it) back after OK or Finish.
//
// The table has six rows. In an overlay design row 0 is the overlay
// (layer 0); in a new pavement design the table starts at layer 1. Row 0's
// thickness is the designed one and cannot be edited. The last layer of the
// record (the roadbed) keeps its name; it has a thickness only over a
// rigid bottom, where the engineer must give it (a roadbed on a half-space
// has none).
#include "app/core/model/doriviz_material.h"
#include "app/core/pages/number_text.h"
#include "app/core/pages/page_model.h"

#include <string>

class CDorivizMaterialPage : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 204,
        kLayerCountDialogId = 132,  // the help ids of the layer count
        kCellDialogId = 153,        // the help ids of rows 0..4 of the table
        IDC_LAYER_COUNT = 1001,
        IDC_VISCOSITY = 1003,
        IDC_THICKNESS_LABEL = 1085,
        IDC_MODULUS_LABEL = 1086,
        IDC_VISCOSITY_UNIT = 1231,
        IDC_VISCOSITY_LABEL = 1244,
    };
    static constexpr int kRows = 6;
    // Control ids of the table, rows 0..5.
    static const int kNameIds[kRows];
    static const int kThicknessIds[kRows];
    static const int kModulusIds[kRows];
    static const int kPoissonIds[kRows];
    static const int kRowLabelIds[kRows];

    static constexpr int kMinLayers = 3;
    static constexpr int kMaxLayers = 5;

    static constexpr const char* kCaption = "Material Properties";
    static constexpr const char* kCellFormat = "%5.2f";
    static constexpr const char* kOverlayViscosityLabel = "Doriviz kinematic viscosity:";
    static constexpr const char* kViscosityLabel = "Kinematic viscosity of layer to be designed:";

    // Messages of the page's own checks.
    static constexpr const char* kInputErrorTitle = "Input error";
    static constexpr const char* kWarningTitle = "Warning";
    static constexpr const char* kResetWarning = "Changing the number of layers will reset all data to default values.";
    static constexpr const char* kThicknessMustBePositive = "Thickness must be greater than 0.";
    static constexpr const char* kModulusMustBePositive = "Modulus must be greater than 0.";
    static constexpr const char* kPoissonMustBePositive = "Poisson's ratio must be greater than 0.";
    static constexpr const char* kViscosityMustBePositive = "Kinematic viscosity must be greater than 0.";
    // "With a rigid bottom, layer 4 (Roadbed) needs a thickness greater
    // than 0.", and where to type it: the roadbed as the table numbers and
    // names it.
    std::string RoadbedThicknessMessage() const;
    // "Number of layers must be between 3 and 5."
    static std::string LayerCountMessage();

    // Flags word bits the page reads.
    enum : int { kFlagConfirmed = 1, kFlagDesigned = 2, kFlagSI = 4, kFlagBoundaryPage = 0x10 };

    CDorivizMaterialPage();

    // The Job Title page's design choice (1 = overlay design); read at every
    // activation, so a change there shows at the next visit. May be null
    // (new pavement design).
    void SetDesignChoice(const int* designChoice) { m_pDesignChoice = designChoice; }
    bool OverlayDesign() const { return m_pDesignChoice && *m_pDesignChoice == 1; }
    // The Boundary page's bottom (1 = rigid), read at every activation and
    // check, so a change there shows at the next visit. May be null
    // (flexible).
    void SetBottomType(const int* bottomType) { m_pBottomType = bottomType; }
    bool RigidBottom() const { return m_pBottomType && *m_pBottomType == 1; }
    // The table row of the roadbed (the record's last layer); may lie
    // outside the table for a count from an old file.
    int RoadbedRow() const { return m_material.m_layerCount - (1 - m_dorivizRows); }
    // A rigid bottom whose roadbed has no thickness yet: the sheet may not
    // close so.
    bool RoadbedThicknessMissing() const { return RigidBottom() && !m_roadbedThicknessGiven; }
    // The layer a table row shows: row + (1 - m_dorivizRows).
    int LayerOfRow(int row) const { return row + (1 - m_dorivizRows); }

    // The text of a unit label for the unit system (empty for other ids).
    static std::string UnitLabel(int controlId, bool si);
    // The row label texts ("0".."5", or "1".."5" and an empty one).
    static std::string RowLabel(int row, bool overlay);

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "design_material.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void OnInitPage() override;
    void OnSetActive() override;
    // Reads the page; a roadbed thickness typed over a rigid bottom is
    // checked and taken even when its field was never left.
    bool OnKillActive() override;
    bool OnFieldLeft(int controlId) override;

    // The checks run when a field is left (after the focus change); false
    // when the entry was refused and the old value shown again.
    bool OnKillFocusLayerCount();
    bool OnKillFocusName(int row);
    bool OnKillFocusThickness(int row);
    bool OnKillFocusModulus(int row);
    bool OnKillFocusPoisson(int row);
    // The design's rut and fatigue models take the logarithm of the
    // viscosity: it must be above 0.
    bool OnKillFocusViscosity();

    int m_layerCount = 0;  // pavement layers under the overlay, 3..5
    float m_viscosity = 0.0f;
    int m_docFlags = 0;
    CDorivizMaterialData m_material;
    int m_dorivizRows = 0;  // 1: the table starts at layer 0
    // The roadbed's thickness is one the engineer gave for a rigid bottom
    // (the sheet sets it for a rigid document with a thickness). A value
    // left from a flexible bottom, where nothing used it, is none.
    bool m_roadbedThicknessGiven = false;

    std::string m_nameText[kRows];
    CNumberText m_thicknessText[kRows];
    CNumberText m_modulusText[kRows];
    CNumberText m_poissonText[kRows];

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    bool SI() const { return (m_docFlags & kFlagSI) != 0; }
    // The record's values into the table's texts (no controls touched).
    void FillTable();
    // The layer of a row when the record has it, else -1.
    int StoredLayer(int row) const;
    // Reads the page (false when the framework refused a field).
    bool ReadPage();
    // One positive-number cell of a row whose layer the record holds:
    // in use, a number above 0 becomes the layer's value (else the message
    // and the old value); not in use, the value becomes 1 and the cell is
    // emptied.
    // A cell with `below` above 0 also refuses a value at or above it with
    // `belowMessage`. A cell left as it was shown keeps the value behind it
    // when that passes (0.497 shown "0.50" is no 0.5).
    bool CheckPositiveCell(int row, const int* ids, CNumberText* cells, float* values, bool inUse, const char* message,
                           float below = 0.0f, const char* belowMessage = nullptr);

    // The roadbed row's thickness cell: typed over a rigid bottom only.
    void EnableRoadbedThickness();
    bool OnKillFocusRoadbedThickness(int row);

    const int* m_pDesignChoice = nullptr;
    const int* m_pBottomType = nullptr;
};
