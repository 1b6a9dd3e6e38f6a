#include "fuzz/data_file_fuzzer.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace cb::fuzz {
namespace {

const std::filesystem::path& scratch() {
  static const std::filesystem::path folder = [] {
    // A file is written for every execution: memory-backed /dev/shm keeps that off the disk.
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/citybrawl-fuzz-XXXXXX" : "/tmp/citybrawl-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    Log::setEcho(false);
    std::filesystem::path made(pattern);
    // Gone again when the run ends, however many files it wrote.
    static const struct Cleanup {
      std::filesystem::path folder;
      ~Cleanup() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
      }
    } cleanup{made};
    return made;
  }();
  return folder;
}

}  // namespace

const Resources& placeDataFile(const std::string& relativeName, const std::uint8_t* data, std::size_t size) {
  static const Resources resources(scratch());
  const std::filesystem::path file = scratch() / relativeName;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  return resources;
}

}  // namespace cb::fuzz
