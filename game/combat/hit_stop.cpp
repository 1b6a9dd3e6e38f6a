/*
 * Times two short effects on a fighter, a freeze and then a push. blowLanded starts them: it calls
 * hold on both sides, then knockBack on the struck, whose push waits as knockPending_ while a
 * freeze lasts. update releases the freeze, opens the rest period and starts the waiting push, and
 * later ends that push when its own time is up.
 */
#include "game/combat/hit_stop.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/character/melee_ai.h"
#include "engine/character/third_person_motor.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace cb {
namespace {

// A due time reached within rounding: holds end on the frame they are due, not one late.
constexpr double kDueSlack = 1e-9;

}  // namespace

// A hold of 0.05 s taken at 10.0 is due at 10.05; released then, the fighter rests until 10.35, so
// a call at 10.2 returns false. The test !(seconds > 0.0) turns away NaN along with zero and
// negatives.
bool HitStop::hold(double seconds) {
  const double now = time().time();
  if (holding_ || now + kDueSlack < restUntil_ || !(seconds > 0.0)) return false;
  holding_ = true;
  holdUntil_ = now + seconds;
  ++holdsTaken_;
  // A push under way gives way to the hold; the motor keeps its own for after.
  if (knockUntil_ > 0.0) endKnock();
  setFrozen(true);
  return true;
}

// With a share of 1, Heavy's 0.45 m becomes 0.45 / 0.12 = 3.75 m/s along the flat unit direction.
// Two fighters on the same spot give no direction, so nothing is pushed.
void HitStop::knockBack(Vec3 away, float metres) {
  away.y = 0.0f;
  const float length = glm::length(away);
  if (!(length > 1e-4f) || !(metres > 0.0f) || !std::isfinite(length) || !(knockShare > 0.0f)) return;
  const float share = std::isfinite(knockShare) ? std::clamp(knockShare, 0.0f, 1.0f) : 0.0f;
  knockVelocity_ = away / length * (metres * share / static_cast<float>(kKnockSeconds));
  knockPending_ = true;
  if (!holding_) startKnock();
}

void HitStop::update() {
  const double now = time().time();
  if (holding_ && now + kDueSlack >= holdUntil_) {
    holding_ = false;
    restUntil_ = now + kRestSeconds;
    // Comes before startKnock because setFrozen(false) calls endImpel, which would cancel a push
    // already given to the agent.
    setFrozen(false);
    if (knockPending_) startKnock();
  }
  if (knockUntil_ > 0.0 && now + kDueSlack >= knockUntil_) endKnock();
}

// Releases the fighter here because update, which normally does it, does not run on a disabled
// component; a waiting push is dropped.
void HitStop::onDisable() {
  if (holding_) {
    holding_ = false;
    setFrozen(false);
  }
  knockPending_ = false;
  endKnock();
}

void HitStop::setFrozen(bool on) {
  GameObject& owner = gameObject();
  if (Animator* a = owner.getComponent<Animator>()) a->paused = on;
  if (ThirdPersonMotor* m = owner.getComponent<ThirdPersonMotor>()) m->setHeld(on);
  if (MeleeAI* ai = owner.getComponent<MeleeAI>()) ai->pause(on);
  if (NavMeshAgent* agent = owner.getComponent<NavMeshAgent>()) {
    if (on) {
      agent->impel(Vec3(0.0f));
    } else {
      agent->endImpel();
    }
  }
}

void HitStop::startKnock() {
  knockPending_ = false;
  knockUntil_ = time().time() + kKnockSeconds;
  GameObject& owner = gameObject();
  // The motor is told how long the shove lasts; the agent is not, so endKnock has to end its push.
  if (ThirdPersonMotor* m = owner.getComponent<ThirdPersonMotor>()) m->shove(knockVelocity_, kKnockSeconds);
  if (NavMeshAgent* agent = owner.getComponent<NavMeshAgent>()) agent->impel(knockVelocity_);
}

void HitStop::endKnock() {
  if (knockUntil_ <= 0.0) return;
  knockUntil_ = 0.0;
  if (holding_) return;  // the hold keeps the agent standing
  if (NavMeshAgent* agent = gameObject().getComponent<NavMeshAgent>()) agent->endImpel();
}

void HitStop::describe(TypeBuilder<HitStop>& t) {
  t.field("knockShare", &HitStop::knockShare)
      .getter("held", [](const HitStop& h) { return h.held(); })
      .getter("knocked", [](const HitStop& h) { return h.knocked(); })
      .getter("holdsTaken", [](const HitStop& h) { return h.holdsTaken(); });
}

void blowLanded(GameObject* striker, GameObject& struck, BlowWeight weight) {
  const BlowFeel feel = blowFeel(weight);
  if (striker == &struck) striker = nullptr;
  if (striker) {
    if (HitStop* own = striker->getComponent<HitStop>()) own->hold(feel.holdSeconds);
  }
  HitStop* stop = struck.getComponent<HitStop>();
  if (!stop) return;
  // The result is not needed: a fighter still resting refuses the hold, and knockBack then starts
  // its push at once.
  stop->hold(feel.holdSeconds);
  if (striker) stop->knockBack(struck.transform().position() - striker->transform().position(), feel.knockMetres);
}

GameObject* strikerOf(GameObject& limb) {
  // Begins with the limb itself; the null at the end of the chain is what blowLanded takes as no
  // striker.
  for (GameObject* o = &limb; o; o = o->transform().parent().get()) {
    if (o->getComponent<HitStop>()) return o;
  }
  return nullptr;
}

}  // namespace cb
