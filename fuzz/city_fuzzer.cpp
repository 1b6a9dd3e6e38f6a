// city.json: the grid of blocks and roads, and the questions the game asks of it.
#include <cstddef>
#include <cstdint>

#include "fuzz/data_file_fuzzer.h"
#include "game/gameplay/level_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const cb::Resources& resources = cb::fuzz::placeDataFile("city.json", data, size);
  const cb::CityLayout city = cb::loadCityLayout(resources);
  if (city.valid) {
    (void)city.blocks();
    (void)city.roadCentersX();
    (void)city.roadCentersZ();
    (void)city.isOnRoad(cb::Vec3(0.0f));
  }
  return 0;
}
