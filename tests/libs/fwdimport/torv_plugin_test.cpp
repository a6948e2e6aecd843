// torv.so as the main program uses it: loaded by its Windows name from the
// program folder, its export looked up by name and called on the sample file.
#include <gtest/gtest.h>

#include <string>

#include "libs/fwdimport/fwd_import_record.h"
#include "platform/dynlib.h"
#include "tests/libs/fwdimport/torv_sample.h"
#include "tests/libs/fwdimport/torv_test_support.h"

namespace {

TEST(TorvPlugin, LoadsByNameAndReadsTheSampleFile) {
    std::string error;
    auto lib = zk::DynamicLibrary::Load("TORV.DLL", {ZELKOR_BIN_DIR}, &error);
    ASSERT_TRUE(lib) << error;
    EXPECT_EQ(lib->Path(), std::string(ZELKOR_BIN_DIR) + "/torv.so");
    auto import = lib->Function<ImportDeflectionFunc>("Import_Deflection", &error);
    ASSERT_TRUE(import) << error;

    torv_test::ScratchDir dir;
    const std::string logPath = dir.File("error.log");
    auto rec = torv_test::CallerRecord(torv_test::SamplePath(), logPath);
    ASSERT_EQ(import(rec.get()), FWD_IMPORT_OK) << rec->message;
    torv_test::ExpectSampleRecord(*rec);

    // The real clock: the time line is checked for its shape only.
    const std::string log = torv_test::ReadText(logPath).value_or("");
    const std::string head = "\n========== FWD IMPORT Warning ==========\n\nTime: ";
    ASSERT_EQ(log.compare(0, head.size(), head), 0) << log;
    const size_t eol = log.find('\n', head.size());
    ASSERT_NE(eol, std::string::npos);
    const std::string time = log.substr(head.size(), eol - head.size());
    EXPECT_NE(time.find("day, "), std::string::npos) << time;
    EXPECT_EQ(time[time.size() - 3], ':') << time;
    EXPECT_EQ(log.substr(eol + 1), torv_test::SampleWarningAfterTime());

    EXPECT_EQ(import(nullptr), FWD_IMPORT_CANNOT_OPEN);
}

TEST(TorvPlugin, ExportsOnlyItsEntryPoint) {
    auto lib = zk::DynamicLibrary::Load("torv.so", {ZELKOR_BIN_DIR});
    ASSERT_TRUE(lib);
    // The reader's own functions stay inside the plug-in, so another
    // plug-in loaded later cannot bind to them or they to it.
    std::string error;
    EXPECT_EQ(lib->Symbol("_ZN4torv10ReadNumberESt17basic_string_viewIcSt11char_traitsIcEE", &error), nullptr);
}

}  // namespace
