#include "game/presentation/fight_feedback.h"

#include <string_view>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/animation/animator_controller.h"

namespace cb {
namespace {

bool isSwing(std::string_view s) {
  for (std::string_view m : {"punchL", "punchR", "kickL", "kickR", "leftPunch", "rightPunch", "attack", "kick"}) {
    if (s == m) return true;
  }
  return false;
}

// When the special attack's slam lands: where its area blow opens, 0..1 through the state.
float slamMoment(const AnimatorController& controller, std::string_view state) {
  constexpr float kWithoutEvent = 0.65f;
  const auto index = controller.stateIndex(state);
  if (!index) return kWithoutEvent;
  const AnimatorState& s = controller.states[*index];
  for (const AnimatorEvent& e : s.events) {
    if (e.operation == "SpecialAttackAnimationEvent" && s.duration > 0.0f) return e.seconds / s.duration;
  }
  return kWithoutEvent;
}

void play(const Ref<AudioSource>& sound) {
  if (AudioSource* s = sound.get()) s->Play();
}

}  // namespace

void FightFeedback::lateUpdate() {
  GameObject& owner = gameObject();
  const Animator* animator = owner.getComponent<Animator>();
  if (!animator || !animator->controller) return;
  World& world = owner.world();
  const Vec3 feet = owner.transform().position();
  // The state's name is copied only when it changes: this runs for every fighter each frame.
  const bool sameState = seen_ && animator->isInState(lastState_);
  if (!sameState) lastState_ = animator->currentState();
  const float t = animator->normalizedTime();
  const bool hit = animator->GetBool("isGettingHit");
  const bool dead = animator->GetBool("isDead");
  if (animator->controller != checked_) {
    checked_ = animator->controller;
    hasGround_ = checked_->parameterIndex("OnGround").has_value();
  }
  const bool hasGround = hasGround_;
  const bool grounded = !hasGround || animator->GetBool("OnGround");

  if (seen_) {
    if (!sameState && isSwing(lastState_)) play(cues.swingSound);
    if (hit && !wasHit_) {
      playEffectAt(world, cues.effects.sparks, feet + Vec3(0.0f, headHeight, 0.0f));
      if (bloodOnHit) playEffectAt(world, cues.effects.blood, feet + Vec3(0.0f, headHeight, 0.0f));
      play(cues.hitSound);
    }
    if (dead && !wasDead_) play(cues.deathSound);
    if (grounded && !wasGrounded_) {
      playEffectAt(world, cues.effects.landingDust, feet);
      playEffectAt(world, cues.effects.cracks, feet);
      play(cues.landingSound);
    }
    const bool slamming = lastState_ == "SpecialAttack";
    const float slamAt = slamming ? slamMoment(*animator->controller, lastState_) : 1.0f;
    if (slamming && t >= slamAt && (!sameState || lastTime_ < slamAt)) {
      playEffectAt(world, cues.effects.specialBurst, feet);
      playEffectAt(world, cues.effects.cracks, feet);
      play(cues.crackSound);
    }
  }
  seen_ = true;
  lastTime_ = t;
  wasHit_ = hit;
  wasDead_ = dead;
  wasGrounded_ = grounded;
}

void FightFeedback::describe(TypeBuilder<FightFeedback>& t) {
  t.field("headHeight", &FightFeedback::headHeight).field("bloodOnHit", &FightFeedback::bloodOnHit);
}

}  // namespace cb
