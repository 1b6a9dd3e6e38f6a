#include "fuzz/data_file_fuzzer.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace cb::fuzz {
namespace {

const std::filesystem::path& scratch() {
  static const std::filesystem::path folder = [] {
    char pattern[] = "/tmp/citybrawl-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    Log::setEcho(false);
    Resources::setRoot(pattern);
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace

void placeDataFile(const std::string& relativeName, const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = scratch() / relativeName;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  Log::clear();
}

}  // namespace cb::fuzz
