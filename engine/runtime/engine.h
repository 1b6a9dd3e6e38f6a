#pragma once
// One running game: clock, random source, objects, scenes, saved preferences and the
// services of the modules above (input, audio, tweens, adverts, ...). Several engines may
// live side by side and never share any of it; a component reaches its own through its
// object's world (component.engine()). The order of a frame is documented once, at
// Engine::frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"

namespace cb {

class Engine {
 public:
  // prefs may be null (an in-memory store is used).
  explicit Engine(std::unique_ptr<PreferenceStore> prefs = nullptr, std::uint64_t seed = 1);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  Time& time() { return time_; }
  Random& random() { return random_; }
  // The lines this engine's own code wrote, and every line written by code of no engine.
  LogBook& log() { return log_; }
  World& world() { return world_; }
  SceneManager& scenes() { return scenes_; }
  PreferenceStore& prefs() { return *prefs_; }
  void setPrefs(std::unique_ptr<PreferenceStore> prefs);

  // The engine's one T (its input, its audio routing, its adverts, ...), made on first use
  // from the engine (a T(Engine&) constructor) or by default, and gone with the engine,
  // after its objects.
  template <class T>
  T& service() {
    const std::size_t slot = serviceSlot<T>();
    if (slot < services_.size() && services_[slot]) return *static_cast<T*>(services_[slot].get());
    // Made before it is stored: its constructor may ask for other services, which may grow
    // the table under any reference into it.
    std::shared_ptr<T> made;
    if constexpr (std::is_constructible_v<T, Engine&>) {
      made = std::make_shared<T>(*this);
    } else {
      made = std::make_shared<T>();
    }
    if (slot >= services_.size()) services_.resize(slot + 1);
    services_[slot] = made;
    return *made;
  }
  // Gives the engine its own T (a service kept on disk, a desktop backend) in place of the
  // default one; set it up before anything uses the old one.
  template <class T>
  T& setService(std::shared_ptr<T> service) {
    const std::size_t slot = serviceSlot<T>();
    if (slot >= services_.size()) services_.resize(slot + 1);
    T& held = *service;
    services_[slot] = std::move(service);
    return held;
  }
  // The engine's T if it was made; null otherwise.
  template <class T>
  T* findService() const {
    const std::size_t slot = serviceSlot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
  }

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
  // Slot numbers are handed out once per kind for the whole process (the same in every
  // engine); what a slot holds belongs to one engine.
  static std::size_t nextServiceSlot();
  template <class T>
  static std::size_t serviceSlot() {
    static const std::size_t slot = nextServiceSlot();
    return slot;
  }

  Time time_;
  Random random_;
  LogBook log_;
  // Before the world: services outlive the objects that use them while the world clears.
  std::vector<std::shared_ptr<void>> services_;
  World world_;
  SceneManager scenes_;
  std::unique_ptr<PreferenceStore> prefs_;
  // Deques: a hook may add another while it runs, and adding never moves the running one.
  std::deque<std::function<void()>> startHooks_;
  std::deque<std::function<void()>> fixedHooks_;
  std::deque<std::function<void()>> endHooks_;
};

}  // namespace cb
