/*
 * Watches the van's health each frame; at zero it plays the blast, adds the reward to the saved
 * coins, refreshes the coin text and destroys the van.
 */
#include "game/combat/gang_van.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/combat/health_controller.h"
#include "game/gameplay/game_system.h"
#include "game/presentation/fight_effects.h"
#include "game/saved_state/game_data.h"
#include "game/saved_state/prefs.h"
#include "game/saved_state/saturating_add.h"

namespace cb {

void GangVan::update() {
  const auto* health = gameObject().getComponent<HealthController>();
  // The pending check keeps the reward from being paid twice if update runs again before the van
  // is gone.
  if (!health || health->power > 0.0f || gameObject().isDestroyPending()) return;
  World& world = gameObject().world();
  playEffectAt(world, explosion, transform().position());
  GameData::SetRewardCoin(prefs(), saturatingAdd(GameData::GetRewardCoin(prefs()), reward));
  // The coins are already saved, so a missing controller or text costs only the display.
  if (GameSystem* h = health->hud.get()) {
    if (Text* t = h->rewardText.get()) t->setText(std::to_string(GameData::GetRewardCoin(prefs())));
  }
  world.destroy(object());
}

void GangVan::describe(TypeBuilder<GangVan>& t) { t.field("explosion", &GangVan::explosion).field("reward", &GangVan::reward); }

}  // namespace cb
