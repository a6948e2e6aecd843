#include "app/core/imports/import_moduli.h"

#include "app/core/model/cdf.h"
#include "app/core/model/plt_file.h"
#include "app/core/pages/exchange.h"
#include "platform/archive.h"
#include "platform/message.h"

#include <cmath>

namespace T = zk::import_moduli_text;

bool BuildModuliDistribution(const std::string& pltPath, int layerCount, int locationCount, ModuliDistribution& out,
                             std::string* error) {
    if (layerCount < 1 || layerCount > 5) {
        if (error) *error = "The backcalculation file holds an unusable layer count.";
        return false;
    }
    PlotData data;
    if (!ReadPlotDataFile(pltPath, locationCount, data, error)) return false;
    ModuliDistribution d;
    d.layerCount = layerCount;
    d.values.assign(layerCount, {});
    for (const PlotDataRecord& r : data.records) {
        if (!r.analysed) continue;
        for (int l = 0; l < layerCount; ++l) d.values[l].push_back(r.moduli[l]);
    }
    d.analysed = d.values[0].empty() ? 0 : static_cast<int>(d.values[0].size());
    if (d.analysed == 0) {
        if (error) *error = FormatText(zk::plt_text::kNoneAnalysed, pltPath.c_str());
        return false;
    }
    d.percents.assign(layerCount, std::vector<float>(d.analysed));
    for (int l = 0; l < layerCount; ++l) ComputeCdf(d.values[l].data(), d.percents[l].data(), d.analysed);
    out = std::move(d);
    return true;
}

float ModulusAtPercent(const std::vector<float>& values, const std::vector<float>& percents, float percent) {
    double p0 = 0.0, v0 = 0.0;
    for (std::size_t j = 0; j < values.size() && j < percents.size(); ++j) {
        const double pj = percents[j], vj = values[j];
        if (pj >= percent) {
            // pj > p0 always: percents rise, and the first is above 0.
            return static_cast<float>(vj - (vj - v0) * (pj - percent) / (pj - p0));
        }
        p0 = pj;
        v0 = vj;
    }
    return values.empty() ? 0.0f : values.back();
}

bool ReadBkdForImport(const std::string& bkdPath, BkdModuliSource& out, std::string* error) {
    BkdModuliSource source;
    try {
        CRendalDocData blank;
        zk::Archive ar = zk::Archive::ForLoadingFile(bkdPath, MaxDocumentFileBytes(blank));
        source.doc.Serialize(ar);  // no version to compare: the doc's is empty
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    source.doc.SetPathName(bkdPath);
    source.hasResults = (source.doc.m_flags & kFlagResults) != 0;
    source.pltPath = ResultFileOf(bkdPath, ".plt");
    const int n = source.doc.m_segmentLast - source.doc.m_segmentFirst + 1;
    source.locationCount = n > 0 ? n : 0;
    out = std::move(source);
    return true;
}

const zk::help::IdPair* CImportModuliDlg::HelpTable() const {
    static const zk::help::IdPair table[] = {
        {IDC_PERCENT, zk::help::MakeHelpId(kDialogId, IDC_PERCENT)},
        {0, 0},
    };
    return table;
}

void CImportModuliDlg::SetSource(const std::string& path, CGenericMaterialData* destination, int locationCount) {
    m_path = path;
    m_destination = destination;
    m_locationCount = locationCount;
}

bool CImportModuliDlg::Open() {
    std::string why;
    const int layers = m_destination ? m_destination->m_layerCount : 0;
    if (!BuildModuliDistribution(m_path, layers, m_locationCount, m_distribution, &why)) {
        zk::MessageBox(why, T::kRunTimeErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return false;
    }
    return true;
}

std::string CImportModuliDlg::MinimumLine() const {
    return FormatText(T::kMinimumLine, m_distribution.MinimumPercent());
}

void CImportModuliDlg::DoDataExchange(zk::pages::DataExchange& dx) {
    dx.Text(IDC_PERCENT, m_percent);
    dx.MinMax(m_percent, 0.0f, 100.0f);
}

void CImportModuliDlg::OnInitPage() {
    m_percent = static_cast<float>(std::ceil(m_distribution.MinimumPercent() / 5.0) * 5.0);
    if (HasControls()) Controls().SetText(IDC_MESSAGE, MinimumLine());
    PageModel::OnInitPage();
}

std::string CImportModuliDlg::FieldName(int controlId) const {
    if (controlId == IDC_PERCENT) return "Moduli not exceeded (% of the time)";
    return PageModel::FieldName(controlId);
}

bool CImportModuliDlg::RefusedBelowMinimum(float percent) {
    const float minimum = m_distribution.MinimumPercent();
    if (percent >= minimum && percent <= 100.0f) return false;
    zk::MessageBox(zk::pages::NameField(FieldName(IDC_PERCENT), FormatText(T::kOutOfRange, minimum)),
                   T::kInputErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
    UpdateData(false);
    Controls().Focus(IDC_PERCENT);
    return true;
}

bool CImportModuliDlg::OnFieldLeft(int controlId) {
    float typed = 0.0f;
    if (controlId != IDC_PERCENT || !zk::pages::ReadFloat(Controls().GetText(IDC_PERCENT), typed)) return true;
    return !RefusedBelowMinimum(typed);
}

bool CImportModuliDlg::OnKillActive() {
    const float previous = m_percent;
    if (!UpdateData(true)) {
        // The framework has said why, naming the field.
        m_percent = previous;
        UpdateData(false);
        Controls().Focus(IDC_PERCENT);
        return false;
    }
    const float typed = m_percent;
    m_percent = previous;
    if (RefusedBelowMinimum(typed)) return false;
    m_percent = typed;
    if (m_destination)
        for (int l = 0; l < m_distribution.layerCount; ++l)
            m_destination->m_modulus[l] =
                ModulusAtPercent(m_distribution.values[l], m_distribution.percents[l], m_percent);
    return true;
}
