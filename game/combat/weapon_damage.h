#pragma once
// A striking collider (a fist, a foot, a thrown car's killer box): on a trigger volume, it
// deals `damage` to a fighter of the tag `OtherTag` that it touches, and wrecks a traffic
// car it touches.
#include <string>

#include "engine/core/component.h"
#include "game/combat/hit_stop.h"

namespace cb {

class AudioSource;
class Collider;

class WeaponDamage : public ComponentOf<WeaponDamage> {
 public:
  static constexpr const char* kTypeName = "WeaponDamage";

  std::string OtherTag = "Enemy";  // "Player" on enemies' limbs, "Enemy" on the hero's
  float damage = 10.0f;
  Ref<AudioSource> CarExplosion;
  BlowWeight weight = BlowWeight::Light;  // how long a landed blow stops the fight

  void onTriggerEnter(Collider& other) override;
  // The contact itself, for callers that have no collider to hand.
  void strike(GameObject& other);

  static void describe(TypeBuilder<WeaponDamage>& t);
};

}  // namespace cb
