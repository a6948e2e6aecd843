#include "app/core/logic/startup_env.h"

#include "platform/file_state.h"

#include <sys/stat.h>

namespace zk::startup {
namespace {
bool IsDir(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

std::vector<std::pair<std::string, std::string>> PlplotEnvironment(const std::string& exeDirectoryEntry,
                                                                   const std::string& programDir) {
    std::vector<std::pair<std::string, std::string>> env;
    if (!programDir.empty() && IsDir(programDir + "/drivers"))
        env.emplace_back("PLPLOT_DRV_DIR", programDir + "/drivers");
    if (!exeDirectoryEntry.empty() && zk::IsRegularFile(exeDirectoryEntry + "/plstnd5.fnt"))
        env.emplace_back("PLPLOT_LIB", exeDirectoryEntry);
    return env;
}

}  // namespace zk::startup
