/*
 * Starts the shared safe-place win when a body tagged "Player" without a MonsterPlayer enters;
 * repeat arrivals are turned away inside the sequence.
 */
#include "game/gameplay/safe_house.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/combat/monster_player.h"
#include "game/gameplay/safe_place_completion.h"

namespace cb {

void SafeHouse::onTriggerEnter(Collider& other) {
  const GameObject& arrived = other.gameObject();
  if (!arrived.compareTag("Player") || arrived.getComponent<MonsterPlayer>()) return;
  startSequence(safePlaceCompletion(gameState(*this)));
}

}  // namespace cb
