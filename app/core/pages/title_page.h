#pragma once
// The Job Title page that opens every data sheet: the seven job-title
// strings of the document header and, by mode, the number of layers (1)
// or the design type (2).
#include "app/core/pages/page_model.h"

#include <string>
#include <vector>

class CTitlePage : public zk::pages::PageModel {
public:
    enum : int {
        kDialogId = 151,
        kLayersHelpDialogId = 132,  // the layer data page's help describes the count
        IDC_CONTROL_SECTION = 1183,
        IDC_DESCRIPTION = 1179,  // multi-line
        IDC_JOB_NO = 1185,
        IDC_LANE = 1184,
        IDC_ROUTE = 1181,
        IDC_TRIAL_NO = 1186,
        IDC_REGION = 1182,  // drop-down combo: free text or a listed entry
        IDC_NEW_DESIGN = 1343,
        IDC_DORIVIZ_DESIGN = 1342,
        IDC_LAYERS_LABEL = 1244,
        IDC_LAYERS = 1001,
        IDC_MAX_LAYERS = 1085,
    };
    enum Mode : int { kStringsOnly = 0, kLayerCount = 1, kDesignType = 2 };

    static constexpr const char* kCaption = "Job Title";
    static constexpr const char* kLayersLabel = "Number of Layers:";
    static constexpr const char* kNewDesignLabel = "New pavement design";
    static constexpr const char* kDorivizDesignLabel = "Doriviz design";

    CTitlePage() = default;

    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }

    // The Region entries in the order they are added; the combo box shows
    // them sorted.
    static const std::vector<std::string>& RegionEntries();
    static std::vector<std::string> SortedRegionEntries();

    // The seven job titles from a document header (anything with the
    // header's member names) and back; the calling view does this around
    // the sheet.
    template <typename Header>
    void LoadJobTitles(const Header& h) {
        m_controlSection = h.m_controlSection;
        m_region = h.m_region;
        m_jobNo = h.m_jobNo;
        m_lane = h.m_lane;
        m_route = h.m_route;
        m_trialNo = h.m_trialNo;
        m_description = h.m_description;
    }
    template <typename Header>
    void StoreJobTitles(Header& h) const {
        h.m_controlSection = m_controlSection;
        h.m_region = m_region;
        h.m_jobNo = m_jobNo;
        h.m_lane = m_lane;
        h.m_route = m_route;
        h.m_trialNo = m_trialNo;
        h.m_description = m_description;
    }

    std::string Caption() const override { return kCaption; }
    int DialogId() const override { return kDialogId; }
    std::string TopicFile() const override { return "title.txt"; }
    const zk::help::IdPair* HelpTable() const override;

    void OnInitPage() override;
    void OnSetActive() override;
    bool OnFieldLeft(int controlId) override;

    // The job titles, in the document's storage order.
    std::string m_controlSection;
    std::string m_region;
    std::string m_jobNo;
    std::string m_lane;
    std::string m_route;
    std::string m_trialNo;
    std::string m_description;  // lines end in CR LF
    int m_designType = 0;       // 0 new pavement design, 1 Doriviz design
    // Mode 1: the caller sets both before the sheet runs.
    int m_layers = 0;
    int m_maxLayers = 0;

protected:
    void DoDataExchange(zk::pages::DataExchange& dx) override;

private:
    void ShowLayerCount();

    int m_mode = kStringsOnly;
};
