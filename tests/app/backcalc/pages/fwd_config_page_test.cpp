// The "FWD Config." page without windows: the type list and its selection,
// the sensor count check, the hand-over to the Sensor Info. working copy,
// and "New Type...".
#include "app/backcalc/pages/fwd_config_page.h"
#include "app/core/model/sensor_data.h"
#include "tests/app/backcalc/imports/fwd_test_env.h"
#include "tests/app/core/pages/fake_controls.h"

#include <gtest/gtest.h>

namespace {

using zk::pages::test::FakeControls;
using zk::pages::test::FakeSite;
using zk_fwd_test::FwdScratch;

// Pages are built inside the tests, since each test sets the page's fields before showing it. The
// controls and the site belong to the fixture and so outlive those pages.
class FwdConfigPage : public FwdScratch {
protected:
    // Set the type, flags, sensor working copy and read-only state before this call; Activate
    // turns them into what the controls show.
    void Show(CFWDConfgPg& page) {
        page.Attach(&controls, &site);
        page.Activate();
    }
    FakeControls controls;
    FakeSite site;
};

TEST(FwdConfigPageList, SelectionIsTheFirstEntryBeginningWithTheTextInAnyCase) {
    const std::vector<std::string> list = {"Torv FWD", "User Created ASCII", "Torv FWD 2", "torque"};
    // Entries 0 and 2 both begin with this text, and the lower position wins.
    EXPECT_EQ(CFWDConfgPg::FindTypePrefix(list, "Torv FWD"), 0);
    EXPECT_EQ(CFWDConfgPg::FindTypePrefix(list, "user"), 1);
    // "Torv FWD" differs in its fourth letter, so the search runs on to "torque".
    EXPECT_EQ(CFWDConfgPg::FindTypePrefix(list, "TORQ"), 3);
    // Entry 0 is shorter than the text and does not match: the entry must begin with the text, not
    // the other way round.
    EXPECT_EQ(CFWDConfgPg::FindTypePrefix(list, "Torv FWD 2"), 2);
    // Every entry begins with the empty text, so a page without a type selects the first one.
    EXPECT_EQ(CFWDConfgPg::FindTypePrefix(list, ""), 0);
    EXPECT_EQ(CFWDConfgPg::FindTypePrefix(list, "Other"), -1);
    EXPECT_EQ(CFWDConfgPg::SensorCountMessage(), "The number of sensors must be between 5 and 10.");
}

TEST_F(FwdConfigPage, FirstShowingFillsTheListAndTakesTheWorkingCopy) {
    // Registered before the page is shown, and listed after the two types already there.
    AddType("Vendor FWD", "VENDOR.DLL");
    CSensorData sensors;
    sensors.SetSensorCount(9);
    sensors.m_plateRadius = 150.0f;
    CFWDConfgPg page(env);
    // Neither the full name nor its spelling: the prefix search finds position 2, and the control
    // then shows the entry's full name.
    page.m_fwdType = "vendor";
    page.m_flags = 4;  // SI
    page.m_sensorPage = &sensors;
    page.SetReadOnly();
    Show(page);
    EXPECT_EQ(page.TypeList(), (std::vector<std::string>{"Torv FWD", "User Created ASCII", "Vendor FWD"}));
    EXPECT_EQ(page.TypeSelection(), 2);
    EXPECT_EQ(controls.GetText(CFWDConfgPg::IDC_TYPE), "Vendor FWD");
    EXPECT_EQ(controls.GetText(CFWDConfgPg::IDC_SENSOR_COUNT), "9");
    EXPECT_EQ(controls.GetText(CFWDConfgPg::IDC_PLATE_RADIUS), "150");
    EXPECT_EQ(controls.GetText(CFWDConfgPg::IDC_RADIUS_UNIT), "mm");
    EXPECT_FALSE(controls[CFWDConfgPg::IDC_SENSOR_COUNT].enabled);
    ASSERT_FALSE(site.buttons.empty());
    // The latest call to the site counts: Back and Next together.
    EXPECT_EQ(site.buttons.back(), zk::pages::kWizBack | zk::pages::kWizNext);
    // 0x80A504FB is 0x80000000 + 165 x 65536 + 1275.
    EXPECT_EQ(page.HelpIdOf(CFWDConfgPg::IDC_NEW_TYPE), 0x80A504FBu);
}

TEST_F(FwdConfigPage, WithoutASensorPageSevenSensorsAnd591) {
    // Neither m_sensorPage nor m_flags is set, so the count, the radius and the unit are the
    // page's defaults.
    CFWDConfgPg page(env);
    page.m_fwdType = "Torv FWD";
    Show(page);
    EXPECT_EQ(controls.GetText(CFWDConfgPg::IDC_SENSOR_COUNT), "7");
    EXPECT_EQ(controls.GetText(CFWDConfgPg::IDC_PLATE_RADIUS), "5.91");
    EXPECT_EQ(controls.GetText(CFWDConfgPg::IDC_RADIUS_UNIT), "inches");
    EXPECT_TRUE(controls[CFWDConfgPg::IDC_SENSOR_COUNT].enabled);
}

TEST_F(FwdConfigPage, SensorCountOutsideFiveToTenIsRefusedAndTheOldOneComesBack) {
    CSensorData sensors;
    sensors.SetSensorCount(7);
    sensors.m_plateRadius = 5.91f;
    CFWDConfgPg page(env);
    page.m_fwdType = "Torv FWD";
    page.m_sensorPage = &sensors;
    Show(page);
    // Takes the values just outside both ends, then zero and a negative number. A refusal puts "7"
    // back, so each round starts from the same valid count.
    for (const char* typed : {"4", "11", "0", "-7"}) {
        controls.Type(CFWDConfgPg::IDC_SENSOR_COUNT, typed);
        zk::MessageRecorder messages;
        messages.Expect("The number of sensors must be between 5 and 10.", "Input error");
        EXPECT_FALSE(page.OnFieldLeft(CFWDConfgPg::IDC_SENSOR_COUNT)) << typed;
        messages.Verify();
        EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
        EXPECT_EQ(controls.GetText(CFWDConfgPg::IDC_SENSOR_COUNT), "7") << typed;
    }
    // Both ends of the range belong to it.
    for (const char* typed : {"5", "10"}) {
        controls.Type(CFWDConfgPg::IDC_SENSOR_COUNT, typed);
        zk::MessageRecorder messages;
        EXPECT_TRUE(page.OnFieldLeft(CFWDConfgPg::IDC_SENSOR_COUNT)) << typed;
    }
    // Leaving the page hands count and radius to the working copy ...
    controls.Type(CFWDConfgPg::IDC_SENSOR_COUNT, "8");
    controls.Type(CFWDConfgPg::IDC_PLATE_RADIUS, "6");
    // The type is read from the control on leaving, so setting its text stands for choosing an
    // item.
    controls.SetText(CFWDConfgPg::IDC_TYPE, "User Created ASCII");
    EXPECT_TRUE(page.OnKillActive());
    EXPECT_EQ(sensors.GetSensorCount(), 8);
    EXPECT_EQ(sensors.m_plateRadius, 6.0f);
    EXPECT_EQ(page.m_fwdType, "User Created ASCII");
    // ... but never a count out of range, even unchecked by a focus change.
    controls.Type(CFWDConfgPg::IDC_SENSOR_COUNT, "12");
    zk::MessageRecorder messages;
    messages.Expect("The number of sensors must be between 5 and 10.", "Input error");
    EXPECT_FALSE(page.OnKillActive());
    // The 8 handed over by the earlier leaving is still there: the check comes before the
    // hand-over.
    EXPECT_EQ(sensors.GetSensorCount(), 8);
}

// A plate radius not above 0, under an inch, or beyond the 200 in (5080 mm) the layered
// analyses take, is refused naming the field, and the previous radius
// comes back; leaving the page never hands such a radius on.
TEST_F(FwdConfigPage, PlateRadiusNotAboveZeroOrBeyondTheLimitIsRefused) {
    // The limits follow the unit: 1 inch is 25.4 mm, so 25 mm is too small, and 200 inches are
    // 5080 mm. Both 1 and 200 are themselves taken. Zero and -5.91 are also below 1 inch but get
    // the "greater than 0" message, so that check comes first.
    const struct {
        std::uint32_t flags;
        const char* typed;
        const char* message;  // empty: taken
    } cases[] = {
        {0, "-5.91", "Load plate radius must be greater than 0."},
        {0, "0", "Load plate radius must be greater than 0."},
        {0, "1e11", "Load plate radius must not be greater than 200 inches."},
        {0, "200.01", "Load plate radius must not be greater than 200 inches."},
        {0, "200", ""},
        {0, "11.81", ""},
        // A plate of next to nothing: no location of the run converges.
        {0, "1e-30", "Load plate radius must be at least 1 inch."},
        {0, "0.99", "Load plate radius must be at least 1 inch."},
        {0, "1", ""},
        {4, "25", "Load plate radius must be at least 25.4 mm."},
        {4, "1e11", "Load plate radius must not be greater than 5080 mm."},
        {4, "5080.5", "Load plate radius must not be greater than 5080 mm."},
        {4, "300", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CSensorData sensors;
        sensors.SetSensorCount(7);
        // Starts from a valid radius in the unit of the case, so that a refusal has something to
        // restore; the text in "before" is how the field shows it.
        sensors.m_plateRadius = c.flags ? 150.0f : 5.91f;
        const std::string before = c.flags ? "150" : "5.91";
        CFWDConfgPg page(env);
        page.m_fwdType = "Torv FWD";
        page.m_flags = c.flags;
        page.m_sensorPage = &sensors;
        Show(page);
        controls.Type(CFWDConfgPg::IDC_PLATE_RADIUS, c.typed);
        zk::MessageRecorder messages;
        if (*c.message) messages.Expect(c.message, "Input error");
        // The field is accepted exactly when the case has no message.
        EXPECT_EQ(page.OnFieldLeft(CFWDConfgPg::IDC_PLATE_RADIUS), *c.message == '\0');
        messages.Verify();
        if (*c.message) {
            EXPECT_EQ(messages.Last().icon, zk::MsgIcon::Error);
            EXPECT_EQ(controls.GetText(CFWDConfgPg::IDC_PLATE_RADIUS), before);
            // Typed again and the page left at once: refused the same way.
            controls.Type(CFWDConfgPg::IDC_PLATE_RADIUS, c.typed);
            zk::MessageRecorder again;
            again.Expect(c.message, "Input error");
            // OnFieldLeft is not called this time, so OnKillActive must make the check itself.
            EXPECT_FALSE(page.OnKillActive());
            again.Verify();
            EXPECT_EQ(sensors.m_plateRadius, c.flags ? 150.0f : 5.91f);
        } else {
            EXPECT_TRUE(page.OnKillActive());
            // Compared as float, since a value such as 11.81 has no exact binary form.
            EXPECT_EQ(sensors.m_plateRadius, std::stof(c.typed));
        }
    }
}

TEST_F(FwdConfigPage, NewTypeRegistersAndRefillsKeepingTheSelection) {
    const std::string bytes = "plug-in";
    scratch.MakeDir("vendor");
    scratch.Write("vendor/vendor.so", bytes);
    // The three lines give the type's name, its library and a file pattern. The library is named
    // VENDOR.DLL while the file beside it is vendor.so, and the type is registered all the same.
    const std::string dfn = scratch.Write("vendor/vendor.dfn", "Vendor FWD\nVENDOR.DLL\n*.vnd\n");
    CFWDConfgPg page(env);
    page.m_fwdType = "User Created ASCII";
    Show(page);
    EXPECT_EQ(page.TypeList().size(), 2u);
    zk::MessageRecorder messages;
    EXPECT_TRUE(page.OnNewType(dfn));
    EXPECT_EQ(page.TypeList().size(), 3u);
    EXPECT_EQ(page.TypeList()[2], "Vendor FWD");
    // The new type is added at the end, at position 2, and the refill selects the page's own type
    // again, not the one just added.
    EXPECT_EQ(page.TypeSelection(), 1);
    EXPECT_EQ(controls.GetText(CFWDConfgPg::IDC_TYPE), "User Created ASCII");
    // The same file again: refused, the list as it was.
    messages.Expect("The FWD type specified in the definition file already exists.", "Run time error");
    // The name is already registered by the first call, so the second returns false; its message
    // has the title "Run time error", not the "Input error" of the fields.
    EXPECT_FALSE(page.OnNewType(dfn));
    EXPECT_EQ(page.TypeList().size(), 3u);
}

}  // namespace
