#pragma once
// Environment the plotting library needs, decided before any plot call.
#include <string>
#include <utility>
#include <vector>

namespace zk::startup {

// PLPLOT_DRV_DIR names <programDir>/drivers when that folder exists (our
// device module lives there); PLPLOT_LIB names the installation folder
// only when it holds PLplot's font files, otherwise the system's are used.
std::vector<std::pair<std::string, std::string>> PlplotEnvironment(const std::string& exeDirectoryEntry,
                                                                   const std::string& programDir);

}  // namespace zk::startup
