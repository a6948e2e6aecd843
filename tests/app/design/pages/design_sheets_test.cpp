// The data sheets of the two design views without windows: which pages
// they hold and when they run as a wizard, what the pages are given, and
// what comes back on OK (a changed layer count resets the AASHTO record,
// then the effective roadbed modulus and the ESAL are carried over when
// the pages computed them).
#include "app/design/pages/design_sheets.h"
#include "tests/app/core/pages/fake_controls.h"
#include "tests/support/message_recorder.h"

#include <gtest/gtest.h>

using namespace zk::design;

namespace {

CAashtoDocData NewAashto() {
    CAashtoDocData d;
    d.SetDefaults();
    return d;
}

TEST(AashtoDataSheet, PagesAndWizardFollowTheFlags) {
    struct Case {
        std::uint32_t flags;
        bool season, esal, wizard;
    } cases[] = {
        {0, false, false, false},  // the Job Title page alone has no Finish: tabs
        {CAashtoDocData::kFlagRoadbedPage, true, false, true},
        {CAashtoDocData::kFlagEsalPage, false, true, true},
        {CAashtoDocData::kFlagRoadbedPage | CAashtoDocData::kFlagEsalPage, true, true, true},
        {kFlagAccepted | CAashtoDocData::kFlagEsalPage, false, true, false},
        {kFlagAccepted, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        CAashtoDocData doc = NewAashto();
        doc.m_flags = c.flags;
        AashtoDataSheet sheet(doc);
        EXPECT_EQ(sheet.WithSeason(), c.season);
        EXPECT_EQ(sheet.WithEsal(), c.esal);
        EXPECT_EQ(sheet.Wizard(), c.wizard);
        EXPECT_EQ(sheet.m_title.GetMode(), CTitlePage::kLayerCount);
        EXPECT_EQ(sheet.m_title.m_layers, 4);
        EXPECT_EQ(sheet.m_title.m_maxLayers, 6);
    }
}

TEST(AashtoDataSheet, AChangedLayerCountResetsTheRecordKeepingItKeepsTheRows) {
    for (int layers : {3, 4}) {
        SCOPED_TRACE(layers);
        CAashtoDocData doc = NewAashto();
        doc.m_data.m_thickness[3] = 7.0f;  // the user's own base
        doc.m_data.m_esal = 1.5e6f;
        AashtoDataSheet sheet(doc);
        sheet.m_title.m_route = "US 59";
        sheet.m_title.m_layers = layers;
        sheet.Store(doc);
        EXPECT_EQ(doc.m_route, "US 59");
        EXPECT_EQ(doc.m_data.m_layerCount, layers);
        EXPECT_TRUE(doc.m_flags & kFlagAccepted);
        if (layers == 4) {
            EXPECT_FLOAT_EQ(doc.m_data.m_thickness[3], 7.0f);
            EXPECT_FLOAT_EQ(doc.m_data.m_esal, 1.5e6f);
        } else {
            // Three layers have no default rows: every row is reset.
            for (int row = 0; row < CGenericMaterialData::kMaxLayers; ++row) {
                EXPECT_EQ(doc.m_data.m_thickness[row], 0.0f) << row;
                EXPECT_EQ(doc.m_data.m_modulus[row], 0.0f) << row;
            }
            EXPECT_EQ(doc.m_data.m_esal, 0.0f);
            EXPECT_FLOAT_EQ(doc.m_data.m_pi, 4.5f);
        }
    }
}

TEST(AashtoDataSheet, ResetInSIGivesTheDefaultsInSI) {
    CAashtoDocData doc = NewAashto();
    doc.m_data.m_layerCount = 3;
    doc.m_data.SetDefaults(0);
    doc.ConvertUnits(1);
    doc.m_flags = kFlagSI;
    AashtoDataSheet sheet(doc);
    sheet.m_title.m_layers = 4;
    sheet.Store(doc);
    EXPECT_NEAR(doc.m_data.m_thickness[3], 6.0 * 25.4, 1e-3);
    EXPECT_NEAR(doc.m_data.m_modulus[0], 390000 * 6.894757, 1.0);
}

TEST(AashtoDataSheet, TheEffectiveModulusAndTheEsalComeOverWhenComputed) {
    struct Case {
        const char* what;
        int layers;       // on the Job Title page
        float effective;  // of the season page, 0 = none computed
        float esal;       // of the ESAL page, 0 = never shown
        int roadbedRow;   // -1: beyond the rows (6 layers)
        float roadbed;
        float designEsal;
    } cases[] = {
        {"both computed", 4, 6628.0f, 1919574.0f, 5, 6628.0f, 1919574.0f},
        {"neither", 4, 0.0f, 0.0f, 5, 5000.0f, 250000.0f},
        // The count changes first, so the modulus lands in the new roadbed
        // row, and the ESAL replaces the reset one.
        {"into a changed count", 5, 7000.0f, 1.0e6f, 6, 7000.0f, 1.0e6f},
        {"six layers", 6, 8000.0f, 0.0f, -1, 8000.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAashtoDocData doc = NewAashto();
        doc.m_flags = CAashtoDocData::kFlagRoadbedPage | CAashtoDocData::kFlagEsalPage;
        doc.m_data.m_esal = 250000.0f;
        AashtoDataSheet sheet(doc);
        sheet.m_title.m_layers = c.layers;
        sheet.m_season.m_modulus[3] = 9000.0f;
        sheet.m_season.m_effectiveModulus = c.effective;
        sheet.m_esal.m_adt = 8000.0f;
        sheet.m_esal.m_esal = c.esal;
        sheet.Store(doc);
        EXPECT_FLOAT_EQ(doc.RoadbedModulus(), c.roadbed);
        if (c.roadbedRow >= 0) {
            EXPECT_FLOAT_EQ(doc.m_data.m_modulus[c.roadbedRow], c.roadbed);
        }
        EXPECT_FLOAT_EQ(doc.m_data.m_esal, c.designEsal);
        EXPECT_FLOAT_EQ(doc.m_seasonalModulus[3], 9000.0f);
        EXPECT_FLOAT_EQ(doc.m_adt, 8000.0f);
    }
}

TEST(AashtoDataSheet, PagesNotInTheSheetGiveNothingBack) {
    CAashtoDocData doc = NewAashto();
    AashtoDataSheet sheet(doc);
    sheet.m_season.m_effectiveModulus = 7000.0f;
    sheet.m_season.m_modulus[0] = 123.0f;
    sheet.m_esal.m_esal = 5.0e5f;
    sheet.m_esal.m_adt = 1.0f;
    sheet.Store(doc);
    EXPECT_FLOAT_EQ(doc.RoadbedModulus(), 5000.0f);
    EXPECT_EQ(doc.m_seasonalModulus[0], 0.0f);
    EXPECT_EQ(doc.m_data.m_esal, 0.0f);
    EXPECT_FLOAT_EQ(doc.m_adt, 7000.0f);
}

CDorivizDocData NewDoriviz() {
    CDorivizDocData d;
    d.SetDefaults();
    return d;
}

TEST(DorivizDataSheet, PagesFollowTheFlagsAndAreGivenTheDocument) {
    CDorivizDocData doc = NewDoriviz();
    doc.m_flags = kDorivizFlagOverlay | kFlagSI;
    doc.m_material.m_designEsal = 3.0e6f;
    doc.m_material.m_viscosity = 150.0f;
    {
        DorivizDataSheet sheet(doc);
        EXPECT_TRUE(sheet.Wizard());
        EXPECT_FALSE(sheet.WithBoundary());
        EXPECT_EQ(sheet.m_title.GetMode(), CTitlePage::kDesignType);
        EXPECT_EQ(sheet.m_title.m_designType, 1);
        EXPECT_TRUE(sheet.m_material.OverlayDesign());
        EXPECT_EQ(sheet.m_performance.GetMode(), CPerformancePage::kOverlayDesign);
        EXPECT_FLOAT_EQ(sheet.m_performance.m_designEsal, 3.0e6f);
        EXPECT_EQ(sheet.m_performance.m_si, 1);
        EXPECT_EQ(sheet.m_material.m_docFlags, static_cast<int>(doc.m_flags));
    }
    doc.m_flags = kFlagAccepted | kDorivizFlagBoundaryPage;
    DorivizDataSheet sheet(doc);
    EXPECT_FALSE(sheet.Wizard());
    EXPECT_TRUE(sheet.WithBoundary());
    EXPECT_TRUE(sheet.m_boundary.LateralHidden());
    EXPECT_EQ(sheet.m_title.m_designType, 0);
    EXPECT_FALSE(sheet.m_material.OverlayDesign());
    // The choice on the Job Title page shows on the material page.
    sheet.m_title.m_designType = 1;
    EXPECT_TRUE(sheet.m_material.OverlayDesign());
}

TEST(DorivizDataSheet, OkTakesTheDesignChoiceTheRecordAndTheBoundaryBack) {
    for (bool boundary : {false, true}) {
        SCOPED_TRACE(boundary);
        CDorivizDocData doc = NewDoriviz();
        doc.m_flags = boundary ? static_cast<std::uint32_t>(kDorivizFlagBoundaryPage) : 0u;
        DorivizDataSheet sheet(doc);
        sheet.m_title.m_trialNo = "T2";
        sheet.m_title.m_designType = 1;
        sheet.m_material.m_material.m_thickness[2] = 7.5f;
        sheet.m_material.m_viscosity = 200.0f;
        sheet.m_performance.m_designEsal = 2.5e6f;
        sheet.m_performance.m_airTemperature = 60.0f;
        sheet.m_performance.m_tirePressure = 100.0f;
        sheet.m_performance.m_wheelLoad = 10000.0f;
        sheet.m_performance.m_fatigueDamage = 50.0f;
        sheet.m_performance.m_rutDepth = 0.5f;
        sheet.m_boundary.m_bottomType = 1;
        sheet.m_boundary.m_rigidModulus = 3.0e6f;
        sheet.m_boundary.m_rigidPoisson = 0.2f;
        sheet.Store(doc);
        EXPECT_EQ(doc.m_trialNo, "T2");
        EXPECT_EQ(doc.m_flags & (kFlagAccepted | kDorivizFlagOverlay), kFlagAccepted | kDorivizFlagOverlay);
        const CDorivizMaterialData& m = doc.m_material;
        EXPECT_FLOAT_EQ(m.m_thickness[2], 7.5f);
        EXPECT_FLOAT_EQ(m.m_viscosity, 200.0f);
        EXPECT_FLOAT_EQ(m.m_designEsal, 2.5e6f);
        EXPECT_FLOAT_EQ(m.m_airTemperature, 60.0f);
        EXPECT_FLOAT_EQ(m.m_tirePressure, 100.0f);
        EXPECT_FLOAT_EQ(m.m_wheelLoad, 10000.0f);
        EXPECT_FLOAT_EQ(m.m_fatigueDamage, 50.0f);
        EXPECT_FLOAT_EQ(m.m_rutDepth, 0.5f);
        EXPECT_EQ(doc.m_bottomType, boundary ? 1 : 0);
        EXPECT_FLOAT_EQ(doc.m_rigidModulus, boundary ? 3.0e6f : 2.0e6f);

        // And a new pavement design chosen clears the overlay flag again.
        DorivizDataSheet again(doc);
        again.m_title.m_designType = 0;
        again.Store(doc);
        EXPECT_EQ(doc.m_flags & kDorivizFlagOverlay, 0u);
    }
}

TEST(DorivizDataSheet, OkWithoutVisitingTheMaterialPageKeepsTheViscosityAndCount) {
    CDorivizDocData doc = NewDoriviz();
    doc.m_flags = kFlagAccepted;
    doc.m_material.m_viscosity = 180.0f;
    DorivizDataSheet sheet(doc);
    sheet.Store(doc);
    EXPECT_FLOAT_EQ(doc.m_material.m_viscosity, 180.0f);
    EXPECT_EQ(doc.m_material.m_layerCount, 4);
}

// A rigid bottom needs the roadbed's thickness, which only the Material
// Properties page asks for: OK or Finish on any page is refused until it
// is given, naming the layer as the page does, and the sheet shows that
// page. Given, it goes into the document; a flexible bottom's roadbed
// keeps what the document held.
TEST(DorivizDataSheet, ARigidBottomIsNotClosedWithoutTheRoadbedThickness) {
    struct Case {
        const char* name;
        int bottomInFile;
        float roadbedInFile;
        int bottomChosen;
        bool missing;  // OK refused until a thickness is typed
    };
    const Case cases[] = {
        {"flexible stays flexible", 0, 0.0f, 0, false},
        {"flexible made rigid", 0, 0.0f, 1, true},
        // The 1 the page used to store under a half-space is no thickness given.
        {"flexible with a stored 1 made rigid", 0, 1.0f, 1, true},
        {"rigid with its roadbed thickness", 1, 120.0f, 1, false},
        {"rigid without one (an older file)", 1, 0.0f, 1, true},
        {"rigid made flexible", 1, 0.0f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::uint32_t page : {0u, static_cast<std::uint32_t>(kDorivizFlagBoundaryPage)}) {
            SCOPED_TRACE(page ? "with the Boundary page" : "without it");
            // The bottom chosen on a page that is not in the sheet is the file's.
            const int chosen = page ? c.bottomChosen : c.bottomInFile;
            const bool missing = page ? c.missing : (c.bottomInFile == 1 && !(c.roadbedInFile > 0.0f));
            CDorivizDocData doc = NewDoriviz();
            doc.m_flags = kFlagAccepted | kDorivizFlagOverlay | page;
            doc.m_bottomType = c.bottomInFile;
            doc.m_material.m_thickness[4] = c.roadbedInFile;
            DorivizDataSheet sheet(doc);
            sheet.m_boundary.m_bottomType = chosen;
            zk::test::MessageRecorder messages;
            if (missing) {
                messages.Expect(
                    "With a rigid bottom, layer 4 (Roadbed) needs a thickness greater than 0.\n"
                    "Type it on the Material Properties page.",
                    "Input error");
                EXPECT_EQ(sheet.CheckBeforeClosing(), DorivizDataSheet::kMaterialPage);
                messages.Verify();
                // Typed on the page, the sheet may close with it.
                zk::pages::test::FakeControls fields;
                zk::pages::test::FakeSite site;
                sheet.m_material.Attach(&fields, &site);
                sheet.m_material.Activate();
                fields.Type(CDorivizMaterialPage::kThicknessIds[4], "100");
                EXPECT_TRUE(sheet.m_material.OnFieldLeft(CDorivizMaterialPage::kThicknessIds[4]));
                sheet.m_material.Detach();
            }
            EXPECT_EQ(sheet.CheckBeforeClosing(), -1);
            EXPECT_EQ(messages.Count(), missing ? 1u : 0u) << messages.Describe();
            sheet.Store(doc);
            EXPECT_EQ(doc.m_bottomType, chosen);
            EXPECT_FLOAT_EQ(doc.m_material.m_thickness[4], missing ? 100.0f : c.roadbedInFile);
        }
    }
}

}  // namespace
