// The open-file dialog every kind's File > Import shows for a source
// document, built from the kinds' registered document strings.
#include "app/core/imports/layer_imports.h"

#include <gtest/gtest.h>

namespace {

using zk::DocKind;
using zk::imports::ImportFileSpec;
using zk::imports::LayerImportFile;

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
        EXPECT_EQ(spec.initialName, std::string(".") + c.ext);
    }
}

TEST(LayerImportFile, NoKindNoDialog) {
    const ImportFileSpec spec = LayerImportFile(DocKind::None);
    EXPECT_TRUE(spec.title.empty());
    EXPECT_TRUE(spec.filter.empty());
    EXPECT_TRUE(spec.defaultExt.empty());
    EXPECT_TRUE(spec.initialName.empty());
}

}  // namespace
