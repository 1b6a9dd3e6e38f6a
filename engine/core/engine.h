#pragma once
// The running engine: clock, random source, objects, scenes and saved preferences. There is
// one current engine; components reach it through Engine::current(). The order of a frame
// is documented once, at Engine::frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"

namespace cb {

class Engine {
 public:
  // The new engine becomes current; prefs may be null (an in-memory store is used).
  explicit Engine(std::unique_ptr<PreferenceStore> prefs = nullptr, std::uint64_t seed = 1);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& current();
  static bool hasCurrent();

  Time& time() { return time_; }
  Random& random() { return random_; }
  World& world() { return world_; }
  SceneManager& scenes() { return scenes_; }
  PreferenceStore& prefs() { return *prefs_; }
  void setPrefs(std::unique_ptr<PreferenceStore> prefs);

  // Hooks run at the very start of every frame, before the clock advances: where an input
  // source that is not a device (the autopilot) writes what this frame reads.
  void addStartOfFrameHook(std::function<void()> hook) { startHooks_.push_back(std::move(hook)); }
  // Hooks run inside every physics step, after the components' fixed updates.
  void addFixedStepHook(std::function<void()> hook) { fixedHooks_.push_back(std::move(hook)); }
  // Hooks run at the very end of every frame (input edges are cleared there).
  void addEndOfFrameHook(std::function<void()> hook) { endHooks_.push_back(std::move(hook)); }

  void frame(double dt);
  void runFrames(std::int64_t count, double dt);
  // Frames of dt until `seconds` of unscaled time have passed.
  void runSeconds(double seconds, double dt);

 private:
  Time time_;
  Random random_;
  World world_;
  SceneManager scenes_;
  std::unique_ptr<PreferenceStore> prefs_;
  // Deques: a hook may add another while it runs, and adding never moves the running one.
  std::deque<std::function<void()>> startHooks_;
  std::deque<std::function<void()>> fixedHooks_;
  std::deque<std::function<void()>> endHooks_;
};

}  // namespace cb
