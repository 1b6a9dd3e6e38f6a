/*
 * Applies blows and revivals to a fighter's health, with the dead flag making sure that later
 * blows are ignored until Revive clears it.
 */
#include "engine/character/character_health.h"

#include <algorithm>
#include <cmath>

namespace cb {

float CharacterHealth::TakeDamage(float amount) {
  if (dead || !(amount > 0.0f)) return 0.0f;  // a NaN blow is no blow
  const float before = currentHealth;
  currentHealth = std::max(currentHealth - amount, 0.0f);
  if (currentHealth <= 0.0f) {
    dead = true;
    // The flag is set first, so a blow dealt from inside the callback does nothing.
    if (onDeath) onDeath(*this);
  }
  return before - currentHealth;
}

void CharacterHealth::Revive(float health) {
  // NaN and infinity also give maxHealth; a finite value above maxHealth is kept.
  currentHealth = health > 0.0f && std::isfinite(health) ? health : maxHealth;
  dead = false;
}

void CharacterHealth::describe(TypeBuilder<CharacterHealth>& t) {
  t.op("Revive", &CharacterHealth::Revive)
      .field("maxHealth", &CharacterHealth::maxHealth)
      .field("currentHealth", &CharacterHealth::currentHealth)
      .field("dead", &CharacterHealth::dead);
}

}  // namespace cb
