/*
 * Turns a fighter's animator state into sounds, particles, a hit flash and a camera shake. Once a
 * frame lateUpdate() compares the state, flags and ward count with those kept from the frame
 * before, and a change sets off the matching cue. A new hit also goes through blowLanded(), which
 * starts the flash and may start a shake on the striker's component. flash() and shake() work out
 * their present strength from stored times, so nothing has to count them down.
 */
#include "game/presentation/fight_feedback.h"

#include <algorithm>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/combat/health_controller.h"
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
  // Used when the state or its event is not found, or the duration is zero. Otherwise an event at
  // 0.9 s in a state of 1.5 s gives 0.6.
  constexpr float kWithoutEvent = 0.65f;
  const auto index = controller.stateIndex(state);
  if (!index) return kWithoutEvent;
  const AnimatorState& s = controller.states[*index];
  for (const AnimatorEvent& e : s.events) {
    if (e.operation == "SpecialAttackAnimationEvent" && s.duration > 0.0f) return e.seconds / s.duration;
  }
  return kWithoutEvent;
}

// What is left of a shake that began `since` seconds ago, 1 down to 0.
float shakeLeft(double since) {
  const double u = since / FightFeedback::kShakeSeconds;
  return u < 0.0 || u >= 1.0 ? 0.0f : static_cast<float>(1.0 - u);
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
  // The parameter is looked up once per controller and the answer kept until another controller is
  // put in.
  if (animator->controller != checked_) {
    checked_ = animator->controller;
    hasGround_ = checked_->parameterIndex("OnGround").has_value();
  }
  const bool hasGround = hasGround_;
  // A controller with no "OnGround" counts as grounded all the time, so it gives no landing of its
  // own.
  const bool grounded = !hasGround || animator->GetBool("OnGround");

  // The first pass has nothing to compare with and only records, so a fighter who appears already
  // hit, dead or in mid-swing sets off no cue.
  if (seen_) {
    if (!sameState && isSwing(lastState_)) play(cues.swingSound);
    // Only the flag's rise counts: a further blow while it is still up adds no sparks, sound or
    // flash.
    if (hit && !wasHit_) {
      blowLanded(feet);
      playEffectAt(world, cues.effects.sparks, feet + Vec3(0.0f, headHeight, 0.0f));
      if (bloodOnHit) playEffectAt(world, cues.effects.blood, feet + Vec3(0.0f, headHeight, 0.0f));
      play(cues.hitSound);
    }
    if (dead && !wasDead_) play(cues.deathSound);
    if (const HealthController* health = owner.getComponent<HealthController>()) {
      // A blow that met the closed guard: a grey puff and a dull knock, no sparks or flash.
      if (health->wardedBlows > wardsSeen_) {
        playEffectAt(world, cues.effects.landingDust, feet + Vec3(0.0f, headHeight * 0.8f, 0.0f));
        play(cues.wardSound);
        ++wardsShown_;
      }
      // Brought level even when nothing was shown; two warded blows in one frame share one puff.
      wardsSeen_ = health->wardedBlows;
    }
    if (grounded && !wasGrounded_) {
      playEffectAt(world, cues.effects.landingDust, feet);
      playEffectAt(world, cues.effects.cracks, feet);
      play(cues.landingSound);
    }
    const bool slamming = lastState_ == "SpecialAttack";
    const float slamAt = slamming ? slamMoment(*animator->controller, lastState_) : 1.0f;
    // Fires on the frame that crosses the slam moment. With slamAt 0.6, going from 0.58 to 0.61
    // fires and the next frame, starting from 0.61, does not. On a newly entered state lastTime_
    // belongs to the state before, so it is not consulted.
    if (slamming && t >= slamAt && (!sameState || lastTime_ < slamAt)) {
      playEffectAt(world, cues.effects.specialBurst, feet);
      playEffectAt(world, cues.effects.cracks, feet);
      play(cues.crackSound);
      shakeFrom_ = now();
      shakeStrength_ = std::max(shakeStrength_ * shakeLeft(now() - shakeFrom_), kSlamShake);
    }
  }
  // Written after all the comparisons, since these are the values the next frame is measured
  // against.
  seen_ = true;
  lastTime_ = t;
  wasHit_ = hit;
  wasDead_ = dead;
  wasGrounded_ = grounded;
}

double FightFeedback::now() const { return gameObject().world().time().time(); }

// The striker: the nearest standing fighter of the other side within reach of a blow. A
// kick or the special landing shakes the camera.
void FightFeedback::blowLanded(const Vec3& feet) {
  const double t = now();
  flashUntil_ = t + kFlashSeconds;
  GameObject& owner = gameObject();
  const char* other = owner.compareTag("Player") ? "Enemy" : "Player";
  GameObject* striker = nullptr;
  // Starts at the reach limit in metres, so a fighter 3 m away or more cannot be chosen, and
  // nearer ones narrow it.
  float best = 3.0f;
  for (ObjectRef ref : owner.world().findAllWithTag(other)) {
    GameObject* o = ref.get();
    if (!o || o->isTemplate() || !o->activeInHierarchy()) continue;
    Vec3 d = feet - o->transform().position();
    // Distance is measured along the ground, so a striker in mid-jump is not ruled out by height.
    d.y = 0.0f;
    const float len = glm::length(d);
    if (len < best) {
      best = len;
      striker = o;
    }
  }
  if (!striker) return;
  const Animator* moves = striker->getComponent<Animator>();
  if (!moves) return;
  const std::string state = moves->currentState();
  if (state == "kickL" || state == "kickR" || state == "kick" || state == "SpecialAttack") {
    FightFeedback* theirs = striker->getComponent<FightFeedback>();
    // The shake is kept on the striker's component when there is one, otherwise on the fighter who
    // was hit.
    FightFeedback& shaker = theirs ? *theirs : *this;
    // What is left of an earlier shake is read before its start time is moved, so a stronger one
    // still running is not cut down.
    shaker.shakeStrength_ = std::max(shaker.shake(), kHeavyShake);
    shaker.shakeFrom_ = t;
  }
}

float FightFeedback::flash() const {
  const double left = flashUntil_ - now();
  // The factor 1.5 with the cap holds the flash at full for its first third, then fades it: with
  // two thirds left it is 1, with half left 0.75, with one third left 0.5.
  return left > 0.0 ? static_cast<float>(std::min(1.0, left / kFlashSeconds * 1.5)) : 0.0f;
}

float FightFeedback::shake() const {
  // A negative start time stands for no shake at all.
  if (shakeFrom_ < 0.0) return 0.0f;
  return shakeStrength_ * shakeLeft(now() - shakeFrom_);
}

void FightFeedback::describe(TypeBuilder<FightFeedback>& t) {
  t.field("headHeight", &FightFeedback::headHeight).field("bloodOnHit", &FightFeedback::bloodOnHit);
}

}  // namespace cb
