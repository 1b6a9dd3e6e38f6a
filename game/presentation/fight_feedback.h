#pragma once
// What a fighter's moves look and sound like beyond its pose: the whoosh of each swing,
// sparks, blood and a thud when a blow lands on it, its fall, dust and cracks where the
// hero lands and the burst and cracks of the special attack. It watches the fighter's animator, so it follows
// whatever the combat code sets there, and owns no rule of the fight.
#include <memory>
#include <string>

#include "engine/animation/animator.h"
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
  Ref<AudioSource> wardSound;  // a blow that met a closed guard
};

class FightFeedback : public ComponentOf<FightFeedback> {
 public:
  static constexpr const char* kTypeName = "FightFeedback";

  FightCues cues;
  float headHeight = 1.6f;
  bool bloodOnHit = true;  // off where the fighter's own behaviour already bleeds

  // How long a landed blow reads on the figure: the struck one flashes and a heavy blow
  // shakes the camera. The hold and the knock-back are the fight's own (HitStop).
  static constexpr double kFlashSeconds = 0.14;
  static constexpr double kShakeSeconds = 0.3;
  static constexpr float kHeavyShake = 0.6f;  // a kick or the special landing
  static constexpr float kSlamShake = 1.0f;   // the special's slam

  void lateUpdate() override;

  // What the drawing of this fighter adds to its moves, all presentation: 0..1 of a flash
  // and how hard it asks the camera to shake (0..1).
  float flash() const;
  float shake() const;
  // Blows warded off so far, as the picture has shown them.
  int wardsShown() const { return wardsShown_; }

  static void describe(TypeBuilder<FightFeedback>& t);

 private:
  void blowLanded(const Vec3& feet);
  double now() const;

  int wardsShown_ = 0;
  int wardsSeen_ = 0;
  double flashUntil_ = -1.0;
  double shakeFrom_ = -1.0;
  float shakeStrength_ = 0.0f;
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
