#pragma once
// The AASHTO design dialog ("AASHTO Design") and its preferences
// ("Preferences"), without windows: the design computation bound to the
// dialog's controls, the checks that run when a field is left, the
// preferences and the .aso report. The wx windows only show the controls.
#include "app/core/commands/command_ids.h"
#include "app/core/pages/page_model.h"
#include "app/design/pages/aashto_design.h"
#include "app/design/pages/aso_report.h"

#include <functional>
#include <string>
#include <vector>

class CAashtoDocData;

// "Preferences": synchronisation of modulus and layer coefficient, and the
// rounding of calculated thicknesses.
class CAashtoPrefDlg : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 171,
        IDC_SYNC_YES = 6,
        IDC_SYNC_NO = 7,
        IDC_ROUND_YES = 8,
        IDC_ROUND_NO = 9,
        IDC_ROUNDING_UNIT = 1220,
        IDC_UNIT_LABEL = 1085,
    };
    static constexpr const char* kCaption = "Preferences";
    static constexpr const char* kUnitMustBePositive = "Rounded value must be positive";

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "aashto_pref.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void OnInitPage() override;
    void OnCommand(int controlId) override;
    // OK: the rounding unit must be above 0, whether or not rounding is on.
    bool OnKillActive() override;

    std::uint32_t m_flags = 0;  // bits 0x20 and 0x40 edited; 4 gives the unit label
    float m_roundingUnit = 1.0f;

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    void EnableUnit();
};

class CAashtoDesignDlg : public CAashtoDesign, public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 149,
        IDC_ESAL = 1109,
        IDC_RELIABILITY = 1110,
        IDC_SO = 1111,
        IDC_PI = 1112,
        IDC_PT = 1114,
        IDC_ROADBED_MODULUS = 1117,
        IDC_ROADBED_UNIT = 1178,
        IDC_THICKNESS_HEADING = 1085,
        IDC_MODULUS_HEADING = 1086,
        IDC_CALC_THICKNESS_HEADING = 1177,
        IDC_SN_REQUIRED = 1173,
        IDC_SN_CALCULATED = 1174,
        IDC_CALCULATE = 1121,
        IDC_OK = 1,
        IDC_CANCEL = 2,
        // Its command buttons.
        ID_APPEND_OUTPUT = zk::ids::ID_AASHTO_APPEND_OUTPUT,
        ID_PREFERENCES = zk::ids::ID_AASHTO_PREFERENCES,
    };
    // Controls of rows 0..6, by column.
    static const int kNameIds[kRows];
    static const int kThicknessIds[kRows];
    static const int kModulusIds[kRows];
    static const int kCoeffIds[kRows];
    static const int kDrainageIds[kRows];
    static const int kCalcSNIds[kRows];
    static const int kCalcThicknessIds[kRows];

    static constexpr const char* kCaption = "AASHTO Design";
    static constexpr const char* kInputErrorTitle = "Input error";
    static constexpr const char* kDrainageMessage = "Drainage coefficient must be greater than 0.";
    static constexpr const char* kModulusMessage = "Modulus must be greater than 0.";
    static constexpr const char* kThicknessMessage = "Thickness must be positive.";
    static constexpr const char* kFileErrorTitle = "File access error";
    static constexpr const char* kCannotCreateReport = "Unable to open log file";
    static constexpr const char* kCannotExtendReport = "Unable to open file";

    CAashtoDesignDlg();

    // The copies the view gives the dialog and takes back after OK: the
    // record, flags, rounding unit, roadbed modulus, titles and the report
    // path beside the document.
    void LoadFromDocument(const CAashtoDocData& doc);
    void StoreToDocument(CAashtoDocData& doc) const;

    // Headings by units (English, SI).
    static std::string Heading(int controlId, bool si);
    // Row names: the first layer's three courses, then layers 2..n-1.
    std::string RowName(int row) const;
    // Rows shown: 0, 1, 2 and 3..n.
    bool RowInUse(int row) const;

    // Runs the preferences on copies of the flags and the rounding unit and
    // takes them back when it ends with OK.
    void OnPreferences();
    // The report: a new file at the first output since the dialog opened,
    // extended afterwards. The file is replaced whole, never left half
    // written; on failure the message and nothing changes.
    void WriteOutput() override;
    // The rows' texts as the report prints them.
    std::vector<AsoRow> ReportRows() const;

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "aashto_dialog.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void OnInitPage() override;
    bool OnFieldLeft(int controlId) override;
    void OnCommand(int controlId) override;
    // "Accept Design".
    bool OnKillActive() override;

    // Cells of the editable columns besides the thickness.
    CNumberText m_modulusCell[kRows];
    CNumberText m_coeffCell[kRows];
    CNumberText m_drainageCell[kRows];
    std::string m_rowName[kRows];

    AsoTitles m_titles;
    std::string m_reportPath;  // <document folder>/<base name>.aso
    // Where Radixa is looked for, and (tests) the routines to use instead.
    std::vector<std::string> m_librarySearchDirs;
    RadixaSource m_radixa;
    // Runs the preferences dialog; true when it ended with OK. The window
    // sets it; without it Preferences does nothing.
    std::function<bool(CAashtoPrefDlg&)> m_runPreferences;

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;
    void ReadDialog() override;
    void WriteDialog() override;
    void FocusControl(int controlId) override;
    void RefuseInput(InputField field, int row, const std::string& text) override;

private:
    // Reads the dialog. When the framework refuses a field (not a number, a
    // reliability outside 0..100), the refused field shows its last value
    // again; false then.
    bool ReadFields();
    void ShowRow(int row);

    // Set while a command or the acceptance runs.
    bool m_inCommand = false;
    void SetRoadbedInRecord();
    bool OnRowFieldLeft(int column, int row);
};
