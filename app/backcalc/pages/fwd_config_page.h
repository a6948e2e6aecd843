#pragma once
// The "FWD Config." page of the backcalculation data sheet: the FWD type,
// the number of sensors and the load plate radius, and "New Type..." to
// register a type from a definition file. The sensor count and the radius
// live in the Sensor Info. page's working copy; this page edits them there.
#include "app/backcalc/imports/fwd_plugin_env.h"
#include "app/core/pages/page_model.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CSensorData;

class CFWDConfgPg : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 165,
        IDC_TYPE = 1245,  // drop-down list of the registered display names
        IDC_SENSOR_COUNT = 1188,
        IDC_PLATE_RADIUS = 1187,
        IDC_RADIUS_UNIT = 1085,
        IDC_NEW_TYPE = 1275,
    };
    static constexpr const char* kCaption = "FWD Config.";
    static constexpr int kMinSensors = 5;
    static constexpr int kMaxSensors = 10;
    static constexpr const char* kInputErrorTitle = "Input error";

    // "The number of sensors must be between 5 and 10."
    static std::string SensorCountMessage();
    // Why a load plate radius cannot be taken (empty when it can): not above
    // 0, under an inch (25.4 mm), or beyond the load radius the layered
    // analyses take (inches, or mm in SI).
    static std::string PlateRadiusProblem(float radius, bool si);

    CFWDConfgPg() = default;
    explicit CFWDConfgPg(const FwdPluginEnvironment& env) : m_env(env) {}

    void SetEnvironment(const FwdPluginEnvironment& env) { m_env = env; }
    // The sensor count cannot be changed while the station data names an
    // FWD file (the file decides it).
    void SetReadOnly(int readOnly = 1) { m_readOnly = readOnly; }

    // The registered display names, entries 0..No_Of_FWD-1 in index order,
    // and the selection: the first name that begins with the page's FWD
    // type, regardless of case (-1 when none does).
    void FillTypeList();
    const std::vector<std::string>& TypeList() const { return m_typeList; }
    int TypeSelection() const { return m_typeSelection; }
    // The entry a drop-down list selects for `text` by its own search.
    static int FindTypePrefix(const std::vector<std::string>& list, const std::string& text);

    // "New Type...": registers the type of the definition file the user
    // chose and refills the list.
    bool OnNewType(const std::string& dfnPath);

    // Set by the window: puts the type list into the combo box (called
    // whenever the list is filled, before the fields are written), and asks
    // for a definition file (empty for Cancel).
    std::function<void(const std::vector<std::string>&)> m_showTypeList;
    std::function<std::string()> m_chooseDefinitionFile;

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "FWD.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void OnInitPage() override;
    void OnSetActive() override;
    bool OnKillActive() override;
    bool OnFieldLeft(int controlId) override;
    // "New Type...": the chooser, then OnNewType.
    void OnCommand(int controlId) override;

    std::string m_fwdType;
    int m_sensorCount = 0;
    float m_plateRadius = 0.0f;           // in or mm
    std::uint32_t m_flags = 0;            // copy of the document's flags word (bit 4: SI)
    CSensorData* m_sensorPage = nullptr;  // the Sensor Info. page's working copy
    int m_readOnly = 0;

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    FwdPluginEnvironment m_env;
    std::vector<std::string> m_typeList;
    int m_typeSelection = -1;
};
