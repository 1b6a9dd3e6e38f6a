#pragma once
// A kit-driven enemy shows the blows it takes: the damage rules give it no hit flag of
// their own, so each drop of its kit health raises "isGettingHit" for one flinch, which
// its state machine plays and its fight feedback sparks and bleeds on. No rule of the
// fight changes: this only watches the health.
#include "engine/core/component.h"

namespace cb {

class KitEnemyFlinch : public ComponentOf<KitEnemyFlinch> {
 public:
  static constexpr const char* kTypeName = "KitEnemyFlinch";

  float flinchSeconds = 0.45f;  // the length of the "hit" state

  void start() override;
  void update() override;

  static void describe(TypeBuilder<KitEnemyFlinch>& t);

 private:
  float lastHealth_ = 0.0f;
  double flinchUntil_ = -1.0;
};

}  // namespace cb
