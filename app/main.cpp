#include <iostream>

#include "app/headless_run.h"
#include "app/options.h"

int main(int argc, char** argv) {
  const cb::Options options = cb::parseOptions(argc, argv);
  for (const auto& w : options.warnings) std::cerr << "citybrawl: " << w << "\n";
  if (options.help) {
    std::cout << cb::usageText();
    return 0;
  }
  if (!options.headless) {
    std::cerr << "citybrawl: the desktop window is not built yet; running headless\n";
  }
  try {
    return cb::runHeadless(options, std::cout);
  } catch (const std::exception& e) {
    std::cerr << "citybrawl: stopped: " << e.what() << "\n";
    return 1;
  }
}
