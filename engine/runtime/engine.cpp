#include "engine/runtime/engine.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/prefs/memory_preference_store.h"

namespace cb {
std::size_t Engine::nextServiceSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

Engine::Engine(std::unique_ptr<PreferenceStore> prefs, std::uint64_t seed)
    : random_(seed), world_(*this, time_, random_, log_), scenes_(world_), prefs_(std::move(prefs)) {
  if (!prefs_) prefs_ = std::make_unique<MemoryPreferenceStore>();
}

Engine::~Engine() { world_.clear(); }

void Engine::setPrefs(std::unique_ptr<PreferenceStore> prefs) {
  if (prefs) prefs_ = std::move(prefs);
}

// The order of one frame:
//  0. start-of-frame hooks (input sources that are not devices);
//  1. the clock advances (scaled by the time scale);
//  2. components created or enabled since the last frame start;
//  3. physics steps owed for the scaled time (fixed updates, then physics hooks);
//  4. frame updates, in creation order;
//  5. delayed calls that are due, then timed sequences that are due;
//  6. late updates;
//  7. objects whose removal is due are destroyed;
//  8. a requested scene load takes effect (its components start next frame);
//  9. end-of-frame hooks (input edges are cleared).
void Engine::frame(double dt) {
  const std::size_t starts = startHooks_.size();  // as for the physics hooks below
  for (std::size_t h = 0; h < starts; ++h) startHooks_[h]();
  time_.advance(dt);
  world_.runStarts();
  const int steps = time_.takeFixedSteps();
  for (int i = 0; i < steps; ++i) {
    world_.runFixedUpdates();
    // Hooks added while these run start from the next step on.
    const std::size_t hooks = fixedHooks_.size();
    for (std::size_t h = 0; h < hooks; ++h) fixedHooks_[h]();
  }
  world_.runUpdates();
  world_.runTimers();
  world_.runLateUpdates();
  world_.flushDestroys();
  scenes_.applyPendingLoad();
  const std::size_t hooks = endHooks_.size();  // as above
  for (std::size_t h = 0; h < hooks; ++h) endHooks_[h]();
}

void Engine::runFrames(std::int64_t count, double dt) {
  for (std::int64_t i = 0; i < count; ++i) frame(dt);
}

void Engine::runSeconds(double seconds, double dt) {
  if (dt <= 0.0) return;
  const double end = time_.unscaledTime() + seconds - 1e-9;
  while (time_.unscaledTime() < end) frame(dt);
}

}  // namespace cb
