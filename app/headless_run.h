#pragma once
#include <iosfwd>

namespace cb {

struct Options;

// Runs the game without a window; returns the process exit code.
int runHeadless(const Options& options, std::ostream& out);

}  // namespace cb
