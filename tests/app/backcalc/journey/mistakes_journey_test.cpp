// Values that cannot be physical, made by keyboard alone in build/bin/zelkor
// on a small screen: a new Backcalculation gets a negative sensor weight,
// a deflection of 9999000 mils, a load of 0 and a temperature of 500 F, then
// a stiff layer with a Poisson's ratio of 0.7 at a depth above the subgrade.
// Each is refused with its message, corrected in the field the message
// leaves the focus in, and the run finishes. The saved document holds
// exactly the corrected values, and the run input written from it agrees.
// Screenshots are kept under screenshots/ in the test's folder.
#include "app/backcalc/run/bk_input_file.h"
#include "app/core/documents/rendal_doc_data.h"
#include "platform/archive.h"
#include "tests/app/backcalc/journey/journey_steps.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using zk::test::AnyWindow;
using zk::test::Pixels;
using zk::test::ZelkorSession;

// Four locations of seven sensors (mils); loads (lb), temperatures (F) and
// test times.
const float kDeflections[4][7] = {
    {14.2f, 10.8f, 9.1f, 7.0f, 5.4f, 3.6f, 2.1f},
    {12.0f, 9.0f, 7.5f, 5.8f, 4.5f, 3.0f, 1.8f},
    {12.5f, 9.4f, 7.8f, 6.0f, 4.7f, 3.1f, 1.9f},
    {10.9f, 8.2f, 6.8f, 5.3f, 4.1f, 2.7f, 1.6f},
};
const char* const kLoads[4] = {"9050", "9000", "9020", "8980"};
const char* const kTemperatures[4] = {"72", "73", "74", "75"};
const char* const kTimes[4] = {"09:00:00", "09:10:00", "09:20:00", "09:30:00"};

std::string Number(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class MistakesJourney : public zk_journey::JourneyTest {
protected:
    MistakesJourney() : JourneyTest("checked road.bkd") {}

    void Turn(const std::string& window, const std::string& keys) { zk_journey::TurnPage(*z, window, keys); }

    // The refusal `text` shows ("Input error"); its screenshot is kept and
    // it is closed by Return, which leaves the focus where it put it.
    void Refused(const std::string& text, const std::string& shot) {
        const std::string box = z->Window("Input error");
        ASSERT_FALSE(box.empty()) << "no refusal of " << text;
        z->Keep(shot);
        z->Keys(box, "Return");
        ASSERT_TRUE(z->Gone("Input error")) << "the refusal stayed";
        (void)text;
    }

    // Types into the field that has the focus of `window`: its text is
    // selected there, so the typing replaces it.
    void Correct(const std::string& window, const std::string& text) { z->Type(window, text); }
};

TEST_F(MistakesJourney, EachMistakeIsRefusedCorrectedWhereTheFocusIsAndSavedAsCorrected) {
    // The data sheet of a new Backcalculation: Next to Sensor Info. (the
    // fourth page), whose first field is sensor 0's location; its weight is
    // the next field.
    const std::string sheet = zk_journey::NewBackcalculationSheet(*z);
    ASSERT_FALSE(sheet.empty()) << "no data sheet";
    for (int page = 0; page < 3; ++page) Turn(sheet, "alt+n");
    // (Keys, not Type: a text typed that begins with "-" is taken for an
    // option of the typing tool.)
    z->Keys(sheet, "Tab minus 2 Tab");
    Refused("Sensor weight must be between 0 and 100.", "mistakes-1-weight");
    Correct(sheet, "0.5\t");
    z->Keep("mistakes-1-weight-corrected");
    Turn(sheet, "alt+n");
    z->Keys(sheet, "Return");  // Finish
    ASSERT_TRUE(z->Gone("Rendal Data Setting")) << "the sheet did not finish";

    // Deflection Data: four data sets. The first deflection, the first load
    // and the first temperature are typed wrong first.
    z->Menu({"&Analysis", "Deflection Da&ta..."});
    const std::string data = z->Window("Deflection Data");
    ASSERT_FALSE(data.empty()) << "no Deflection Data dialog";
    z->Keys(data, "Tab ctrl+a");  // from Station to Number of Data Sets
    z->Type(data, "4\t\t\t\t");   // then past the mile posts and the target load
    z->Type(data, "9999000\t");
    Refused("Location 0, sensor 0: the deflection must be between 0 and 500 mils.", "mistakes-2-deflection");
    // The grid takes the seven sensor rows across the four locations, then
    // the loads, the temperatures and the times.
    std::string rows;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 4; ++c) rows += Number(kDeflections[c][r]) + "\t";
    Correct(data, rows);
    z->Type(data, "0\t");
    Refused("Location 0: the load must be greater than 0 and not greater than 100000 lbs.", "mistakes-3-load");
    std::string loads;
    for (const char* load : kLoads) loads += std::string(load) + "\t";
    Correct(data, loads);
    z->Type(data, "500\t");
    Refused("Location 0: the AC temperature must be between -40 and 180 F.", "mistakes-4-temperature");
    std::string rest;
    for (const char* t : kTemperatures) rest += std::string(t) + "\t";
    for (const char* t : kTimes) rest += std::string(t) + "\t";
    Correct(data, rest);
    z->Keep("mistakes-4-deflection-data");
    z->Keys(data, "Return");
    ASSERT_TRUE(z->Gone("Deflection Data")) << "the readings were not taken";

    // Analysis > Run RENDAL: saved under a name of its own, then the
    // stiff-layer wizard with a stiff layer.
    z->Menu({"&Analysis", "&Run RENDAL"});
    const std::string reminder = z->Window("Reminder");
    ASSERT_FALSE(reminder.empty()) << "no save reminder";
    z->Keys(reminder, "Return");
    zk_journey::AnswerFileDialog(*z, "Save As", bkd, false);
    const std::string stiff = z->Window("Stiff Layer");
    ASSERT_FALSE(stiff.empty()) << "no stiff-layer wizard";
    z->ShotWhen(stiff, [](const Pixels&) { return true; });
    // "Incorporate Stiff Layer?": the focus is on the chosen "No"; the
    // arrow key chooses "Yes", and Next shows.
    z->Keys(stiff, "Left");
    z->Keep("mistakes-5-stiff-yes");
    Turn(stiff, "alt+n");
    // The depth (its field has the focus) above the subgrade, and a
    // Poisson's ratio of 0.7; Finish refuses the ratio, then the depth.
    z->Type(stiff, "2\t\t0.7");
    z->Keys(stiff, "Return");
    Refused("Stiff layer Poisson's ratio must be greater than -1 and less than 0.5.", "mistakes-6-poisson");
    Correct(stiff, "0.45");
    z->Keys(stiff, "Return");
    Refused("Stiff layer depth must be greater than", "mistakes-7-depth");
    Correct(stiff, "300");
    z->Keep("mistakes-7-depth-corrected");
    z->Keys(stiff, "Return");
    ASSERT_TRUE(z->Gone("Stiff Layer")) << "the wizard did not finish";

    const std::string finished = AnyWindow("^Finished$", 120000);
    ASSERT_FALSE(finished.empty()) << "the backcalculation did not finish";
    z->Keep("mistakes-8-finished");
    zk::test::Keys(finished, "Return");
    const std::string rendal = AnyWindow(" - Rendal$", 10000);
    ASSERT_FALSE(rendal.empty()) << "no backcalculation window";
    EXPECT_TRUE(z->CloseEngine(rendal, "rendal")) << "the backcalculation program did not end";
    EXPECT_TRUE(zk::test::SavedWithResults(bkd)) << "the run was not recorded";

    // The saved document holds exactly the corrected values.
    CRendalDocData saved;
    zk::Archive ar = zk::Archive::ForLoadingFile(bkd);
    saved.Serialize(ar);
    const CStationData& s = saved.m_stationData;
    EXPECT_EQ(s.m_weight[0], 0.5f);
    for (int j = 1; j < 7; ++j) EXPECT_EQ(s.m_weight[j], 1.0f) << j;
    ASSERT_EQ(s.GetStationCount(), 4);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 7; ++j) EXPECT_FLOAT_EQ(s.GetDeflection(i, j), kDeflections[i][j]) << i << " " << j;
        EXPECT_EQ(s.m_loads[i], std::stof(kLoads[i])) << i;
        EXPECT_EQ(s.m_temperatures[i], std::stof(kTemperatures[i])) << i;
    }
    EXPECT_NE(saved.m_flags & kFlagStiffLayer, 0u);
    EXPECT_EQ(saved.m_stiffPoisson, 0.45f);
    EXPECT_EQ(saved.m_stiffDepth, 300.0f);

    // The run input written from it agrees: the weights, the stiff layer and
    // the first location's record.
    BkInputRequest request;
    request.basinCode = kBasinIndividual;
    request.first = saved.m_segmentFirst;
    request.last = saved.m_segmentLast;
    std::ostringstream out;
    ASSERT_TRUE(WriteBkInput(out, saved, request));
    const std::vector<std::string> in = Lines(out.str());
    const int layers = saved.m_material.m_layerCount;
    const std::size_t weights = 60 + layers, poisson = 75 + layers;
    ASSERT_GT(in.size(), poisson + 8);
    EXPECT_EQ(in[weights], "0.5");
    EXPECT_EQ(in[weights + 1], "1");
    EXPECT_EQ(in[poisson], "0.45");
    EXPECT_EQ(in[poisson + 1], "y");
    EXPECT_EQ(in[poisson + 3], "300");
    // Basin code 2, then every location: the first record.
    EXPECT_EQ(in[poisson + 4], "2");
    EXPECT_EQ(in[poisson + 7], "4");
    EXPECT_EQ(in[poisson + 8].rfind("0 9050 72 0.375 14.2 10.8 9.1 7 5.4 3.6 2.1", 0), 0u) << in[poisson + 8];
    EXPECT_TRUE(z->Complaints().empty()) << z->Stderr();
}

}  // namespace
