#pragma once
// What the main program says after an engine run that recorded no results:
// how the program ended when it did not end well, so a program killed after
// writing its files is never reported as one that wrote nothing.
#include <string>

// `status` as zk::ChildProcess::Wait gives it: the exit status, 128 + the
// signal for a program killed by one, -1 when it could not be collected.
// `someWritten`: some of the result files, not all, were written during
// the run. The sentence after `head` (e.g. "Backcalculation did not
// complete."): "The rendal program was stopped by signal 9 (Killed), so no
// results are recorded.", "... ended with exit status 3, ...", or, for a
// program that ended well without all of its result files, "No new result
// files were written, so no results are recorded." or "Not all result files
// were written, ...".
std::string EngineNoResultsText(const std::string& head, const std::string& program, int status,
                                bool someWritten = false);
