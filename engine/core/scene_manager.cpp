/*
 * Keeps an ordered list of scene builders and at most one waiting load, and swaps the world's
 * contents when that load is applied. A request by name becomes a position, cancels whatever load
 * was waiting and stores itself; applyPendingLoad later carries it out through build, while
 * loadNow goes to build directly. A request for an unknown scene leaves both the running scene and
 * an earlier waiting load as they were.
 */
#include "engine/core/scene_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace cb {
namespace {

std::shared_ptr<AsyncLoad> failedLoad(std::string why) {
  auto op = std::make_shared<AsyncLoad>();
  op->isDone = true;
  op->failed = true;
  op->error = std::move(why);
  return op;
}

void fail(AsyncLoad& op, std::string why) {
  op.isDone = true;
  op.failed = true;
  op.error = std::move(why);
}

}  // namespace

void SceneManager::registerScene(std::string name, Builder builder) {
  // A name already in the list gets the new builder and keeps its position, so positions looked up
  // earlier stay valid.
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
    world_.log().error("scene load: no scene named \"" + std::string(name) + "\"; staying in \"" + active_ + "\"");
    return false;
  }
  return load(*index);
}

bool SceneManager::load(int index) {
  if (!nameAt(index)) {
    world_.log().error("scene load: no scene at position " + std::to_string(index) + "; staying in \"" + active_ + "\"");
    return false;
  }
  dropPending("another scene load took its place");
  pending_ = Pending{index, nullptr};
  return true;
}

void SceneManager::dropPending(const std::string& why) {
  if (!pending_) return;
  if (pending_->async) {
    world_.log().info("scene load: the asynchronous load of \"" + scenes_[static_cast<std::size_t>(pending_->index)].name +
              "\" is dropped: " + why);
    // The caller still shares this object, so it is ended before pending_ lets go of it; otherwise
    // its isDone would stay false.
    fail(*pending_->async, why);
  }
  pending_.reset();
}

std::shared_ptr<const AsyncLoad> SceneManager::loadAsync(std::string_view name) {
  auto index = indexOf(name);
  if (!index) {
    std::string why = "no scene named \"" + std::string(name) + "\"";
    world_.log().error("scene load: " + why + "; staying in \"" + active_ + "\"");
    return failedLoad(std::move(why));
  }
  return loadAsync(*index);
}

std::shared_ptr<const AsyncLoad> SceneManager::loadAsync(int index) {
  if (!nameAt(index)) {
    std::string why = "no scene at position " + std::to_string(index);
    world_.log().error("scene load: " + why + "; staying in \"" + active_ + "\"");
    return failedLoad(std::move(why));
  }
  auto op = std::make_shared<AsyncLoad>();
  dropPending("another scene load took its place");
  pending_ = Pending{index, op};
  return op;
}

void SceneManager::applyPendingLoad() {
  if (!pending_) return;
  // From 0, three calls raise the progress to 0.3, 0.6 and 0.9, and the fourth builds the scene.
  if (pending_->async && pending_->async->progress < 0.9f) {
    // Loading in the background: the progress climbs over a few frames, then the switch.
    pending_->async->progress = std::min(0.9f, pending_->async->progress + 0.3f);
    return;
  }
  // Taken out before building, so a load requested by the builder or by a dying component waits
  // for the next call instead of being wiped by the reset.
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
    world_.log().error("scene load: no scene named \"" + std::string(name) + "\"");
    return false;
  }
  dropPending("the scene \"" + std::string(name) + "\" was loaded at once");
  build(*index);
  return true;
}

void SceneManager::build(int index) {
  const Entry& entry = scenes_[static_cast<std::size_t>(index)];
  // The old objects go while active_ still holds the old name. The batch then holds back the
  // awakes of components the builder adds directly; copies made by instantiate wake at once even
  // here. An empty builder is allowed and still counts as a completed load.
  world_.destroyAllExceptPersistent();
  active_ = entry.name;
  world_.beginCreationBatch();
  if (entry.builder) entry.builder(world_);
  world_.endCreationBatch();
  ++loadsCompleted_;
  world_.log().info("scene loaded: " + entry.name);
}

}  // namespace cb
