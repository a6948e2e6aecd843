#pragma once
// The finite-element program's command line: the program name followed by
// the full path of the Mechanistic Analysis file (*.med) in double quotes,
// as the main program writes it. No options. The engines share the parser.
#include "engines/shell/engine_command_line.h"

namespace zk::fe {
using zk::shell::FileNameFromArguments;
using zk::shell::FileNameOrComplain;
using zk::shell::SplitCommandLine;
}  // namespace zk::fe
