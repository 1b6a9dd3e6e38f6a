#pragma once
// The area blow of the hero's special attack: armed by the special attack, it deals 50 to
// the first enemy found in its volume and is spent, even when that enemy's hit gate
// swallows the blow.
#include "engine/core/component.h"

namespace cb {

class Collider;

class KillEverything : public ComponentOf<KillEverything> {
 public:
  static constexpr const char* kTypeName = "KillEverything";
  static constexpr float kDamage = 50.0f;

  bool attack = false;

  void onTriggerStay(Collider& other) override;

  static void describe(TypeBuilder<KillEverything>& t);
};

}  // namespace cb
