// levels.json: the forty level records.
#include <cstddef>
#include <cstdint>

#include "fuzz/data_file_fuzzer.h"
#include "game/gameplay/level_data.h"

// Puts the input in place as levels.json and loads it; the records themselves are dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)cb::loadLevelRecords(cb::fuzz::placeDataFile("levels.json", data, size));
  return 0;
}
