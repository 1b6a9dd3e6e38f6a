/*
 * Compares the kit's health with the previous frame's and holds the animator's hit flag up for
 * flinchSeconds after a drop.
 */
#include "game/presentation/kit_enemy_flinch.h"

#include "engine/animation/animator.h"
#include "engine/character/character_health.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"

namespace cb {
namespace {

constexpr const char* kHitFlag = "isGettingHit";

}  // namespace

void KitEnemyFlinch::start() {
  // Takes the starting health as the baseline for the first comparison.
  if (const auto* kit = gameObject().getComponent<CharacterHealth>()) lastHealth_ = kit->currentHealth;
}

void KitEnemyFlinch::update() {
  const auto* kit = gameObject().getComponent<CharacterHealth>();
  Animator* anim = gameObject().getComponent<Animator>();
  if (!kit || !anim) return;
  const double t = time().time();
  // A killing blow raises no flinch. A further drop during a flinch restarts its time, since this
  // branch is tried before the expiry.
  if (kit->currentHealth < lastHealth_ && !kit->isDead() && kit->currentHealth > 0.0f) {
    anim->SetBool(kHitFlag, true);
    flinchUntil_ = t + flinchSeconds;
  } else if (flinchUntil_ >= 0.0 && t >= flinchUntil_) {
    anim->SetBool(kHitFlag, false);
    flinchUntil_ = -1.0;
  }
  // Stored after healing too, so the next drop is measured from the raised value.
  lastHealth_ = kit->currentHealth;
}

void KitEnemyFlinch::describe(TypeBuilder<KitEnemyFlinch>& t) { t.field("flinchSeconds", &KitEnemyFlinch::flinchSeconds); }

}  // namespace cb
