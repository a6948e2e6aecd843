#pragma once
// The tabs of the "Material Properties Setting" sheet, one per layer of the
// analysis stack: the asphalt page with its three sublayers for a linear
// first layer, the plain asphalt page for other linear layers, and the
// granular and cohesive pages. Each page fills itself from one layer of a
// material record (GetData) and writes itself back (PutData). A page is
// left only with values its engines can use (the layered-elastic run takes
// linear layers, the finite-element run every kind): a thickness and a
// modulus above 0, a Poisson's ratio below 0.5 (and at least 0 for a linear
// layer, above -1 for the others) and, for a granular layer, a K1 above 0.
// Every value outside is named in one message and the page stays.
#include "app/core/model/corvex_material.h"
#include "app/core/pages/page_model.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CMaterialPage : public zk::pages::PageModel {
public:
    // Controls the pages share.
    enum : int {
        IDC_NAME = 1065,
        IDC_THICKNESS = 1045,
        IDC_MODULUS = 1296,
        IDC_POISSON = 1297,
        IDC_DENSITY = 1048,
        IDC_KO = 1049,
        IDC_COHESION = 1052,
        IDC_FRICTION = 1053,
        IDC_K1 = 1055,
        IDC_K2 = 1056,
        IDC_K3 = 1057,
        IDC_K4 = 1054,
        // Unit labels the pages rewrite for the unit system.
        IDC_THICKNESS_UNIT = 1300,
        IDC_MODULUS_UNIT = 1301,
        IDC_DENSITY_UNIT = 1302,
        IDC_COHESION_UNIT = 1303,
        IDC_K1_UNIT = 1304,
        IDC_K2_UNIT = 1305,
    };

    virtual void GetData(const CCorvexMaterialData& m, int layer) = 0;
    virtual void PutData(CCorvexMaterialData& m, int layer) const = 0;
    // The layer thickness the page would write back.
    virtual float Thickness() const = 0;

    // The unit labels the page shows, (control id, text) for the unit system.
    virtual std::vector<std::pair<int, std::string>> UnitLabels(bool si) const = 0;

    // Writes the unit labels after the fields.
    void OnInitPage() override;
    // Reads the page; a refused entry brings back the value held before it.
    bool OnFieldLeft(int controlId) override;

    std::uint32_t m_flags = 0;  // the document's flags word (bit 4: SI)
    bool IsSI() const { return (m_flags & 4u) != 0; }

    static constexpr const char* kInputErrorTitle = "Input error";
    static constexpr const char* kBadThickness = "Thickness must be greater than 0.\n";
    static constexpr const char* kBadModulus = "Modulus must be greater than 0.\n";
    static constexpr const char* kBadLinearPoisson = "Poisson's ratio must be at least 0 and less than 0.5.\n";
    static constexpr const char* kBadSoilPoisson = "Poisson's ratio must be greater than -1 and less than 0.5.\n";
    static constexpr const char* kBadK1 = "K1 must be greater than 0.\n";

    // The layer the page edits (1 for the first; 0 when not told): its
    // fields are named by it ("Layer 2, Thickness (inches)").
    int m_layerNumber = 0;
    std::string FieldName(int controlId) const override;

    // Each value the engines cannot use, with the field it is corrected in
    // (none when all are usable).
    virtual zk::pages::FieldProblems Problems() const = 0;
    // Reads the page; refuses to be left while Problems() names anything,
    // in one message ("Input error", error icon), the user back in the
    // first field it names.
    bool OnKillActive() override;

protected:
    bool ReadBack();
    // The values every kind of layer has, corrected in the fields given.
    static void ThicknessProblem(zk::pages::FieldProblems& out, int id, float thickness);
    static void LinearProblems(zk::pages::FieldProblems& out, int modulusId, float modulus, int poissonId,
                               float poisson);
    static void SoilPoissonProblem(zk::pages::FieldProblems& out, int id, float poisson);
};

// Any linear layer but a linear first layer.
class CAsphaltPage : public CMaterialPage {
public:
    enum : int { kDialogId = 137 };
    std::string Caption() const override { return "Asphalt"; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "asphalt.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void GetData(const CCorvexMaterialData& m, int layer) override;
    void PutData(CCorvexMaterialData& m, int layer) const override;
    float Thickness() const override { return m_thickness; }
    std::vector<std::pair<int, std::string>> UnitLabels(bool si) const override;
    zk::pages::FieldProblems Problems() const override;

    std::string m_name;
    float m_thickness = 0, m_modulus = 0, m_poisson = 0, m_density = 0, m_ko = 0;

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;
};

// A linear first layer: three sublayers and their thickness-weighted
// combination, which becomes layer 1.
class CAsphalt1Page : public CMaterialPage {
public:
    enum : int { kDialogId = 150 };
    enum Row : int { kSurface = 0, kLeveling = 1, kBase = 2, kCombined = 3 };
    enum Column : int { kThick = 0, kMod = 1, kDens = 2, kPois = 3, kKo = 4 };
    static constexpr int kRows = 4;
    static constexpr int kColumns = 5;
    // Control ids by row and column.
    static const int kIds[kRows][kColumns];
    // Unit labels of the column heads.
    enum : int { IDC_THICK_HEAD = 1306, IDC_MOD_HEAD = 1307, IDC_DENS_HEAD = 1308 };

    std::string Caption() const override { return "Asphalt"; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "asphalt1.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    // Always layer 1 of the record.
    void GetData(const CCorvexMaterialData& m, int layer = 0) override;
    void PutData(CCorvexMaterialData& m, int layer = 0) const override;
    float Thickness() const override { return m_value[kCombined][kThick]; }
    std::vector<std::pair<int, std::string>> UnitLabels(bool si) const override;
    // The Combined row is what the engines get.
    zk::pages::FieldProblems Problems() const override;

    // The Combined row from the sublayers. Without any sublayer thickness
    // the combined thickness is 0 and the weighted values stay as they are
    // (there is nothing to weight by).
    void Combine(int column);
    void CombineAll();

    void OnInitPage() override;
    bool OnKillActive() override;
    bool OnFieldLeft(int controlId) override;

    std::string m_name;
    float m_value[kRows][kColumns] = {};

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;
};

class CGranularPage : public CMaterialPage {
public:
    enum : int { kDialogId = 138, IDC_MODEL_THETA = 1105, IDC_MODEL_SIGMA3 = 1106 };
    std::string Caption() const override { return "Granular"; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "granular.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void GetData(const CCorvexMaterialData& m, int layer) override;
    void PutData(CCorvexMaterialData& m, int layer) const override;
    float Thickness() const override { return m_thickness; }
    std::vector<std::pair<int, std::string>> UnitLabels(bool si) const override;
    // K1 scales the layer's stress-dependent modulus: at 0 or below no
    // modulus the solver can use comes out.
    zk::pages::FieldProblems Problems() const override;

    std::string m_name;
    float m_thickness = 0, m_poisson = 0, m_cohesion = 0, m_density = 0, m_ko = 0;
    float m_k1 = 0, m_k2 = 0, m_friction = 0;
    int m_model = 0;  // 0: K-theta, 1: K-sigma3

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;
};

class CCohesivePage : public CMaterialPage {
public:
    enum : int { kDialogId = 136 };
    std::string Caption() const override { return "Cohesive"; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "cohesive.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void GetData(const CCorvexMaterialData& m, int layer) override;
    void PutData(CCorvexMaterialData& m, int layer) const override;
    float Thickness() const override { return m_thickness; }
    std::vector<std::pair<int, std::string>> UnitLabels(bool si) const override;
    zk::pages::FieldProblems Problems() const override;

    std::string m_name;
    float m_thickness = 0, m_poisson = 0, m_cohesion = 0, m_friction = 0, m_density = 0, m_ko = 0;
    float m_k1 = 0, m_k2 = 0, m_k3 = 0, m_k4 = 0;

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;
};
