#pragma once
// The Temperature Correction page of the backcalculation sheet and its
// dialog "More temperature correction parameters". The page chooses the
// statistical or the thermodynamic prediction of the asphalt temperature
// and edits the document's air-temperature data; the dialog edits the
// page's working copy of the thermal parameters.
#include "app/core/model/temperature_data.h"
#include "app/core/pages/number_text.h"
#include "app/core/pages/page_model.h"

#include <cstdint>
#include <functional>
#include <string>

class CMoreTempDlg : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 200,
        IDC_CROSSING_TIME = 1322,
        IDC_DIFF_UNIT_MAX = 1271,
        IDC_DIFF_UNIT_MIN = 1272,
        IDC_DEPTH_UNIT = 1085,
        IDC_CONDUCTIVITY_UNIT = 1220,
        IDC_DIFFUSIVITY_UNIT = 1219,
    };
    static constexpr int kParameters = 11;
    // Parameters 1..11 in the table order of the thermal parameters.
    static const int kParameterIds[kParameters];
    static constexpr int kMaxTimeChars = 8;
    static constexpr const char* kCaption = "More temperature correction parameters";

    // The unit labels (1271, 1272, 1085, 1220, 1219); empty for other ids.
    static std::string UnitLabel(int controlId, bool si);

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "more_temp_corr.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void OnInitPage() override;
    bool OnKillActive() override;
    // OK: the crossing time and the parameters into the working copy.
    void OnOK() override;

    // The parameters of a record in table order, and back.
    static void GetParameters(const CMoreTemperatureData& d, float (&p)[kParameters]);
    static void SetParameters(CMoreTemperatureData& d, const float (&p)[kParameters]);

    CMoreTemperatureData* m_pMore = nullptr;  // the page's working copy
    std::uint32_t m_flags = 0;                // bit 4: SI
    std::string m_crossingTime;
    float m_parameter[kParameters] = {};

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;
};

class CTempCorrectionPg : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 199,
        IDC_STATISTICAL = 1320,
        IDC_THERMODYNAMIC = 1321,
        IDC_MIN_TEMPERATURE = 1317,
        IDC_MAX_TEMPERATURE = 1316,
        IDC_TIME_OF_MIN = 1319,
        IDC_TIME_OF_MAX = 1318,
        IDC_MORE = 1314,
        IDC_MAX_UNIT = 1271,
        IDC_MIN_UNIT = 1272,
    };
    static constexpr int kMaxTimeChars = 8;
    static constexpr std::uint32_t kThermodynamicFlag = 0x200;
    static constexpr const char* kCaption = "Temperature Correction";
    static constexpr const char* kCellFormat = "%5.2f";

    static std::string UnitLabel(bool si) { return si ? "(C)" : "(F)"; }

    CTempCorrectionPg();

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "temp_corr.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void OnInitPage() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int controlId) override;

    // Runs the dialog modally on the page's working copy (set by the
    // window); nothing happens without it.
    std::function<void(CMoreTempDlg&)> m_runMoreDialog;

    int m_prediction = 0;                            // 0 statistical, 1 thermodynamic
    std::uint32_t m_flags = 0;                       // the sheet takes the flags word from here
    CTemperatureData* m_pTemperatureData = nullptr;  // the document's, edited in place
    CMoreTemperatureData m_more;                     // working copy of the thermal parameters
    CNumberText m_minTemperature;
    CNumberText m_maxTemperature;
    CTimeString m_timeOfMin;
    CTimeString m_timeOfMax;

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    void EnableThermodynamic();
    // The page's values into the document's temperature data.
    void Store();

    // The document's data as the page found them, for Cancel.
    bool m_haveOriginal = false;
    float m_originalMin = 0, m_originalMax = 0;
    CTimeString m_originalTimeOfMin, m_originalTimeOfMax;
    CMoreTemperatureData m_originalMore;
};
