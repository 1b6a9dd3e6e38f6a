#include <iostream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/desktop_run.h"
#include "app/headless_run.h"
#include "app/options.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Every thread that allocates (the software rasteriser's, the sound's) would get a heap of
  // its own whose freed pages stay resident: one heap keeps the game inside its memory budget.
  mallopt(M_ARENA_MAX, 1);
#endif
  const cb::Options options = cb::parseOptions(argc, argv);
  for (const auto& w : options.warnings) std::cerr << "citybrawl: " << w << "\n";
  if (options.help) {
    std::cout << cb::usageText();
    return 0;
  }
  try {
    // The window's loop takes no script; rather than ignore it, the run goes headless.
    const bool headlessOnly = options.script || options.record || options.replay;
    if (headlessOnly && !options.headless) {
      std::cerr << "citybrawl: " << (options.script ? "--script" : options.record ? "--record" : "--replay")
                << " runs headless only; no window is opened\n";
    }
    if (!options.headless && !headlessOnly) {
      const cb::DesktopResult desktop = cb::runDesktop(options, std::cout);
      if (!desktop.noDisplay) return desktop.exitCode;
      // Nobody can play a level nobody sees: the autopilot plays it and says how it went.
      std::cerr << "citybrawl: " << desktop.reason << "; running headless with the autopilot playing"
                << (options.screenshot ? " (no screenshot written)" : "") << "\n";
      cb::Options unseen = options;
      unseen.autopilot = true;
      return cb::runHeadless(unseen, std::cout, std::cerr);
    }
    return cb::runHeadless(options, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "citybrawl: stopped: " << e.what() << "\n";
    return 1;
  }
}
