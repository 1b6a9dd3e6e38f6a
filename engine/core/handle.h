#pragma once
// Generation-checked slot ids: an id stays comparable after its object is gone, and a
// reused slot carries a new generation, so a stale id never reaches a new object. Ids also
// name their world (itself a generation-checked slot among the live worlds), so an id kept
// past its world, or carried into another, never reaches an object of a different world.
#include <cstdint>
#include <functional>

namespace cb {

struct WorldId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never issued: a default id names no world
  bool empty() const { return generation == 0; }
  friend bool operator==(const WorldId&, const WorldId&) = default;
};

struct SlotId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never issued: a default id is empty
  WorldId world{};
  bool empty() const { return generation == 0; }
  friend bool operator==(const SlotId&, const SlotId&) = default;
};

struct ObjectId : SlotId {};
struct ComponentId : SlotId {};

}  // namespace cb
