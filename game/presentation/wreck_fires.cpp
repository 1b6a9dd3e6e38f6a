/*
 * Looks for tagged wrecks at intervals and gives each new one a blast and a lasting fire,
 * remembering its id so that later looks pass it over.
 */
#include "game/presentation/wreck_fires.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace cb {

void WreckFires::update() {
  World& world = gameObject().world();
  const double now = world.time().time();
  if (now < nextLook_) return;
  // Counted from now, so a long frame leads to one look and not a burst of overdue ones.
  nextLook_ = now + static_cast<double>(lookEvery);
  // Ids of wrecks that no longer exist are dropped, which keeps the list from growing through a
  // long level.
  std::erase_if(burning_, [&](ObjectId id) { return world.object(id) == nullptr; });
  for (ObjectRef ref : world.findAllWithTag(wreckTag)) {
    GameObject* wreck = ref.get();
    if (!wreck || std::find(burning_.begin(), burning_.end(), wreck->id()) != burning_.end()) continue;
    burning_.push_back(wreck->id());
    playEffectAt(world, explosion, wreck->transform().position());
    setBurning(world, *wreck, fire);
  }
}

void WreckFires::describe(TypeBuilder<WreckFires>& t) {
  t.field("wreckTag", &WreckFires::wreckTag).field("lookEvery", &WreckFires::lookEvery);
}

}  // namespace cb
