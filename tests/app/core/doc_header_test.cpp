// The common header every document file opens with, and the document kinds'
// files that are still the header and the generic layer stack.
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/documents/rendal_doc_data.h"
#include "app/core/logic/doc_types.h"
#include "platform/archive.h"
#include "tests/app/core/bytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using zk_core_test::Bytes;

namespace {

std::vector<std::uint8_t> Store(CZelkDocData& d) {
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    return ar.Buffer();
}

// The generic stack of a reset record: count 1, seven rows of nothing.
Bytes ResetStack() {
    Bytes b;
    b.I32(1);
    for (int i = 0; i < 7; ++i) b.Str("").F32(0).F32(0).F32(0);
    return b;
}

struct Kind {
    const char* name;
    std::function<std::unique_ptr<CZelkDocData>()> make;
    const char* versionKey;
};

const Kind kKinds[] = {
    {"Mechanistic Analysis", [] { return std::make_unique<CCorvexDocData>(); }, "Corvex_Version"},
    {"Backcalculation", [] { return std::make_unique<CRendalDocData>(); }, "Rendal_Version"},
    {"Mechanistic Design", [] { return std::make_unique<CDorivizDocData>(); }, "Doriviz_Version"},
};

class EachKind : public ::testing::TestWithParam<Kind> {};

TEST_P(EachKind, NewDocumentBytesAreTheHeaderThenTheStack) {
    auto d = GetParam().make();
    d->InitNew("Untitled3");
    d->SetDefaults();
    EXPECT_EQ(d->TypeName(), GetParam().name);
    EXPECT_EQ(d->VersionKey(), GetParam().versionKey);

    Bytes want;
    want.Str("")            // version: none named by the profile
        .I32(0)             // flags
        .Str("Untitled3");  // base name = the untitled name
    for (int i = 0; i < 7; ++i) want.Str("");
    const auto bytes = Store(*d);
    ASSERT_GE(bytes.size(), want.Get().size());
    EXPECT_TRUE(std::equal(want.Get().begin(), want.Get().end(), bytes.begin()));
    // The analysis, design and backcalculation files go on with their own
    // data; their bytes are pinned in their own tests (med_file_test,
    // mdd_file_test, bkd_file_test).
    if (dynamic_cast<CCorvexDocData*>(d.get()) || dynamic_cast<CDorivizDocData*>(d.get()) ||
        dynamic_cast<CRendalDocData*>(d.get()))
        return;
    want.Append(ResetStack());
    EXPECT_EQ(bytes, want.Get());
}

TEST_P(EachKind, RoundTripKeepsEveryHeaderFieldAndTheStack) {
    auto d = GetParam().make();
    d->m_version = "2.1";
    d->m_flags = 0x1D;
    d->m_baseName = "Straße 7";
    d->m_controlSection = "CS-12";
    d->m_region = "Région Nord";
    d->m_jobNo = "J°42";
    d->m_lane = "L1";
    d->m_route = "I-80 – E";
    d->m_trialNo = "3";
    d->m_description = "First line\r\nSecond line € 5\r\n" + std::string(300, 'x');
    auto* m = [&]() -> CGenericMaterialData* {
        if (auto* c = dynamic_cast<CCorvexDocData*>(d.get())) return &c->m_material;
        if (auto* r = dynamic_cast<CRendalDocData*>(d.get())) return &r->m_material;
        return &dynamic_cast<CDorivizDocData*>(d.get())->m_material;
    }();
    m->m_layerCount = 3;
    m->m_name[0] = "AC";
    m->m_thickness[0] = 4.5f;
    m->m_modulus[2] = 12000.0f;
    m->m_poisson[6] = 0.45f;  // beyond the count, kept all the same

    const auto bytes = Store(*d);
    // The text is Windows-1252 on disk: "Straße 7" is 8 bytes, ß = 0xDF.
    Bytes head;
    head.Str("2.1")
        .I32(0x1D)
        .Str(
            "Stra\xDF"
            "e 7")
        .Str("CS-12")
        .Str("R\xE9gion Nord")
        .Str(
            "J\xB0"
            "42")
        .Str("L1")
        .Str("I-80 \x96 E")
        .Str("3")
        .Str("First line\r\nSecond line \x80 5\r\n" + std::string(300, 'x'));
    ASSERT_GE(bytes.size(), head.Get().size());
    EXPECT_TRUE(std::equal(head.Get().begin(), head.Get().end(), bytes.begin()));

    auto back = GetParam().make();
    back->m_version = "2.1";
    auto ar = zk::Archive::ForLoading(bytes);
    back->Serialize(ar);
    EXPECT_EQ(ar.Remaining(), 0u);
    EXPECT_EQ(back->m_flags, 0x1Du);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(back->JobTitle(i), d->JobTitle(i)) << i;
    EXPECT_EQ(back->m_baseName, "Straße 7");
    EXPECT_EQ(Store(*back), bytes);  // the stack came back as well
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachKind, ::testing::ValuesIn(kKinds), [](const auto& info) {
    std::string n = info.param.name;
    for (auto& c : n)
        if (c == ' ') c = '_';
    return n;
});

// The version check: the stored text against the profile's expected text.
struct VersionCase {
    const char* stored;
    const char* expected;
    bool accepted;
};

TEST(HeaderVersion, StoredAgainstExpected) {
    const VersionCase cases[] = {
        {"A", "A", true},   // same text
        {"A", "B", false},  // another text
        {"A", "", true},    // the profile names none: every file is accepted
        {"", "A", false},   // a file of no version under a named one
        {"A", "a", false},  // exact, case-sensitive
    };
    for (const auto& c : cases) {
        Bytes file;
        file.Str(c.stored).I32(6).Str("base");
        for (int i = 0; i < 7; ++i) file.Str("t" + std::to_string(i));

        CZelkDocData d;
        d.m_flags = 99;
        d.m_region = "kept";
        d.m_version = c.expected;
        auto ar = zk::Archive::ForLoading(file.Get());
        if (c.accepted) {
            d.Serialize(ar);
            EXPECT_EQ(d.m_flags, 6u) << c.stored << "/" << c.expected;
            EXPECT_EQ(d.m_region, "t1");
            EXPECT_EQ(d.m_version, c.expected);  // never taken from the file
        } else {
            try {
                d.Serialize(ar);
                ADD_FAILURE() << "accepted " << c.stored << " under " << c.expected;
            } catch (const IncompatibleFileError& e) {
                EXPECT_STREQ(e.what(), "Incompatible data file.\n");
            }
            // Nothing beyond the version was read or changed.
            EXPECT_EQ(ar.Position(), 1 + std::string(c.stored).size());
            EXPECT_EQ(d.m_flags, 99u);
            EXPECT_EQ(d.m_region, "kept");
        }
    }
}

TEST(HeaderLoad, ShortOrDamagedFileIsRefusedAndChangesNothing) {
    Bytes full;
    full.Str("").I32(2).Str("base");
    for (int i = 0; i < 7; ++i) full.Str("job" + std::to_string(i));
    const auto& all = full.Get();
    // Every cut short of the whole header fails cleanly.
    for (std::size_t n = 0; n < all.size(); ++n) {
        CZelkDocData d;
        d.m_jobNo = "old";
        d.m_flags = 5;
        auto ar = zk::Archive::ForLoading(std::vector<std::uint8_t>(all.begin(), all.begin() + n));
        EXPECT_THROW(d.Serialize(ar), zk::ArchiveError) << n;
        EXPECT_EQ(d.m_jobNo, "old") << n;
        EXPECT_EQ(d.m_flags, 5u) << n;
    }
    // A string whose length runs past the end.
    Bytes bad;
    bad.Str("").I32(0);
    std::vector<std::uint8_t> b = bad.Get();
    b.push_back(200);
    b.push_back('x');
    CZelkDocData d;
    auto ar = zk::Archive::ForLoading(b);
    EXPECT_THROW(d.Serialize(ar), zk::ArchiveError);
}

TEST(HeaderLoad, DamagedStackAfterAGoodHeaderIsRefused) {
    Bytes file;
    file.Str("").I32(0).Str("b");
    for (int i = 0; i < 7; ++i) file.Str("");
    file.I32(9);  // layer count beyond the seven rows
    CRendalDocData d;
    auto ar = zk::Archive::ForLoading(file.Get());
    EXPECT_THROW(d.Serialize(ar), zk::ArchiveError);
}

TEST(HeaderDefaults, SetDefaultsClearsAllButTheBaseName) {
    CZelkDocData d;
    d.m_version = "v";
    d.m_flags = 7;
    d.m_baseName = "keep";
    for (int i = 0; i < 7; ++i) d.JobTitle(i) = "x";
    d.SetDefaults();
    EXPECT_EQ(d.m_version, "");
    EXPECT_EQ(d.m_flags, 0u);
    EXPECT_EQ(d.m_baseName, "keep");
    for (int i = 0; i < 7; ++i) EXPECT_EQ(d.JobTitle(i), "") << i;
}

TEST(DocTypes, RegistrationOrderAndDocumentStrings) {
    const char* names[] = {"AASHTO Design", "Mechanistic Analysis", "Backcalculation", "Mechanistic Design"};
    const char* exts[] = {".asd", ".med", ".bkd", ".mdd"};
    const int resources[] = {145, 129, 144, 146};
    for (int i = 0; i < 4; ++i) {
        const auto& t = zk::doctypes::kDocTypes[i];
        EXPECT_EQ(t.resourceId, resources[i]);
        EXPECT_EQ(zk::doctypes::DocStringField(t.docString, 0), "");
        EXPECT_EQ(zk::doctypes::DocStringField(t.docString, 1), "Untitled");
        EXPECT_EQ(zk::doctypes::DocStringField(t.docString, 2), names[i]);
        EXPECT_EQ(zk::doctypes::DocStringField(t.docString, 3), std::string(names[i]) + " Files (*" + exts[i] + ")");
        EXPECT_EQ(zk::doctypes::DocStringField(t.docString, 4), exts[i]);
        EXPECT_EQ(zk::doctypes::DocStringField(t.docString, 6), std::string(names[i]) + " Document");
        EXPECT_EQ(zk::doctypes::DocStringField(t.docString, 7), "");
        EXPECT_STREQ(t.typeName, names[i]);
    }
}

TEST(DocTypes, OpenShowsEveryKindsFilesFirstThenEachKindThenAllFiles) {
    EXPECT_EQ(zk::doctypes::OpenFilter(),
              "Zelkor Documents (*.asd;*.med;*.bkd;*.mdd)|*.asd;*.med;*.bkd;*.mdd"
              "|AASHTO Design Files (*.asd)|*.asd"
              "|Mechanistic Analysis Files (*.med)|*.med"
              "|Backcalculation Files (*.bkd)|*.bkd"
              "|Mechanistic Design Files (*.mdd)|*.mdd"
              "|All files (*.*)|*.*");
}

}  // namespace

namespace {

// How large a document file of each kind can be: far below a gigabyte, so
// such a file is refused unread, yet above a document whose header texts
// are all at their longest (what the dialogs could ever put there).
TEST(DocumentSize, TheLimitOfEachKindHoldsItsLongestTextsAndNoGigabyte) {
    const std::function<std::unique_ptr<CZelkDocData>()> kinds[] = {
        [] { return std::make_unique<CCorvexDocData>(); },
        [] { return std::make_unique<CRendalDocData>(); },
        [] { return std::make_unique<CDorivizDocData>(); },
        [] { return std::make_unique<CAashtoDocData>(); },
    };
    for (const auto& make : kinds) {
        auto blank = make();
        const std::size_t limit = MaxDocumentFileBytes(*blank);
        EXPECT_LT(limit, std::size_t{64} << 20) << blank->TypeName();
        auto full = make();
        const std::string longest(zk::kMaxDocumentText, 'x');
        full->m_version = longest;
        full->m_baseName = longest;
        for (int i = 0; i < CZelkDocData::kJobTitleCount; ++i) full->JobTitle(i) = longest;
        const std::vector<std::uint8_t> bytes = Store(*full);
        EXPECT_LT(bytes.size() + 2 * zk::kMaxDocumentText, limit) << blank->TypeName();
    }
}

}  // namespace
