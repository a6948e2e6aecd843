// The unit switch and the toggles of the two design views.
#include "app/design/commands/design_commands.h"
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"

#include <gtest/gtest.h>

using namespace zk::design;

namespace {

TEST(DesignCommands, UnitsSwitchOnlyFromTheOtherUnits) {
    CDorivizDocData doc;
    doc.SetDefaults();
    EXPECT_FALSE(SwitchUnits(doc, 0));  // already English
    EXPECT_FLOAT_EQ(doc.m_material.m_thickness[0], 0.5f);
    EXPECT_TRUE(SwitchUnits(doc, 1));
    EXPECT_TRUE(doc.m_flags & kFlagSI);
    EXPECT_NEAR(doc.m_material.m_thickness[0], 12.7, 1e-5);
    EXPECT_NEAR(doc.m_rigidModulus, 2.0e6 * 6.894757, 1.0);
    EXPECT_FALSE(SwitchUnits(doc, 1));  // not twice
    EXPECT_NEAR(doc.m_material.m_thickness[0], 12.7, 1e-5);
    EXPECT_TRUE(SwitchUnits(doc, 0));
    EXPECT_FALSE(doc.m_flags & kFlagSI);
    EXPECT_NEAR(doc.m_material.m_thickness[0], 0.5, 1e-6);

    CAashtoDocData a;
    a.SetDefaults();
    a.m_flags = CAashtoDocData::kFlagEsalPage;
    EXPECT_TRUE(SwitchUnits(a, 1));
    EXPECT_EQ(a.m_flags, kFlagSI | CAashtoDocData::kFlagEsalPage);
    EXPECT_NEAR(a.m_roundingUnit, 25.4, 1e-5);
    ToggleFlag(a, CAashtoDocData::kFlagEsalPage);
    ToggleFlag(a, CAashtoDocData::kFlagRoadbedPage);
    EXPECT_EQ(a.m_flags, kFlagSI | CAashtoDocData::kFlagRoadbedPage);
}

}  // namespace
