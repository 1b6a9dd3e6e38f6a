// level_validator <assets folder>: prints one line per fault in the data files and exits
// non-zero if there is any.
#include <cstdio>
#include <filesystem>

#include "engine/core/log.h"
#include "tools/level_validation.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <assets folder>\n", argc > 0 ? argv[0] : "level_validator");
    return 2;
  }
  // Every logged fault is printed below as a fault line; echoing it too would double it.
  cb::Log::setEcho(false);
  const auto faults = cb::validateAssets(std::filesystem::path(argv[1]));
  for (const auto& line : faults) std::printf("%s\n", line.c_str());
  if (faults.empty()) {
    std::printf("level_validator: %s is clean\n", argv[1]);
    return 0;
  }
  std::printf("level_validator: %zu fault(s)\n", faults.size());
  return 1;
}
