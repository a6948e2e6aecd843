#pragma once
// The Load/Perf. page: wheel load, tire pressure and the performance
// criteria of the Mechanistic Analysis sheet (mode 0) and of the
// Mechanistic Design sheet (mode 1, which also asks for the design ESAL).
#include "app/core/pages/number_text.h"
#include "app/core/pages/page_model.h"

#include <string>

class CPerformancePage : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 134,
        IDC_FATIGUE_YES = 1021,
        IDC_FATIGUE_NO = 1022,
        IDC_AIR_TEMPERATURE = 1027,
        IDC_TIRE_PRESSURE = 1019,
        IDC_WHEEL_LOAD = 1018,
        IDC_FATIGUE_DAMAGE = 1028,
        IDC_VISCOSITY = 1020,
        IDC_RUT_DEPTH = 1344,
        IDC_DESIGN_ESAL = 1005,
        IDC_QUESTION_LABEL = 1244,
        IDC_VISCOSITY_LABEL = 1300,
        IDC_ESAL_LABEL = 1220,
        IDC_LOAD_UNIT = 1082,
        IDC_PRESSURE_UNIT = 1083,
        IDC_TEMPERATURE_UNIT = 1089,
        IDC_RUT_UNIT = 1085,
        IDC_VISCOSITY_UNIT = 1090,
    };
    enum Mode : int { kAnalysis = 0, kOverlayDesign = 1 };

    static constexpr const char* kCaption = "Load/Perf.";
    static constexpr const char* kViscosityLabel = "Kinematic Viscosity:";
    static constexpr const char* kEsalLabel = "Design 18-kip ESAL:";
    static constexpr float kMinFatigueDamage = 10.0f;
    static constexpr float kMaxFatigueDamage = 90.0f;

    // Messages of the page's own checks.
    static constexpr const char* kInputErrorTitle = "Input error";
    static constexpr const char* kEsalMustBePositive = "Design ESAL must be greater than 0.";
    static constexpr const char* kInvalidEsal = "Invalid Design ESAL.\n";
    static constexpr const char* kInvalidWheelLoad = "Invalid Wheel Load.\n";
    static constexpr const char* kInvalidTirePressure = "Invaild Tire Pressure.\n";
    // The rut model divides by the allowable rut depth's share and both
    // models take the logarithm of the viscosity: neither may be 0 or less
    // where the models run (the overlay design, or an analysis with the
    // fatigue and rut computation).
    static constexpr const char* kInvalidRutDepth = "Allowable rut depth must be greater than 0.\n";
    static constexpr const char* kInvalidViscosity = "Kinematic viscosity must be greater than 0.\n";
    // A wheel load on a tire pressure whose contact radius lies beyond
    // what the analyses can take (the radius in the page's units).
    static std::string ContactRadiusMessage(double radius, bool si);

    CPerformancePage();

    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }

    // The unit label of a control for the unit system (empty for others).
    static std::string UnitLabel(int controlId, bool si);
    // The four fatigue and rut inputs, enabled while the answer is yes.
    static const int kFatigueInputs[4];
    bool FatigueInputsEnabled() const { return m_fatigue == 0; }

    enum class EsalCheck { Passed, Failed, ExchangeFailed };
    // Outside mode 1 it always passes. In mode 1: reads the controls; the
    // design ESAL text's number must be finite and above 0; then it becomes
    // the design ESAL and the text is reformatted.
    EsalCheck CheckDesignEsal();

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "performance.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void OnInitPage() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnFieldLeft(int controlId) override;
    void OnCommand(int controlId) override;

    int m_fatigue = 0;              // fatigue and rut computation: 0 yes, 1 no
    float m_airTemperature = 0.0f;  // F or C
    float m_tirePressure = 0.0f;    // psi or kPa
    float m_wheelLoad = 0.0f;       // lb or N
    float m_fatigueDamage = 0.0f;   // allowable, percent
    float m_viscosity = 0.0f;       // centistoke
    float m_rutDepth = 0.0f;        // allowable, in or mm
    int m_si = 0;                   // 1 when the document is in SI units
    float m_designEsal = 0.0f;
    CNumberText m_designEsalText;  // "%0.0f"

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    void EnableFatigueInputs();

    int m_mode = kAnalysis;
};
