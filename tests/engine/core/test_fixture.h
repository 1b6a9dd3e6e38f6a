#pragma once
// A headless engine with an in-memory store, a fixed seed and a fixed frame time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/memory_preference_store.h"

namespace cb::test {

constexpr double kFrame = 1.0 / 60.0;

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : engine(std::make_unique<MemoryPreferenceStore>(), 1234) {
    Log::setEcho(false);
  }
  void frames(int n) { engine.runFrames(n, kFrame); }
  void seconds(double s) { engine.runSeconds(s, kFrame); }
  World& world() { return engine.world(); }
  Input& input() { return Input::of(engine); }

  Engine engine;
};

// Every lifecycle call lands here, in the order it happened.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

}  // namespace cb::test
