// LevelDetails/LevelN.json: one level's resource.
#include <cstddef>
#include <cstdint>

#include "fuzz/data_file_fuzzer.h"
#include "game/gameplay/level_data.h"

// Feeds the input to the loader as level 1's details file and, when that yields a result, counts
// its markers too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cb::Resources& resources = cb::fuzz::placeDataFile("LevelDetails/Level1.json", data, size);
  if (auto details = cb::loadLevelDetails(resources, 1)) (void)details->countedMarkers();
  return 0;
}
