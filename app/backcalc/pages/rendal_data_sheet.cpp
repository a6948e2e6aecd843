#include "app/backcalc/pages/rendal_data_sheet.h"

RendalDataSheet::RendalDataSheet(CRendalDocData& doc, const FwdPluginEnvironment& env)
    : m_fwd(env),
      m_hasConvergence((doc.m_flags & kFlagConvergence) != 0),
      m_hasSeed((doc.m_flags & kFlagSeedModuli) != 0) {
    const std::uint32_t flags = doc.m_flags;
    CStationData& station = doc.m_stationData;
    m_title.SetMode(CTitlePage::kStringsOnly);
    m_title.LoadJobTitles(doc);

    m_sensor.m_flags = flags;
    station.GetSensorData(m_sensor.m_sensorData);

    m_fwd.m_fwdType = station.m_fwdType;
    m_fwd.m_flags = flags;
    m_fwd.m_sensorPage = &m_sensor.m_sensorData;
    m_fwd.SetReadOnly(station.m_fwdFilePath.empty() ? 0 : 1);

    m_layer.m_flags = flags;
    m_layer.m_material = doc.m_material;

    m_temperature.m_flags = flags;
    m_temperature.m_pTemperatureData = &station.m_temperatureData;

    m_convergence.m_flags = flags;
    m_convergence.m_gradientInterval = doc.m_gradientInterval;
    m_convergence.m_maxIterations = doc.m_maxIterations;
    m_convergence.m_modulusTolerance = doc.m_modulusTolerance;
    m_convergence.m_rmsTolerance = doc.m_rmsTolerance;
    m_convergence.m_deflectionDecimals = doc.m_deflectionDecimals;

    m_seed.m_flags = flags;
    m_seed.m_pMaterial = &m_layer.m_material;
}

std::vector<zk::pages::PageModel*> RendalDataSheet::Pages() {
    std::vector<zk::pages::PageModel*> pages{&m_title, &m_fwd, &m_layer, &m_sensor, &m_temperature};
    if (m_hasConvergence) pages.push_back(&m_convergence);
    if (m_hasSeed) pages.push_back(&m_seed);
    return pages;
}

void RendalDataSheet::Apply(CRendalDocData& doc) {
    m_title.StoreJobTitles(doc);
    doc.m_stationData.m_fwdType = m_fwd.m_fwdType;
    doc.m_material = m_layer.m_material;
    doc.m_stationData.SetSensorData(m_sensor.m_sensorData);
    // The prediction model's bit comes with the page's copy of the word.
    doc.m_flags = m_temperature.m_flags | kFlagAccepted;
    if (doc.m_flags & kFlagConvergence) {
        doc.m_gradientInterval = m_convergence.m_gradientInterval;
        doc.m_maxIterations = m_convergence.m_maxIterations;
        doc.m_modulusTolerance = m_convergence.m_modulusTolerance;
        doc.m_rmsTolerance = m_convergence.m_rmsTolerance;
        doc.m_deflectionDecimals = m_convergence.m_deflectionDecimals;
    }
}
