#pragma once
// A fighter's health as the character kit keeps it: the current value and a dead flag,
// both writable from outside (damage from elsewhere, a revive), and the kit's own melee
// blows that lower it. Reaching 0 through a blow marks the fighter dead once.
#include <functional>

#include "engine/core/component.h"

namespace cb {

class CharacterHealth final : public ComponentOf<CharacterHealth> {
 public:
  static constexpr const char* kTypeName = "CharacterHealth";

  float maxHealth = 100.0f;
  float currentHealth = 100.0f;
  bool dead = false;
  // Called once when a blow takes the fighter to 0 (not for values written directly).
  std::function<void(CharacterHealth&)> onDeath;

  CharacterHealth() = default;
  // A copy keeps the numbers; what listened to the original does not follow it.
  CharacterHealth(const CharacterHealth& other)
      : ComponentOf<CharacterHealth>(other), maxHealth(other.maxHealth), currentHealth(other.currentHealth), dead(other.dead) {}

  // A melee blow of the kit: lowers the health (never below 0) and marks death at 0.
  // Nothing happens to a fighter already dead. Returns the damage actually taken.
  float TakeDamage(float amount);
  // Back on its feet with `health` (the full health when 0 or less) and not dead.
  void Revive(float health);
  bool isDead() const { return dead || currentHealth <= 0.0f; }

  static void describe(TypeBuilder<CharacterHealth>& t);
};

}  // namespace cb
