/*
 * Follows one target, remembering where it last stood, and gathers the icons anew from the world's
 * items on each request.
 */
#include "engine/character/mini_map.h"

#include "engine/character/mini_map_item.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace cb {

void MiniMap::update() {
  if (!target && followRule) target = followRule();
  // Runs after the rule, so a newly named target is recorded in the same frame.
  if (GameObject* t = target.get()) lastPosition_ = t->transform().position();
}

Vec3 MiniMap::targetPosition() const {
  if (GameObject* t = target.get()) return t->transform().position();
  return lastPosition_;
}

std::vector<MiniMap::Icon> MiniMap::icons() const {
  std::vector<Icon> out;
  for (MiniMapItem* item : world().findComponents<MiniMapItem>()) {
    // A disabled item is left out like a removed one, but returns once enabled again.
    if (item->removed || !item->enabled()) continue;
    out.push_back({item->object(), item->transform().position(), item->kind});
  }
  return out;
}

void MiniMap::describe(TypeBuilder<MiniMap>& t) {
  t.field("target", &MiniMap::target)
      .field("range", &MiniMap::range)
      .getter("icons", [](const MiniMap& m) { return static_cast<int>(m.icons().size()); });
}

}  // namespace cb
