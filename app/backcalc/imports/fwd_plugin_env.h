#pragma once
// Where the FWD import plug-ins come from and where their files go: the
// profile's FWD type registry, the installation folder (error.log,
// files.log, registered plug-ins) and the folders a plug-in is loaded from.
#include <string>
#include <vector>

class CZelkProfile;

struct FwdPluginEnvironment {
    CZelkProfile* profile = nullptr;
    // The installation folder without a trailing '/'.
    std::string exeDirectory;
    // Absolute folders a plug-in is loaded from, in order.
    std::vector<std::string> searchDirs;

    // The running program's: the profile's Exe_Directory (the program's own
    // folder when it has none), plug-ins from the program's folder, then
    // from Exe_Directory.
    static FwdPluginEnvironment ForProgram(CZelkProfile& profile);
};
