// The document base's switches that every kind's commands use: the unit
// switch, the option toggles and the results flag.
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/logic/zelk_doc_data.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the conversions the switch asks for.
struct CountingDoc : CZelkDocData {
    void ConvertUnits(int toSI) override { calls.push_back(toSI); }
    std::vector<int> calls;
};

TEST(DocSwitches, UnitsConvertOnlyFromTheOtherUnitsAndFlipOnlyTheSIFlag) {
    CountingDoc doc;
    doc.m_flags = kFlagAccepted | kFlagResults;
    EXPECT_FALSE(SwitchUnits(doc, false));  // already English
    EXPECT_TRUE(SwitchUnits(doc, true));
    EXPECT_EQ(doc.m_flags, kFlagAccepted | kFlagResults | kFlagSI);
    EXPECT_FALSE(SwitchUnits(doc, true));  // not twice
    EXPECT_TRUE(SwitchUnits(doc, false));
    EXPECT_EQ(doc.m_flags, kFlagAccepted | kFlagResults);
    EXPECT_EQ(doc.calls, (std::vector<int>{1, 0}));
}

TEST(DocSwitches, EveryKindSwitchesToSIAndBack) {
    std::unique_ptr<CZelkDocData> docs[] = {std::make_unique<CRendalDocData>(), std::make_unique<CCorvexDocData>(),
                                            std::make_unique<CDorivizDocData>(), std::make_unique<CAashtoDocData>()};
    for (auto& doc : docs) {
        SCOPED_TRACE(doc->TypeName());
        doc->SetDefaults();
        const std::uint32_t flags = doc->m_flags & ~static_cast<std::uint32_t>(kFlagSI);
        doc->m_flags = flags;
        EXPECT_TRUE(SwitchUnits(*doc, true));
        EXPECT_EQ(doc->m_flags, flags | kFlagSI);
        EXPECT_TRUE(SwitchUnits(*doc, false));
        EXPECT_EQ(doc->m_flags, flags);
    }
}

TEST(DocSwitches, TogglesAndTheResultsFlagTouchTheirOwnBitAlone) {
    CZelkDocData doc;
    doc.m_flags = kFlagSI | 0x40;
    ToggleFlag(doc, 0x100);
    EXPECT_EQ(doc.m_flags, kFlagSI | 0x40 | 0x100);
    ToggleFlag(doc, 0x40);
    EXPECT_EQ(doc.m_flags, kFlagSI | 0x100);
    struct Case {
        bool on;
        std::uint32_t expected;
    };
    const Case cases[] = {{true, kFlagSI | 0x100 | kFlagResults},
                          {true, kFlagSI | 0x100 | kFlagResults},
                          {false, kFlagSI | 0x100},
                          {false, kFlagSI | 0x100}};
    for (const Case& c : cases) {
        SetFlag(doc, kFlagResults, c.on);
        EXPECT_EQ(doc.m_flags, c.expected) << c.on;
    }
}

}  // namespace
