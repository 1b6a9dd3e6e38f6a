#include "game/combat/melee_enemy_death.h"

#include "engine/character/character_health.h"
#include "engine/character/melee_ai.h"
#include "engine/character/mini_map_item.h"
#include "engine/core/game_object.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/game_timer.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/saved_state/constants.h"
#include "game/saved_state/game_state.h"

namespace cb {

void MeleeEnemyDeath::awake() {
  MeleeAI* ai = gameObject().getComponent<MeleeAI>();
  if (!ai) return;
  Ref<MeleeEnemyDeath> self(this);
  ai->addSearchHook([self](MeleeAI& searching) {
    if (MeleeEnemyDeath* s = self.get()) s->countDeath(searching);
  });
}

void MeleeEnemyDeath::countDeath(MeleeAI& ai) {
  const CharacterHealth* health = ai.health();
  if (!health || health->currentHealth > 0.0f || !EnemyDead) return;
  ai.SetDestination(transform().position());
  ai.dropTarget();
  ++gameState(*this).constants.enemiesKilled;
  EnemyDead = false;
  if (MiniMapItem* icon = gameObject().getComponent<MiniMapItem>()) icon->RemoveIcon();
  // A level already over (won, or lost with the hero) is not won again by a late fall.
  if (gameState(*this).constants.enemiesKilled == gameState(*this).constants.totalEnemies && !gameState(*this).constants.levelComplete) Complete();
}

void MeleeEnemyDeath::Complete() { startSequence(completion()); }

Sequence MeleeEnemyDeath::completion() {
  // The director and the level controller are looked up again after every wait.
  auto levelController = [this] {
    GameplayHandler* director = gameState(*this).gameplayHandler.get();
    return director ? director->hud.get() : nullptr;
  };
  GameplayHandler* director = gameState(*this).gameplayHandler.get();
  if (!director) co_return;
  GameSystem* hud = levelController();
  if (!hud) co_return;
  // The fall decides the level now; an ending that came first keeps it.
  if (!hud->decide(LevelEnding::KitEnemies)) co_return;
  if (GameTimer* clock = director->countdown()) clock->setEnabled(false);
  show(hud->LevelCompText, true);
  co_await wait(kBannerSeconds);
  if (!(hud = levelController())) co_return;
  show(hud->LevelCompText, false);
  show(hud->LoadingPanel, true);
  co_await wait(kLoadingSeconds);
  if (GameplayHandler* later = gameState(*this).gameplayHandler.get()) later->End();
}

void MeleeEnemyDeath::describe(TypeBuilder<MeleeEnemyDeath>& t) {
  t.op("Complete", &MeleeEnemyDeath::Complete).field("EnemyDead", &MeleeEnemyDeath::EnemyDead);
}

}  // namespace cb
