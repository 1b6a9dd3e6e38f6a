#pragma once
// What a fighter's moves look and sound like beyond its pose: the whoosh of each swing,
// sparks, blood and a thud when a blow lands on it, its fall, dust and cracks where the
// hero lands and the burst and cracks of the special attack. It watches the fighter's animator, so it follows
// whatever the combat code sets there, and owns no rule of the fight.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "game/presentation/fight_effects.h"

namespace cb {

class AudioSource;
struct AnimatorController;

// The effects and sounds, shared by every fighter of a scene.
struct FightCues {
  CombatEffects effects;
  Ref<AudioSource> swingSound;
  Ref<AudioSource> hitSound;
  Ref<AudioSource> deathSound;
  Ref<AudioSource> landingSound;
  Ref<AudioSource> crackSound;
};

class FightFeedback : public ComponentOf<FightFeedback> {
 public:
  static constexpr const char* kTypeName = "FightFeedback";

  FightCues cues;
  float headHeight = 1.6f;
  bool bloodOnHit = true;  // off where the fighter's own behaviour already bleeds

  void lateUpdate() override;

  static void describe(TypeBuilder<FightFeedback>& t);

 private:
  std::string lastState_;
  float lastTime_ = 0.0f;
  bool seen_ = false;
  bool wasHit_ = false;
  bool wasDead_ = false;
  bool wasGrounded_ = true;
  std::shared_ptr<const AnimatorController> checked_;  // the controller hasGround_ was read from
  bool hasGround_ = false;
};

}  // namespace cb
