#pragma once
// The health of every fighter, hero and enemy alike. All damage goes through HealthDeduct:
// a one-second hit gate, power never below 0, the hit and death flags of the animator, the
// bars, the coins of a defeated enemy, the kill count and the end of the level (the last
// enemy's fall wins it 3 s later, the hero's loses it 3 s later).
//
// Where the fighter also carries the character kit's health, that value is the authority:
// it is copied into `power` every frame, and every deduction is written back into it.
#include "engine/core/component.h"

namespace cb {

class Animator;
class AudioSource;
class CharacterHealth;
class GameSystem;

class HealthController final : public ComponentOf<HealthController> {
 public:
  static constexpr const char* kTypeName = "HealthController";

  static constexpr float kBarDepth = 1.0098f;  // the bar's height and depth scale
  static constexpr double kHitGateSeconds = 1.0;
  static constexpr double kDeathSeconds = 3.0;

  float power = 100.0f;        // current health; never below 0 after a hit
  float total_power = 100.0f;  // full health: a full bar
  ObjectRef healthBar;         // a fill image, or an object whose x scale shows the fraction
  int reward = 0;              // coins this fighter's defeat pays
  bool isHit = true;           // the hit gate: true = the next hit counts
  bool isPlayer = false;
  bool isDead = false;
  int wardedBlows = 0;  // blows that met a closed gate, for the picture; no rule reads it
  Ref<GameSystem> hud;
  Ref<AudioSource> deathSound;
  Ref<Animator> anim;  // the fighter's own when the scene leaves it empty

  void awake() override;
  void update() override;

  void HealthDeduct(float damage);
  // The same, saying whether the blow landed: past the gate, on a fighter still standing.
  bool takeBlow(float damage);
  void DisableIsHit();
  // Back on its feet with `health` (its full health when that is not a positive number): not
  // dead for itself, its animator or the kit, its death sequence stopped, its icon back.
  void Revive(float health);

  static void describe(TypeBuilder<HealthController>& t);

 private:
  CharacterHealth* kitHealth() const;
  void setFlag(const char* name, bool value);
  void showBar();
  void die();
  Sequence Gap();
  Sequence PlayerGap();
};

}  // namespace cb
