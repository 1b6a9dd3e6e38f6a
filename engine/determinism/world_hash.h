#pragma once
// A fingerprint of the running game's state, to show that the same seed and the same
// input give the same run: the clock and the random source, every object's name, tag,
// active flag and placement, every component's switch and registered fields (health,
// timers, flags...), each animator's state, time and parameters, and the registered
// statics (the level's counters). Equal states give equal hashes on every run and
// platform; a change in any of these changes the hash.
#include <cstdint>
#include <string>
#include <vector>

namespace cb {

class Engine;
class World;

struct WorldHash {
  std::uint64_t value = 0;
  std::size_t objects = 0;
  std::size_t fields = 0;  // registered fields and animator parameters taken in
};

WorldHash hashWorld(Engine& engine);

// One top-level object's tree, for finding where two runs first differ.
struct ObjectHash {
  std::string name;
  std::uint64_t value = 0;
};
std::vector<ObjectHash> hashTopObjects(const World& world);

// Sixteen lower-case hex digits: what scripts compare (a JSON number cannot hold 64 bits).
std::string hashText(std::uint64_t value);

}  // namespace cb
