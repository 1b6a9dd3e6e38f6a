/*
 * Turns the object towards an enemy while one of five swing states plays. Each physics step reads
 * the animator's state and time and compares them with the last step's to notice a new swing. Only
 * then is a target picked, and the later steps of that swing turn towards the same one by a
 * limited angle. Directions are flattened to the ground first, so height plays no part in the
 * choice or the turn.
 */
#include "game/combat/strike_aim.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/character/third_person_motor.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/combat/health_controller.h"

namespace cb {
namespace {

const Vec3 kUp(0.0f, 1.0f, 0.0f);

bool isSwing(std::string_view state) {
  return state == "punchL" || state == "punchR" || state == "kickL" || state == "kickR" || state == "SpecialAttack";
}

// Returns false and leaves `out` alone when the flattened vector is too short to give a direction;
// the negated test catches NaN too.
bool flatUnit(Vec3 v, Vec3& out) {
  v.y = 0.0f;
  const float len = std::sqrt(v.x * v.x + v.z * v.z);
  if (!(len > 1e-4f) || !std::isfinite(len)) return false;
  out = v / len;
  return true;
}

// Signed turn from `from` to `to` about world up, in radians (positive turns +Z to +X).
float signedTurn(const Vec3& from, const Vec3& to) {
  return std::atan2(from.z * to.x - from.x * to.z, from.x * to.x + from.z * to.z);
}

// An enemy without a health controller counts as standing.
bool standing(const GameObject& enemy) {
  const HealthController* health = enemy.getComponent<HealthController>();
  return !health || (!health->isDead && health->power > 0.0f);
}

}  // namespace

ObjectRef StrikeAim::pickTarget() const {
  const Transform& t = transform();
  Vec3 facing;
  if (!flatUnit(t.forward(), facing)) return {};
  const Vec3 here = t.position();
  // The cone is compared by cosine: 60 degrees gives 0.5, so a dot product under 0.5 lies outside.
  const float cosCone = std::cos(glm::radians(std::clamp(coneDegrees, 0.0f, 180.0f)));
  ObjectRef best;
  float bestDistance = reach;
  for (ObjectRef ref : gameObject().world().findAllWithTag(enemyTag)) {
    const GameObject* e = ref.get();
    if (!e || e->isTemplate() || e->isDestroyPending() || !e->activeInHierarchy() || !standing(*e)) continue;
    Vec3 to = e->transform().position() - here;
    to.y = 0.0f;
    const float distance = std::sqrt(to.x * to.x + to.z * to.z);
    // The limit starts at `reach` and shrinks to the nearest found so far; a NaN distance fails
    // the test as well.
    if (!(distance <= bestDistance)) continue;
    Vec3 dir;
    // Right on top of him any way counts as ahead.
    if (flatUnit(to, dir) && dir.x * facing.x + dir.z * facing.z < cosCone) continue;
    best = ref;
    bestDistance = distance;
  }
  return best;
}

void StrikeAim::fixedUpdate() {
  const Animator* anim = gameObject().getComponent<Animator>();
  if (!anim) return;
  // Held in a hit-stop, the hero turns no more than he moves.
  if (const ThirdPersonMotor* motor = gameObject().getComponent<ThirdPersonMotor>(); motor && motor->held()) return;
  const std::string state = anim->currentState();
  const float time = anim->normalizedTime();
  const bool swinging = isSwing(state);
  // The same state with its time gone backwards is a new swing, so a repeated punch picks afresh.
  const bool freshSwing = swinging && (state != lastState_ || time < lastTime_);
  lastState_ = state;
  lastTime_ = time;
  if (!swinging) {
    target_ = {};
    return;
  }
  if (freshSwing) target_ = pickTarget();
  const GameObject* enemy = target_.get();
  // A target that falls in mid-swing is dropped and not replaced before the next fresh swing.
  if (!enemy || !standing(*enemy)) {
    target_ = {};
    return;
  }
  Transform& t = transform();
  Vec3 facing, wanted;
  if (!flatUnit(t.forward(), facing) || !flatUnit(enemy->transform().position() - t.position(), wanted)) return;
  const float turn = signedTurn(facing, wanted);
  // The largest turn in one step: at 900 degrees a second, a quarter turn takes a tenth of a
  // second.
  const float most = glm::radians(turnDegreesPerSecond) * static_cast<float>(Time::kFixedStep);
  const float step = std::clamp(turn, -most, most);
  if (step == 0.0f) return;
  t.setRotation(glm::angleAxis(step, kUp) * t.rotation());
}

void StrikeAim::describe(TypeBuilder<StrikeAim>& t) {
  t.field("coneDegrees", &StrikeAim::coneDegrees)
      .field("reach", &StrikeAim::reach)
      .field("turnDegreesPerSecond", &StrikeAim::turnDegreesPerSecond)
      .getter("target", [](const StrikeAim& a) { return a.target().id(); });
}

}  // namespace cb
