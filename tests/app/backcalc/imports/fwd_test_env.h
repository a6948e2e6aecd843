#pragma once
// A scratch installation for the FWD import tests: a profile of its own,
// the installation folder (error.log, files.log, registered plug-ins) in a
// scratch folder, plug-ins loaded from the build's program folder (torv.so)
// and the test plug-ins' folder.
#include "app/backcalc/imports/fwd_import.h"
#include "app/backcalc/imports/fwd_plugin_env.h"
#include "app/core/logic/zelk_profile.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zk_fwd_test {

inline std::string SampleFwd() { return std::string(ZELKOR_TEST_DATA_DIR) + "/fwdimport/sample_in.fwd"; }
inline std::string TestPluginDir() { return ZELKOR_FWD_TEST_PLUGIN_DIR; }

class FwdScratch : public ::testing::Test {
protected:
    FwdScratch() : profile(scratch.File("zelkor.ini")) {
        install = scratch.MakeDir("install");
        env.profile = &profile;
        env.exeDirectory = install;
        env.searchDirs = {install, ZELKOR_BIN_DIR, TestPluginDir()};
    }
    ~FwdScratch() override { zk::bk::fwd::ReleaseFwdPlugin(); }

    // Adds a registry entry at index No_Of_FWD (the built-in two first).
    void AddType(const std::string& type, const std::string& dll, const std::string& ext = "*.fwd") {
        const int n = profile.GetNoOfFWD();
        profile.GetFWDType(0);
        profile.GetFWDType(1);
        profile.SetFWDType(type, n);
        profile.SetFWDDll(dll, n);
        profile.SetFWDExtension(ext, n);
        profile.SetNoOfFWD(n + 1);
    }

    zk::test::ScratchDir scratch;
    CZelkProfile profile;
    std::string install;
    FwdPluginEnvironment env;
};

}  // namespace zk_fwd_test
