/*
 * Fills a plug-in environment from the profile, which it keeps by pointer, so the profile must
 * outlive the environment.
 */
#include "app/backcalc/imports/fwd_plugin_env.h"

#include "app/core/logic/zelk_profile.h"
#include "platform/dynlib.h"

FwdPluginEnvironment FwdPluginEnvironment::ForProgram(CZelkProfile& profile) {
    FwdPluginEnvironment env;
    env.profile = &profile;
    env.exeDirectory = profile.GetExeDirectory(zk::ProgramDirectory());
    env.searchDirs = zk::LibrarySearchDirs(profile.GetExeDirectoryEntry());
    return env;
}
