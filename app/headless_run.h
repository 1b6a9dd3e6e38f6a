#pragma once
#include <iosfwd>

namespace cb {

struct Options;

// Runs the game without a window; returns the process exit code. Results go to out,
// problems with the run itself (an unreadable script) to err.
int runHeadless(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace cb
