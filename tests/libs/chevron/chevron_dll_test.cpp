// chevron.so loaded by its Windows name, as the programs load it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "libs/chevron/chevron.h"
#include "platform/dynlib.h"
#include "tests/libs/chevron/chevron_test_util.h"

namespace {

using namespace chevron_test;
using SimFn = int32_t (*)(int32_t, const char*);

// Opens the chevron library at run time and calls its exported functions through pointers. SetUp
// runs before each test and fills lib_ and sim_; Call then hands over a path with its length. The
// tests copy a golden input into a temporary folder, with the result names redirected there, and
// judge a call by its return code, the files left behind and the message kept for the last call.
class ChevronDll : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        lib_ = zk::DynamicLibrary::Load("Chevron.DLL", {ZELKOR_BIN_DIR}, &error);
        // A failed ASSERT leaves SetUp at once, so a null lib_ is not dereferenced below, and
        // gtest then skips the test body.
        ASSERT_NE(lib_, nullptr) << error;
        sim_ = lib_->Function<SimFn>("Chevron_Sim", &error);
        ASSERT_NE(sim_, nullptr) << error;
    }
    int32_t Call(const std::string& path) { return sim_(static_cast<int32_t>(path.size()), path.c_str()); }

    std::unique_ptr<zk::DynamicLibrary> lib_;
    SimFn sim_ = nullptr;
};

TEST_F(ChevronDll, RunsBothCallersFilesAndKeepsNoState) {
    for (const char* golden : {"analysis_rigid3.txt", "overlay_n3.txt"}) {
        TempDir dir;
        WriteText(dir.File("in.txt"), Redirect(Golden(golden), dir.Path()));
        ASSERT_EQ(Call(dir.File("in.txt")), 0) << golden;
        const std::vector<std::string> names = dir.Names();
        // in.txt itself plus the report, the summary and the plot file.
        EXPECT_EQ(names.size(), 4u) << golden;
        // A second call on the same file writes the same bytes.
        std::string first;
        for (const std::string& n : names) first += ReadText(dir.File(n));
        ASSERT_EQ(Call(dir.File("in.txt")), 0);
        std::string second;
        // Lists the folder afresh, in case the second call added a file with text of its own.
        for (const std::string& n : dir.Names()) second += ReadText(dir.File(n));
        EXPECT_EQ(first, second);
    }
}

TEST_F(ChevronDll, FailuresAreNegativeAndLeaveNoFiles) {
    EXPECT_EQ(sim_(5, nullptr), kChevronBadArgument);
    EXPECT_EQ(sim_(0, "x"), kChevronBadArgument);
    EXPECT_EQ(Call("/nonexistent/chevron.in"), kChevronUnreadable);
    TempDir dir;
    std::string text = Redirect(Golden("overlay_n3.txt"), dir.Path());
    text.replace(text.find("0.35, 150"), 4, "0.55");
    WriteText(dir.File("in.txt"), text);
    EXPECT_EQ(Call(dir.File("in.txt")), kChevronPoisson);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"in.txt"});
    // The length counts the characters the caller means, not more.
    const std::string padded = dir.File("in.txt") + "garbage";
    // Reading on to the terminator would give a path that does not exist and so
    // kChevronUnreadable; the Poisson code proves that in.txt was opened.
    EXPECT_EQ(sim_(static_cast<int32_t>(dir.File("in.txt").size()), padded.c_str()), kChevronPoisson);
}

// Why a call failed, in words, for the caller's message; nothing after a
// success.
TEST_F(ChevronDll, LastMessageSaysWhyTheCallFailed) {
    using LastFn = int32_t (*)(char*, int32_t);
    std::string error;
    const auto last = lib_->Function<LastFn>("Chevron_LastMessage", &error);
    ASSERT_NE(last, nullptr) << error;
    const auto message = [last] {
        char buf[512];
        last(buf, sizeof buf);
        return std::string(buf);
    };
    // The last case keeps a positive load but drives the contact radius, sqrt(1e14 / (pi x 85)),
    // to about 612,000 in, which is refused under the load's code.
    struct Case {
        const char* from;
        const char* to;
        int32_t code;
        const char* why;
    } cases[] = {
        {"0.35, 150", "0.55, 150", kChevronPoisson, "layer 1 has a Poisson's ratio outside 0 to 0.5"},
        {"4.5, 390000", "0.000001, 390000", kChevronThickness, "Layer 1 is 1e-06 in thick"},
        {"9000, 85", "100000000000000, 85", kChevronLoad, "The contact radius of "},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string text = Redirect(Golden("overlay_n3.txt"), dir.Path());
        ASSERT_NE(text.find(c.from), std::string::npos) << c.from;
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        WriteText(dir.File("in.txt"), text);
        EXPECT_EQ(Call(dir.File("in.txt")), c.code) << c.to;
        EXPECT_NE(message().find(c.why), std::string::npos) << message();
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"in.txt"}) << c.to;
        // Its whole length is returned; a short buffer gets a cut, ended copy.
        char small[8];
        // Eight bytes hold seven characters and the terminating zero, while the return value still
        // counts the uncut message.
        EXPECT_EQ(last(small, sizeof small), static_cast<int32_t>(message().size()));
        EXPECT_EQ(std::string(small), message().substr(0, 7));
    }
    TempDir dir;
    WriteText(dir.File("in.txt"), Redirect(Golden("overlay_n3.txt"), dir.Path()));
    // The loop above ended on a failed call, so a success has to clear the reason that call left.
    ASSERT_EQ(Call(dir.File("in.txt")), 0);
    EXPECT_EQ(message(), "");
}

TEST_F(ChevronDll, ExportsNothingButTheEntry) {
    std::string error;
    EXPECT_EQ(
        lib_->Symbol("_ZN7chevron10RunChevronERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEPS5_", &error),
        nullptr);
    EXPECT_EQ(lib_->Symbol("_ZN7chevron9BesselJ01EdPdS0_", &error), nullptr);
}

}  // namespace
