#pragma once
// A component that records the operations widgets call on it, and a screen at the canvases'
// reference size (one canvas unit is one pixel).
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_math.h"
#include "tests/engine/core/test_fixture.h"

namespace cb {

inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{(" << r.min.x << ", " << r.min.y << ") - (" << r.max.x << ", " << r.max.y << ")}";
}

}  // namespace cb

namespace cb::test {

inline const Vec2 kScreen{1280.0f, 720.0f};

class Scoreboard : public ComponentOf<Scoreboard> {
 public:
  static constexpr const char* kTypeName = "Scoreboard";
  std::vector<std::string> calls;

  void Add(int points, std::string by) { calls.push_back("Add " + std::to_string(points) + " " + by); }
  void Volume(std::string channel, float level) { calls.push_back("Volume " + channel + " " + std::to_string(level)); }

  static void describe(TypeBuilder<Scoreboard>& t) { t.op("Add", &Scoreboard::Add).op("Volume", &Scoreboard::Volume); }
};

}  // namespace cb::test
