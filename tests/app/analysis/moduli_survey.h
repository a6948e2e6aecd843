#pragma once
// The backcalculation the journeys import moduli from: three layers over 20
// locations whose moduli are 1000, 2000, ... 20000 psi times 10, 1 and 0.1
// by layer, so each location is 5 % of the run (the least percent the
// dialog takes) and p % gives layer 1 p x 2000 psi.
#include "app/core/documents/rendal_doc_data.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"
#include "tests/app/core/model/plt_fixture.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace analysis_test {

// survey.bkd and its survey.plt written in `dir`; the path of the .bkd.
inline std::string WriteModuliSurvey(const zk::test::ScratchDir& dir) {
    CRendalDocData r;
    r.SetDefaults();
    r.m_material.m_layerCount = 3;
    r.m_material.SetDefaults(0);
    r.m_segmentFirst = 0;
    r.m_segmentLast = 19;
    r.m_flags |= kFlagResults;
    zk::Archive ar = zk::Archive::ForStoring();
    r.Serialize(ar);
    const std::string bkd = dir.Path() + "/survey.bkd";
    EXPECT_TRUE(zk::WriteFileAtomically(bkd, ar.Buffer().data(), ar.Buffer().size(), nullptr));
    std::vector<std::vector<double>> records;
    for (int k = 1; k <= 20; ++k) records.push_back({10000.0 * k, 1000.0 * k, 100.0 * k});
    dir.Write("survey.plt", bk_test::PlotFile(1, records));
    return bkd;
}

// File > Import > Backcalculation of `bkd` in the program's analysis, the
// warning on its confirmed data answered with OK: the "Import of moduli"
// dialog's window, empty when it did not show.
inline std::string OpenImportOfModuli(const zk::test::ZelkorSession& z, const std::string& bkd) {
    z.Menu({"&File", "&Import", "&Backcalculation..."});
    z.Keys(z.Window("Warning"), "Return");  // the defaults first
    z.ChooseFile("Open", bkd, 1500);
    return z.Window("Import of moduli");
}

}  // namespace analysis_test
