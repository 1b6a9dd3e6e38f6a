#include "engine/core/scene_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace cb {

void SceneManager::registerScene(std::string name, Builder builder) {
  for (auto& e : scenes_) {
    if (e.name == name) {
      e.builder = std::move(builder);
      return;
    }
  }
  scenes_.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::hasScene(std::string_view name) const { return indexOf(name).has_value(); }

std::optional<int> SceneManager::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].name == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<std::string> SceneManager::nameAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= scenes_.size()) return std::nullopt;
  return scenes_[static_cast<std::size_t>(index)].name;
}

bool SceneManager::load(std::string_view name) {
  auto index = indexOf(name);
  if (!index) {
    Log::error("scene load: no scene named \"" + std::string(name) + "\"; staying in \"" + active_ + "\"");
    return false;
  }
  return load(*index);
}

bool SceneManager::load(int index) {
  if (!nameAt(index)) {
    Log::error("scene load: no scene at position " + std::to_string(index) + "; staying in \"" + active_ + "\"");
    return false;
  }
  pending_ = Pending{index, nullptr};
  return true;
}

std::shared_ptr<const AsyncLoad> SceneManager::loadAsync(std::string_view name) {
  auto index = indexOf(name);
  if (!index) {
    Log::error("scene load: no scene named \"" + std::string(name) + "\"");
    auto failed = std::make_shared<AsyncLoad>();
    return failed;
  }
  return loadAsync(*index);
}

std::shared_ptr<const AsyncLoad> SceneManager::loadAsync(int index) {
  auto op = std::make_shared<AsyncLoad>();
  if (!nameAt(index)) {
    Log::error("scene load: no scene at position " + std::to_string(index));
    return op;
  }
  pending_ = Pending{index, op};
  return op;
}

void SceneManager::applyPendingLoad() {
  if (!pending_) return;
  if (pending_->async && pending_->async->progress < 0.9f) {
    // Loading in the background: the progress climbs over a few frames, then the switch.
    pending_->async->progress = std::min(0.9f, pending_->async->progress + 0.3f);
    return;
  }
  Pending p = *pending_;
  pending_.reset();
  build(p.index);
  if (p.async) {
    p.async->progress = 1.0f;
    p.async->isDone = true;
  }
}

bool SceneManager::loadNow(std::string_view name) {
  auto index = indexOf(name);
  if (!index) {
    Log::error("scene load: no scene named \"" + std::string(name) + "\"");
    return false;
  }
  pending_.reset();
  build(*index);
  return true;
}

void SceneManager::build(int index) {
  const Entry& entry = scenes_[static_cast<std::size_t>(index)];
  world_.destroyAllExceptPersistent();
  active_ = entry.name;
  world_.beginCreationBatch();
  if (entry.builder) entry.builder(world_);
  world_.endCreationBatch();
  ++loadsCompleted_;
  Log::info("scene loaded: " + entry.name);
}

}  // namespace cb
