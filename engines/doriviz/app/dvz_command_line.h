#pragma once
// The overlay design program's command line: the program name followed by
// the full path of the Mechanistic Design file (*.mdd) in double quotes, as
// the main program writes it. No options. The engines share the parser.
#include "engines/shell/engine_command_line.h"

namespace zk::doriviz {
using zk::shell::FileNameFromArguments;
using zk::shell::FileNameOrComplain;
using zk::shell::SplitCommandLine;
}  // namespace zk::doriviz
