#include "game/combat/health_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/character/character_health.h"
#include "engine/character/mini_map_item.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/combat_effects.h"
#include "game/combat/enemy_ai.h"
#include "game/gameplay/game_system.h"
#include "game/saved_state/constants.h"
#include "game/saved_state/game_data.h"
#include "game/saved_state/saturating_add.h"

namespace cb {

void HealthController::awake() {
  if (!anim) anim = gameObject().getComponent<Animator>();
}

CharacterHealth* HealthController::kitHealth() const { return gameObject().getComponent<CharacterHealth>(); }

void HealthController::update() {
  if (const CharacterHealth* kit = kitHealth()) power = kit->currentHealth;
}

void HealthController::setFlag(const char* name, bool value) {
  if (Animator* a = anim.get()) a->SetBool(name, value);
}

void HealthController::HealthDeduct(float damage) {
  if (!isHit) return;
  if (!std::isfinite(damage)) return;  // a blow that is not a number is no blow
  power = std::max(power - damage, 0.0f);
  // The kit's value is copied back every frame, so the blow must land there too.
  if (CharacterHealth* kit = kitHealth()) kit->currentHealth = power;

  if (isPlayer) {
    GameSystem* h = hud.get();
    if (!h) return;
    h->UpdateHealthBar(power);
  } else {
    EnemyAI* ai = gameObject().getComponent<EnemyAI>();
    if (!ai) return;  // not one of the game's own enemies: no bar, no gate, no death
    ai->bloodsplatter();
    showBar();
  }

  isHit = false;
  setFlag("isGettingHit", true);
  invoke("DisableIsHit", kHitGateSeconds);

  if (power > 0.0f || isDead) return;
  die();
}

void HealthController::showBar() {
  GameObject* bar = healthBar.get();
  if (!bar) return;
  const float fraction = total_power > 0.0f ? power / total_power : 0.0f;
  if (Image* image = bar->getComponent<Image>()) {
    image->setFill(fraction);
  } else {
    bar->transform().localScale = Vec3(fraction, kBarDepth, kBarDepth);
  }
}

void HealthController::die() {
  isDead = true;
  setFlag("isDead", true);
  if (CharacterHealth* kit = kitHealth()) kit->dead = true;
  if (MiniMapItem* icon = gameObject().getComponent<MiniMapItem>()) icon->RemoveIcon();
  if (EnemyAI* ai = gameObject().getComponent<EnemyAI>()) {
    GameData::SetRewardCoin(saturatingAdd(GameData::GetRewardCoin(), reward));
    if (GameSystem* h = hud.get()) {
      if (Text* t = h->rewardText.get()) t->setText(std::to_string(GameData::GetRewardCoin()));
    }
    ai->setEnabled(false);
  }
  if (NavMeshAgent* agent = gameObject().getComponent<NavMeshAgent>()) agent->Stop();
  playSound(deathSound);
  if (isPlayer && !Constants::levelComplete) {
    Constants::levelComplete = true;
    startSequence(PlayerGap());
    return;
  }
  if (GameSystem* h = hud.get()) h->reward += reward;
  show(healthBar, false);
  startSequence(Gap());
}

Sequence HealthController::Gap() {
  ++Constants::enemiesKilled;
  co_await wait(kDeathSeconds);
  // Each fallen enemy checks for itself; the first to find the count reached ends the level.
  if (!Constants::levelComplete && Constants::enemiesKilled == Constants::totalEnemies && !Constants::isEscapeLevel) {
    if (GameSystem* h = hud.get()) {
      Constants::levelComplete = true;
      h->isLevelEnd = true;
      h->reward += h->levelReward;
      h->LevelComplete();
    }
  }
  Engine::current().world().destroy(object());
}

Sequence HealthController::PlayerGap() {
  GameSystem* h = hud.get();
  if (!h) co_return;
  show(h->gameplayUI, false);
  show(h->touchControlsPanel, false);
  h->isLevelEnd = true;
  co_await wait(kDeathSeconds);
  if (GameSystem* later = hud.get()) later->LevelFailed();
}

void HealthController::DisableIsHit() {
  setFlag("isGettingHit", false);
  isHit = true;
}

void HealthController::describe(TypeBuilder<HealthController>& t) {
  t.op("HealthDeduct", &HealthController::HealthDeduct)
      .op("DisableIsHit", &HealthController::DisableIsHit)
      .field("power", &HealthController::power)
      .field("total_power", &HealthController::total_power)
      .field("healthBar", &HealthController::healthBar)
      .field("reward", &HealthController::reward)
      .field("isHit", &HealthController::isHit)
      .field("isPlayer", &HealthController::isPlayer)
      .field("isDead", &HealthController::isDead)
      .field("hud", &HealthController::hud)
      .field("deathSound", &HealthController::deathSound)
      .field("anim", &HealthController::anim);
}

}  // namespace cb
