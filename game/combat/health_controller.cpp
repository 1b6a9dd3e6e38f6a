#include "game/combat/health_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/character/character_health.h"
#include "engine/character/mini_map_item.h"
#include "engine/runtime/engine.h"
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
#include "game/saved_state/game_state.h"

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

void HealthController::HealthDeduct(float damage) { takeBlow(damage); }

bool HealthController::takeBlow(float damage) {
  if (!isHit) {
    // Swallowed by the gate: the picture shows it warded off, unlike a blow that lands.
    if (!isDead) ++wardedBlows;
    return false;
  }
  if (!std::isfinite(damage)) return false;  // a blow that is not a number is no blow
  const CharacterHealth* standing = kitHealth();
  const bool landed = !isDead && !(standing && standing->dead);
  power = std::max(power - damage, 0.0f);
  // The kit's value is copied back every frame, so the blow must land there too.
  if (CharacterHealth* kit = kitHealth()) kit->currentHealth = power;

  if (isPlayer) {
    GameSystem* h = hud.get();
    if (!h) return landed;
    h->UpdateHealthBar(power);
  } else {
    EnemyAI* ai = gameObject().getComponent<EnemyAI>();
    if (!ai) return landed;  // not one of the game's own enemies: no bar, no gate, no death
    ai->bloodsplatter();
    showBar();
  }

  isHit = false;
  setFlag("isGettingHit", true);
  invoke("DisableIsHit", kHitGateSeconds);

  if (power > 0.0f || isDead) return landed;
  die();
  return landed;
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
    GameData::SetRewardCoin(prefs(), saturatingAdd(GameData::GetRewardCoin(prefs()), reward));
    if (GameSystem* h = hud.get()) {
      if (Text* t = h->rewardText.get()) t->setText(std::to_string(GameData::GetRewardCoin(prefs())));
    }
    ai->setEnabled(false);
  }
  if (NavMeshAgent* agent = gameObject().getComponent<NavMeshAgent>()) agent->Stop();
  playSound(deathSound);
  if (isPlayer) {
    GameSystem* h = hud.get();
    if (h && h->decide(LevelEnding::HeroFell)) {
      startSequence(PlayerGap());
      return;
    }
  }
  if (GameSystem* h = hud.get()) h->reward += reward;
  show(healthBar, false);
  startSequence(Gap());
}

Sequence HealthController::Gap() {
  // A hero who falls once the level is over is no defeated enemy: he is not counted.
  if (!isPlayer) {
    ++gameState(*this).constants.enemiesKilled;
    // The fall that completes the count decides the level at once, so nothing that comes
    // during the 3 s before the screen (the hero's fall, time-up) can take the win away.
    if (gameState(*this).constants.enemiesKilled == gameState(*this).constants.totalEnemies && !gameState(*this).constants.isEscapeLevel) {
      if (GameSystem* h = hud.get()) h->decide(LevelEnding::Kills);
    }
  }
  co_await wait(kDeathSeconds);
  // Each fallen enemy checks for itself; the first to find the count's win still unpaid pays
  // it, so two last enemies falling a second apart win 3 s after the first of them.
  if (GameSystem* h = hud.get(); h && h->ending() == LevelEnding::Kills && h->winPending()) {
    h->reward += h->levelReward;
    h->LevelComplete();
  }
  gameObject().world().destroy(object());
}

Sequence HealthController::PlayerGap() {
  GameSystem* h = hud.get();
  if (!h) co_return;
  show(h->gameplayUI, false);
  show(h->touchControlsPanel, false);
  h->isLevelEnd = true;
  co_await wait(kDeathSeconds);
  // A revive in the meantime stops this sequence; the check is for a level decided anew.
  if (GameSystem* later = hud.get(); later && later->ending() == LevelEnding::HeroFell) later->LevelFailed();
}

void HealthController::Revive(float health) {
  stopSequences();  // the death sequence, if it runs
  const float revived = health > 0.0f && std::isfinite(health) ? health : total_power;
  power = revived;
  isDead = false;
  setFlag("isDead", false);
  if (CharacterHealth* kit = kitHealth()) kit->Revive(revived);
  if (MiniMapItem* icon = gameObject().getComponent<MiniMapItem>()) icon->removed = false;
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
