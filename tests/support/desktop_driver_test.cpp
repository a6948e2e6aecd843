// What the journeys wait for after an engine run: the main program has
// collected the engine (an engine that has ended but is not collected yet
// still counts), and the document it saved holds the results flag.
#include "tests/support/desktop_driver.h"
#include "app/core/documents/aashto_doc_data.h"
#include "app/core/documents/corvex_doc_data.h"
#include "app/core/documents/doriviz_doc_data.h"
#include "app/core/documents/rendal_doc_data.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/zelkor_driver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace {

// The state letter of a process ('Z' once it has ended and waits to be
// collected); 0 when there is no such process.
char StateOf(int pid) {
    const std::string stat = zk::test::ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

bool Has(const std::vector<int>& pids, int pid) { return std::find(pids.begin(), pids.end(), pid) != pids.end(); }

TEST(EngineCollected, AnEngineThatEndedCountsUntilItsParentCollectsIt) {
    zk::test::ScratchDir dir;
    // Names as the engines' and with what the process table's own format
    // uses: a space and parentheses.
    for (const std::string name : {"rendal", "x) (y", "sleep"}) {
        SCOPED_TRACE(name);
        const std::string program = dir.CopyIn("/bin/sleep", name);
        ASSERT_FALSE(program.empty());
        ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
        zk::ChildProcess child;
        ASSERT_TRUE(child.Start(program, {"30"}, dir.Path()));
        const int self = static_cast<int>(::getpid());
        EXPECT_TRUE(Has(zk::test::ChildrenOf(self, name), child.Pid()));
        EXPECT_TRUE(Has(zk::test::ChildrenOf(self), child.Pid()));
        EXPECT_FALSE(Has(zk::test::ChildrenOf(self, "corvex"), child.Pid()));
        EXPECT_FALSE(zk::test::EngineCollected(self, name, 0));

        // Ended, not collected: the parent has not looked at its results yet.
        ::kill(child.Pid(), SIGTERM);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (StateOf(child.Pid()) != 'Z' && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(StateOf(child.Pid()), 'Z');
        EXPECT_TRUE(Has(zk::test::ChildrenOf(self, name), child.Pid()));
        EXPECT_FALSE(zk::test::EngineCollected(self, name, 200));

        child.Wait();
        EXPECT_TRUE(zk::test::ChildrenOf(self, name).empty());
        EXPECT_TRUE(zk::test::EngineCollected(self, name, 0));
    }
}

// Every kind's document file opens with the same header: its flags word
// is read from any of them.
template <class Doc>
std::string Saved(const zk::test::ScratchDir& dir, const std::string& name, std::uint32_t flags) {
    Doc d;
    d.SetDefaults();
    d.m_flags = flags;
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    const std::string path = dir.File(name);
    EXPECT_TRUE(zk::WriteFileAtomically(path, ar.Buffer().data(), ar.Buffer().size()));
    return path;
}

TEST(SavedFlags, TheFlagsWordOfEveryKindOfDocument) {
    zk::test::ScratchDir dir;
    const std::uint32_t results = kFlagAccepted | kFlagResults | kFlagSI;
    const std::uint32_t none = kFlagAccepted;
    const struct {
        std::string path;
        std::uint32_t flags;
    } cases[] = {
        {Saved<CAashtoDocData>(dir, "a.asd", results), results},
        {Saved<CCorvexDocData>(dir, "a.med", none), none},
        {Saved<CRendalDocData>(dir, "a.bkd", results), results},
        {Saved<CRendalDocData>(dir, "b.bkd", none), none},
        {Saved<CDorivizDocData>(dir, "a.mdd", results | 0x80u), results | 0x80u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zk::test::SavedFlags(c.path), static_cast<long long>(c.flags)) << c.path;
        EXPECT_EQ(zk::test::SavedWithResults(c.path, 0), (c.flags & kFlagResults) != 0) << c.path;
    }
    // No document: nothing to wait for.
    EXPECT_EQ(zk::test::SavedFlags(dir.File("missing.bkd")), -1);
    EXPECT_EQ(zk::test::SavedFlags(dir.Write("short.bkd", std::string("\x05", 1))), -1);
    EXPECT_FALSE(zk::test::SavedWithResults(dir.File("missing.bkd"), 0));
}

}  // namespace
