#pragma once
// Waiting for an engine program from the GUI: the windows take no input
// while it runs (as with the Windows program, which blocked), but keep
// repainting so the desktop never declares the program hung.
#include "platform/process.h"

#include <functional>

namespace zk {

// Waits for `child` with every top-level window disabled and the busy
// cursor shown, handling only paint and other UI events meanwhile.
// `alsoWhileWaiting`, when given, is called at each poll too (a status
// line, a progress bar). Returns what ChildProcess::Wait returns.
int WaitKeepingWindowsPainted(ChildProcess& child, const std::function<void()>& alsoWhileWaiting = {});

}  // namespace zk
