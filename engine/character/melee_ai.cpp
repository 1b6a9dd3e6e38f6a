/*
 * Drives a fighter as a state machine stepped by update. A timed search fills target_, then update
 * chases it or, in reach, has chooseInRange roll for a guard, a side step or a swing. mode_ and
 * modeUntil_ carry that choice across frames, and a swing hits only when update finds its time up
 * and calls land. Death is noticed in SearchTarget, and no method here leaves the Dead mode again.
 */
#include "engine/character/melee_ai.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/character/character_health.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace cb {
namespace {

float flatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// A target that lies dead is no target.
bool alive(const GameObject& o) {
  // A target without a CharacterHealth counts as alive, so it can be hunted too.
  const CharacterHealth* h = o.getComponent<CharacterHealth>();
  return !h || !h->isDead();
}

}  // namespace

// Settings are listed by hand: a new one must be added here, or copies get its default value.
MeleeAI::MeleeAI(const MeleeAI& other)
    : ComponentOf<MeleeAI>(other),
      targetTag(other.targetTag),
      sightRange(other.sightRange),
      sightAngle(other.sightAngle),
      strikeDistance(other.strikeDistance),
      closeDistance(other.closeDistance),
      strikeDamage(other.strikeDamage),
      windUp(other.windUp),
      recovery(other.recovery),
      blockChance(other.blockChance),
      dodgeChance(other.dodgeChance),
      blockTime(other.blockTime),
      dodgeDistance(other.dodgeDistance),
      searchInterval(other.searchInterval),
      animatorNames(other.animatorNames),
      dealDamage(other.dealDamage) {}

CharacterHealth* MeleeAI::health() const { return gameObject().getComponent<CharacterHealth>(); }

// Makes the first search due in the very next update instead of one interval later.
void MeleeAI::start() { nextSearch_ = time().time(); }

void MeleeAI::SetDestination(Vec3 destination) {
  if (auto* agent = gameObject().getComponent<NavMeshAgent>()) {
    // Holding, dying or standing in reach stops the agent, so it is resumed before it gets a new
    // place to go.
    agent->Resume();
    agent->SetDestination(destination);
  }
}

// The range is measured in full 3D but the cone only on the ground plane. Nothing standing between
// the two is considered.
bool MeleeAI::canSee(const GameObject& candidate) const {
  const Vec3 own = transform().position();
  const Vec3 other = candidate.transform().position();
  if (glm::length(other - own) > sightRange) return false;
  Vec3 toward = other - own;
  toward.y = 0.0f;
  const float len = glm::length(toward);
  // A candidate straight above or below has no ground direction to compare, so range alone
  // decides.
  if (len < 1e-4f) return true;
  Vec3 facing = transform().forward();
  facing.y = 0.0f;
  if (glm::length(facing) < 1e-4f) return true;
  const float cosAngle = glm::dot(toward / len, glm::normalize(facing));
  // sightAngle is the whole cone, hence the half: 140 degrees allows 70 to either side, a cosine
  // of about 0.34 or more.
  return cosAngle >= std::cos(glm::radians(sightAngle * 0.5f));
}

void MeleeAI::SearchTarget() {
  // Its own death comes first, so a fighter that has just died picks no new target in this pass.
  // The hooks below run even for a dead one.
  if (mode_ != Mode::Dead) {
    if (const CharacterHealth* own = health(); own && own->isDead()) die();
  }
  if (mode_ != Mode::Dead) {
    GameObject* current = target_.get();
    // Dropping a hidden or dead target here lets the same pass choose another.
    if (current && (!current->activeInHierarchy() || !alive(*current))) target_.reset();
    if (!target_) {
      // Once seen, a target is chased for good; until then, the nearest one in sight.
      GameObject* best = nullptr;
      float bestDistance = 0.0f;
      for (const ObjectRef& ref : world().findAllWithTag(targetTag)) {
        GameObject* candidate = ref.get();
        if (!candidate || candidate == &gameObject() || !alive(*candidate) || !canSee(*candidate)) continue;
        const float d = glm::length(candidate->transform().position() - transform().position());
        if (!best || d < bestDistance) {
          best = candidate;
          bestDistance = d;
        }
      }
      if (best) target_ = best->ref();
    }
  }
  // A hook may destroy or disable this component; the list is walked by index on a copy.
  const auto hooks = searchHooks_;
  for (const auto& hook : hooks) hook(*this);
}

void MeleeAI::hold(bool on) {
  if (held_ == on) return;
  held_ = on;
  // Letting go needs no more work, since the mode is already Idle and the next update chooses
  // afresh.
  if (!on || mode_ == Mode::Dead) return;
  // The guard is a bool that stays up until cleared, and going Idle skips the place in update that
  // clears it.
  if (mode_ == Mode::Blocking) setBool(animatorNames.blocking, false);
  mode_ = Mode::Idle;
  if (auto* agent = gameObject().getComponent<NavMeshAgent>()) agent->Stop();
  setMoving(false);
}

void MeleeAI::pause(bool on) {
  if (paused_ == on) return;
  paused_ = on;
  const double t = time().time();
  if (on) {
    pausedAt_ = t;
    return;
  }
  const double stood = std::max(t - pausedAt_, 0.0);
  // Both deadlines move by the time stood still. A swing due at 10.35, paused from 10.10 to 10.60,
  // lands at 10.85 and so keeps its 0.25 s.
  modeUntil_ += stood;
  nextSearch_ += stood;
}

void MeleeAI::update() {
  if (paused_) return;
  const double t = time().time();
  if (t >= nextSearch_) {
    // Counted from now, not from the old deadline, so a long frame is not followed by a burst of
    // catch-up searches.
    nextSearch_ = t + searchInterval;
    SearchTarget();
  }
  // Tested after the search, which may just have found this fighter dead.
  if (mode_ == Mode::Dead || held_) return;
  auto* agent = gameObject().getComponent<NavMeshAgent>();
  GameObject* target = target_.get();
  if (!target) {
    // Without a target it may still be walking to a place given through SetDestination, so the
    // agent's real speed decides.
    setMoving(agent && glm::length(agent->velocity()) > 0.1f);
    return;
  }

  if (mode_ == Mode::WindingUp || mode_ == Mode::Recovering || mode_ == Mode::Blocking || mode_ == Mode::Dodging) {
    if (t < modeUntil_) {
      // A side step keeps its facing; the other timed modes keep turning to the target.
      if (mode_ != Mode::Dodging) faceTowards(target->transform().position());
      if (mode_ == Mode::Recovering) setMoving(closeIn(agent, target->transform().position()));
      return;
    }
    if (mode_ == Mode::WindingUp) {
      land(*target);
      // Recovery follows whether or not the blow reached. With the defaults, 0.35 s and 0.9 s put
      // at least 1.25 s between a swing's start and the next choice.
      mode_ = Mode::Recovering;
      modeUntil_ = t + recovery;
      return;
    }
    if (mode_ == Mode::Blocking) setBool(animatorNames.blocking, false);
    // A finished guard, side step or recovery falls through, so the next move is chosen in this
    // same frame.
    mode_ = Mode::Idle;
  }

  const Vec3 goal = target->transform().position();
  if (flatDistance(goal, transform().position()) > strikeDistance) {
    mode_ = Mode::Chasing;
    if (agent) {
      agent->Resume();
      // Re-planning only once the target has moved keeps a crowd of chasers cheap.
      if (!agent->hasPath() || flatDistance(agent->destination(), goal) > 0.5f) agent->SetDestination(goal);
    }
    setMoving(true);
    return;
  }
  setMoving(closeIn(agent, goal));
  faceTowards(goal);
  chooseInRange(*target);
}

// In reach: it stands, or, further off than its close distance (knocked back out of a
// blow's reach), steps in again as it fights on.
bool MeleeAI::closeIn(NavMeshAgent* agent, const Vec3& goal) {
  if (!agent) return false;
  // With strikeDistance 1.6 and closeDistance 1.0, a target at 1.4 m is stepped towards and one at
  // 0.9 m is not. At 0 it stands wherever it came into reach.
  if (!(closeDistance > 0.0f) || flatDistance(goal, transform().position()) <= closeDistance) {
    agent->Stop();
    return false;
  }
  agent->Resume();
  if (!agent->hasPath() || flatDistance(agent->destination(), goal) > 0.5f) agent->SetDestination(goal);
  return true;
}

void MeleeAI::chooseInRange(GameObject& target) {
  if (!alive(target)) {
    mode_ = Mode::Idle;
    return;
  }
  const double t = time().time();
  // One roll is shared out: by default, below 0.15 guards, from there to 0.25 side-steps, and the
  // rest swings.
  const float roll = random().rangeFloat(0.0f, 1.0f);
  if (roll < blockChance) {
    mode_ = Mode::Blocking;
    modeUntil_ = t + blockTime;
    setBool(animatorNames.blocking, true);
  } else if (roll < blockChance + dodgeChance) {
    mode_ = Mode::Dodging;
    modeUntil_ = t + 0.5;
    setTrigger(animatorNames.dodge);
    const Vec3 away = transform().position() - target.transform().position();
    // This is the line to the target turned a quarter on the ground: away (0, 0, 2) gives (-2, 0,
    // 0), then (-1.5, 0, 0) at the default distance.
    Vec3 side(-away.z, 0.0f, away.x);
    // When both stand on one spot there is no direction, and normalizing would give NaN.
    if (glm::length(side) > 1e-4f) side = glm::normalize(side) * dodgeDistance;
    if (random().range(0, 2) == 1) side = -side;
    SetDestination(transform().position() + side);
  } else {
    mode_ = Mode::WindingUp;
    modeUntil_ = t + windUp;
    setTrigger(animatorNames.strike);
  }
}

// The slack stretches the default reach of 1.6 m to 2.0 m, so a target must back off further than
// that during the wind-up to escape.
void MeleeAI::land(GameObject& target) {
  // A blow lands only if the target is still within reach (with a little slack) and alive.
  if (!alive(target) || flatDistance(target.transform().position(), transform().position()) > strikeDistance * 1.25f) {
    return;
  }
  // Counts blows that reached, even if dealDamage then takes nothing off or the target has no
  // health component.
  ++blowsLanded_;
  if (dealDamage) {
    dealDamage(*this, target, strikeDamage);
  } else if (auto* h = target.getComponent<CharacterHealth>()) {
    h->TakeDamage(strikeDamage);
  }
}

void MeleeAI::die() {
  // On this path the flag is written directly, without calling onDeath. Guard and walk are cleared
  // before the dead bool goes up, so neither stays set on the fallen fighter.
  mode_ = Mode::Dead;
  // Health written to 0 from outside still makes a death the kit knows of.
  if (CharacterHealth* own = health()) own->dead = true;
  target_.reset();
  if (auto* agent = gameObject().getComponent<NavMeshAgent>()) agent->Stop();
  setBool(animatorNames.blocking, false);
  setMoving(false);
  setBool(animatorNames.dead, true);
}

void MeleeAI::faceTowards(const Vec3& point) {
  Vec3 d = point - transform().position();
  d.y = 0.0f;
  if (glm::length(d) < 1e-4f) return;
  // Turns about the up axis only, so the fighter stays upright on slopes. Zero is +z, hence x
  // before z: a point along +x gives 90 degrees.
  transform().setRotation(glm::angleAxis(std::atan2(d.x, d.z), Vec3(0.0f, 1.0f, 0.0f)));
}

void MeleeAI::setBool(const std::string& name, bool value) {
  if (name.empty()) return;
  if (auto* a = gameObject().getComponent<Animator>(); a && a->controller && a->controller->parameterIndex(name)) {
    a->SetBool(name, value);
  }
}

void MeleeAI::setTrigger(const std::string& name) {
  if (name.empty()) return;
  if (auto* a = gameObject().getComponent<Animator>(); a && a->controller && a->controller->parameterIndex(name)) {
    a->SetTrigger(name);
  }
}

void MeleeAI::setMoving(bool moving) {
  setBool(animatorNames.moving, moving);
  if (animatorNames.speed.empty()) return;
  auto* a = gameObject().getComponent<Animator>();
  if (!a || !a->controller || !a->controller->parameterIndex(animatorNames.speed)) return;
  const auto* agent = gameObject().getComponent<NavMeshAgent>();
  // An agent speed of 0 would divide by zero. Moving at 3 with a speed of 4 gives 0.75.
  const float fraction = agent && agent->speed > 0.0f ? glm::length(agent->velocity()) / agent->speed : 0.0f;
  a->SetFloat(animatorNames.speed, moving ? std::min(fraction, 1.0f) : 0.0f);
}

void MeleeAI::describe(TypeBuilder<MeleeAI>& t) {
  t.op("SearchTarget", &MeleeAI::SearchTarget)
      .field("targetTag", &MeleeAI::targetTag)
      .field("sightRange", &MeleeAI::sightRange)
      .field("strikeDistance", &MeleeAI::strikeDistance)
      .field("closeDistance", &MeleeAI::closeDistance)
      .field("strikeDamage", &MeleeAI::strikeDamage)
      .field("target", &MeleeAI::target_)
      .getter("mode", [](const MeleeAI& ai) { return static_cast<int>(ai.mode()); })
      .getter("held", [](const MeleeAI& ai) { return ai.held(); });
}

}  // namespace cb
