// The open-file dialog every kind's File > Import shows for a source
// document, built from the kinds' registered document strings.
#include "app/core/imports/layer_imports.h"

#include <gtest/gtest.h>

namespace {

using zk::DocKind;
using zk::imports::ImportFileSpec;
using zk::imports::LayerImportFile;

// Checks what the import file dialog gets for a source kind, in two stages. LayerImportFile gives
// the title, filter, extension and initial name as the kind's strings hold them; DialogFilter and
// ProposedName then turn the filter and the name into what the dialog can use.
TEST(LayerImportFile, EachSourceKind) {
    const struct {
        DocKind source;
        const char* filter;
        const char* ext;
    } cases[] = {
        {DocKind::AashtoDesign, "AASHTO Design Files (*.asd)|*.asd|All files (*.*)|*.*||", "asd"},
        {DocKind::MechanisticAnalysis, "Mechanistic Analysis Files (*.med)|*.med|All files (*.*)|*.*||", "med"},
        {DocKind::Backcalculation, "Backcalculation Files (*.bkd)|*.bkd|All files (*.*)|*.*||", "bkd"},
        {DocKind::MechanisticDesign, "Mechanistic Design Files (*.mdd)|*.mdd|All files (*.*)|*.*||", "mdd"},
    };
    for (const auto& c : cases) {
        const ImportFileSpec spec = LayerImportFile(c.source);
        EXPECT_EQ(spec.title, "Open") << c.ext;
        EXPECT_EQ(spec.filter, c.filter);
        EXPECT_EQ(spec.defaultExt, c.ext);
        // Just the dot and the extension, with no stem; ProposedName later turns such a name into
        // an empty one.
        EXPECT_EQ(spec.initialName, std::string(".") + c.ext);
    }
}

// A kind without strings gives empty fields, the title included, so a caller can tell that there
// is nothing to show.
TEST(LayerImportFile, NoKindNoDialog) {
    const ImportFileSpec spec = LayerImportFile(DocKind::None);
    EXPECT_TRUE(spec.title.empty());
    EXPECT_TRUE(spec.filter.empty());
    EXPECT_TRUE(spec.defaultExt.empty());
    EXPECT_TRUE(spec.initialName.empty());
}

// What the windows' dialog is given: no "||" end, "All files" matching
// names without a dot, and no bare extension or pattern proposed as a name.
TEST(LayerImportFile, WhatTheDialogIsGiven) {
    const struct {
        const char* stored;
        const char* shown;
    } filters[] = {
        {"AASHTO Design Files (*.asd)|*.asd|All files (*.*)|*.*||",
         "AASHTO Design Files (*.asd)|*.asd|All files (*.*)|*"},
        {"Backcalculation Files (*.bkd)|*.bkd||", "Backcalculation Files (*.bkd)|*.bkd"},
        {"Mechanistic Design Files (*.mdd)|*.mdd", "Mechanistic Design Files (*.mdd)|*.mdd"},
        {"", ""},
    };
    // Only the pattern of "All files" becomes "*"; its label keeps "(*.*)". A filter without the
    // "||" end, or an empty one, passes through unchanged.
    for (const auto& f : filters) EXPECT_EQ(zk::imports::DialogFilter(f.stored), f.shown) << f.stored;

    // Reused for each name with the other fields left empty, so the outcome rests on initialName.
    ImportFileSpec spec;
    const struct {
        const char* initial;
        const char* proposed;
    } names[] = {{".med", ""}, {"*.med", ""}, {"", ""}, {"road.med", "road.med"}};
    for (const auto& n : names) {
        spec.initialName = n.initial;
        EXPECT_EQ(zk::imports::ProposedName(spec), n.proposed) << n.initial;
    }
    // Joins the two stages: the initial name of each of these kinds is a bare extension, so none
    // of them proposes a name.
    for (DocKind kind :
         {DocKind::AashtoDesign, DocKind::MechanisticAnalysis, DocKind::Backcalculation, DocKind::MechanisticDesign})
        EXPECT_EQ(zk::imports::ProposedName(LayerImportFile(kind)), "");
}

}  // namespace
