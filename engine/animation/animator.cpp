/*
 * Plays an animation state machine: it keeps parameter values, follows the controller's
 * transitions and turns clip events into operations called on the owner's components. Each frame
 * lateUpdate() hands the time to advance(), which alternates takeTransition() and playTo() until
 * the time is used up, and playTo() passes due events to fire(). The controller can be replaced
 * from outside, so bind() takes it up in bound_ and resets the playing state to suit it; setters,
 * Play() and advance() bind first, while the const readers answer without binding. An event can
 * change almost anything, so entries_ counts state entries to reveal a move made during a call.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace cb {
namespace {

// Frame times add up in steps like 1/60, so a moment is "reached" a hair early rather than
// slipping a frame through rounding.
constexpr double kReachTolerance = 1e-6;
// A state machine whose transitions keep firing (A -> B -> A on held flags) stops for the
// frame after this many steps instead of spinning.
constexpr int kMaxStepsPerFrame = 16;
// A very long frame over a very short loop replays at most this many passes of events.
constexpr int kMaxPassesPerFrame = 64;

// A controller filled in by hand may hold a clip of no length; it plays as a very short one.
double clipLength(const AnimatorState& s) { return s.duration > 0.0f ? static_cast<double>(s.duration) : 1e-3; }

}  // namespace

// Parameter values, playing position and the paused flag are not copied, so a copy does not carry
// on from where the other one was.
Animator::Animator(const Animator& other) : ComponentOf<Animator>(other), controller(other.controller), speed(other.speed) {}

std::string Animator::label() const {
  const GameObject* owner = object().get();
  return "Animator on '" + (owner ? owner->name() : std::string("?")) + "'";
}

// Callers put a prefix for the kind of mistake before the name, so one name can be reported once
// per kind. bind() leaves the set alone, so a new controller does not repeat old warnings.
void Animator::warnOnce(const std::string& key, const std::string& text) {
  if (warned_.insert(key).second) log().warning(label() + ": " + text);
}

void Animator::bind() {
  if (bound()) return;
  bound_ = controller;
  values_.clear();
  state_ = 0;
  elapsed_ = 0.0;
  pass_ = 0;
  nextEvent_ = 0;
  // Counted even when the new controller is null, so an event under way sees that its state is
  // gone.
  ++entries_;
  if (!bound_) return;
  values_.reserve(bound_->parameters.size());
  // values_ runs parallel to the controller's parameters: the same index serves both, and
  // conditions rely on it.
  for (const AnimatorParameter& p : bound_->parameters) values_.push_back({p.defaultBool, p.defaultFloat, p.defaultInt});
  if (bound_->defaultState < bound_->states.size()) state_ = bound_->defaultState;
}

// Before binding, this gives the state bind() would start in.
std::size_t Animator::stateNow() const {
  if (bound()) return state_;
  return controller && controller->defaultState < controller->states.size() ? controller->defaultState : 0;
}

// ---- parameters -------------------------------------------------------------------------

Animator::Slot* Animator::slotFor(const std::string& name, AnimatorParameterType a, AnimatorParameterType b,
                                  const char* call) {
  // Binding comes first so that a value set before the first frame survives; a later bind would
  // reset it to its default.
  bind();
  if (!bound_) {
    warnOnce("\x01controller", std::string("has no controller; ") + call + "('" + name + "') ignored");
    return nullptr;
  }
  auto index = bound_->parameterIndex(name);
  // values_ was sized when the controller was bound, so an index past its end has no slot.
  if (!index || *index >= values_.size()) {
    warnOnce("\x02" + name, std::string(call) + ": no parameter '" + name + "'");
    return nullptr;
  }
  const AnimatorParameterType type = bound_->parameters[*index].type;
  // Two types may be accepted; a caller that wants just one passes it twice.
  if (type != a && type != b) {
    warnOnce("\x03" + name, std::string(call) + ": parameter '" + name + "' is of another type");
    return nullptr;
  }
  return &values_[*index];
}

void Animator::SetBool(const std::string& name, bool value) {
  // Triggers are accepted too, so SetBool with false clears one just as ResetTrigger does.
  if (Slot* s = slotFor(name, AnimatorParameterType::Bool, AnimatorParameterType::Trigger, "SetBool")) s->b = value;
}

void Animator::SetTrigger(const std::string& name) {
  // The flag stays up until a transition spends it or it is reset. Two presses before that count
  // as one.
  if (Slot* s = slotFor(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger, "SetTrigger")) s->b = true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (Slot* s = slotFor(name, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger, "ResetTrigger")) {
    s->b = false;
  }
}

void Animator::SetFloat(const std::string& name, float value) {
  if (Slot* s = slotFor(name, AnimatorParameterType::Float, AnimatorParameterType::Float, "SetFloat")) s->f = value;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (Slot* s = slotFor(name, AnimatorParameterType::Int, AnimatorParameterType::Int, "SetInteger")) s->i = value;
}

// Unlike slotFor(), this neither binds nor warns; an unknown name gives no value, which the
// getters turn into false or zero.
std::optional<Animator::Slot> Animator::readSlot(std::string_view name) const {
  if (!controller) return std::nullopt;
  auto index = controller->parameterIndex(name);
  if (!index) return std::nullopt;
  if (bound()) {
    if (*index < values_.size()) return values_[*index];
    return std::nullopt;
  }
  // Not played yet: the values are the defaults.
  const AnimatorParameter& p = controller->parameters[*index];
  return Slot{p.defaultBool, p.defaultFloat, p.defaultInt};
}

bool Animator::GetBool(std::string_view name) const {
  const auto s = readSlot(name);
  // The type is not checked. For a trigger this tells whether it is still waiting to be spent.
  return s && s->b;
}

float Animator::GetFloat(std::string_view name) const {
  const auto s = readSlot(name);
  return s ? s->f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
  const auto s = readSlot(name);
  return s ? s->i : 0;
}

void Animator::Play(const std::string& state) {
  bind();
  if (!bound_) {
    warnOnce("\x01controller", "has no controller; Play('" + state + "') ignored");
    return;
  }
  auto index = bound_->stateIndex(state);
  if (!index) {
    warnOnce("\x04" + state, "Play: no state '" + state + "'");
    return;
  }
  // Playing the state already in progress restarts it from zero. Transitions and their conditions
  // are not consulted.
  enterState(*index);
}

// ---- reading the state ------------------------------------------------------------------

std::string Animator::currentState() const {
  if (!controller) return {};
  const std::size_t s = stateNow();
  return s < controller->states.size() ? controller->states[s].name : std::string();
}

bool Animator::isInState(std::string_view name) const {
  if (!controller) return false;
  const std::size_t s = stateNow();
  return s < controller->states.size() && controller->states[s].name == name;
}

// Not wrapped or capped: 1.2 s into a 0.5 s clip gives 2.4, looping or not.
float Animator::normalizedTime() const {
  if (!bound() || state_ >= bound_->states.size()) return 0.0f;
  return static_cast<float>(elapsed_ / clipLength(bound_->states[state_]));
}

AnimatorPose Animator::poseState() const {
  AnimatorPose pose;
  pose.state = currentState();
  if (!bound() || state_ >= bound_->states.size()) return pose;
  const AnimatorState& s = bound_->states[state_];
  const double passes = elapsed_ / clipLength(s);
  if (s.loop) {
    // Only the part within the current pass is kept, so 2.4 passes become 0.4; a clip that does
    // not loop stops at 1 instead.
    pose.normalizedTime = static_cast<float>(passes - std::floor(passes));
  } else {
    pose.normalizedTime = static_cast<float>(std::min(passes, 1.0));
  }
  return pose;
}

// ---- playing ----------------------------------------------------------------------------

void Animator::enterState(std::size_t state) {
  state_ = state;
  elapsed_ = 0.0;
  pass_ = 0;
  nextEvent_ = 0;
  // Grows on re-entering the same state too, which a comparison of state_ would miss.
  ++entries_;
}

// All conditions must hold, and an empty list holds. Nothing is changed here, so exitBoundary()
// can ask without spending a trigger.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    if (c.parameter >= values_.size()) return false;
    const Slot& v = values_[c.parameter];
    switch (c.kind) {
      case AnimatorConditionKind::BoolEquals:
        if (v.b != c.boolValue) return false;
        break;
      case AnimatorConditionKind::TriggerSet:
        if (!v.b) return false;
        break;
      case AnimatorConditionKind::FloatGreater:
        // Written as a negated comparison so that NaN fails the condition.
        if (!(v.f > c.floatValue)) return false;
        break;
      case AnimatorConditionKind::FloatLess:
        if (!(v.f < c.floatValue)) return false;
        break;
      case AnimatorConditionKind::IntEquals:
        if (v.i != c.intValue) return false;
        break;
    }
  }
  return true;
}

// Takes at most one transition, the first in the controller's order that fits; any-state ones get
// no priority. advance() calls again to follow a chain.
bool Animator::takeTransition() {
  const AnimatorController& c = *bound_;
  const double passes = elapsed_ / clipLength(c.states[state_]);
  for (const AnimatorTransition& t : c.transitions) {
    if (t.to >= c.states.size()) continue;
    if (t.from == AnimatorTransition::kAnyState) {
      // Without this, a flag that stays up would restart the state again and again.
      if (t.to == state_ && !t.canTransitionToSelf) continue;
    } else if (t.from != state_) {
      continue;
    }
    // Exit times count passes since the state was entered, not the place within a loop: 1.5 on a
    // 0.4 s clip opens at 0.6 s and stays open.
    if (t.exitTime && passes + kReachTolerance < *t.exitTime) continue;
    if (!conditionsHold(t)) continue;
    // A trigger is spent by the transition that used it, so one press plays one swing.
    for (const AnimatorCondition& cond : t.conditions) {
      if (cond.kind == AnimatorConditionKind::TriggerSet && cond.parameter < values_.size()) values_[cond.parameter].b = false;
    }
    enterState(t.to);
    return true;
  }
  return false;
}

// The nearest exit time still ahead that a transition is only waiting for, in clip seconds.
bool Animator::exitBoundary(double& stateSeconds) const {
  const AnimatorController& c = *bound_;
  const double duration = clipLength(c.states[state_]);
  bool found = false;
  for (const AnimatorTransition& t : c.transitions) {
    if (!t.exitTime || t.to >= c.states.size()) continue;
    // The same filter as in takeTransition(). Keep the two alike, or advance() would stop at exit
    // times that lead nowhere.
    if (t.from == AnimatorTransition::kAnyState ? (t.to == state_ && !t.canTransitionToSelf) : t.from != state_) continue;
    const double at = static_cast<double>(*t.exitTime) * duration;
    // The tolerance is scaled by the duration because takeTransition() applies it in passes. An
    // exit time counts as ahead here exactly when it is still closed there, so advance() cannot
    // stop at the same one twice.
    if (at <= elapsed_ + kReachTolerance * duration || !conditionsHold(t)) continue;
    if (!found || at < stateSeconds) stateSeconds = at;
    found = true;
  }
  return found;
}

// Spends the frame piece by piece. With 0.1 s to play, 0.45 s into a 0.5 s clip with an open
// transition at exit time 1, it plays 0.05 s, changes state and plays the other 0.05 s there.
void Animator::advance(double dt) {
  bind();
  if (!bound_ || bound_->states.empty()) return;
  const auto hold = bound_;  // an event may swap the controller; this one stays alive for the step
  double remaining = dt * static_cast<double>(speed);
  if (!(remaining > 0.0)) remaining = 0.0;  // also NaN: speed 0 freezes it
  for (int step = 0; step < kMaxStepsPerFrame; ++step) {
    if (bound_ != hold || state_ >= hold->states.size()) return;
    // Tried before the time check, so a transition can fire in a frame of no length, and an exit
    // time reached at the very end of a frame is taken in that frame.
    if (takeTransition()) continue;
    if (remaining <= 0.0) return;
    const AnimatorState& s = hold->states[state_];
    // A state with no speed of its own holds its pose, but its transitions were still tried above.
    if (!(s.speed > 0.0f)) return;
    const double rate = s.speed;
    double target = elapsed_ + remaining * rate;
    double boundary = 0.0;
    // Stop at an exit time on the way, so the rest of the frame plays in the next state.
    if (exitBoundary(boundary) && boundary < target) {
      // The boundary is in clip seconds; dividing by the rate gives frame time. At rate 2, 0.05 s
      // of clip costs 0.025 s.
      remaining -= (boundary - elapsed_) / rate;
      target = boundary;
    } else {
      remaining = 0.0;
    }
    if (!playTo(target)) return;
  }
  warnOnce("\x05loop", "transitions kept firing within one frame; the rest of the frame was dropped");
}

// Plays the current state up to target, in seconds since entry with loops included, and fires the
// events on the way. False tells advance() to end the frame. Events must be sorted by time, since
// the cursor stops at the first one not yet due.
bool Animator::playTo(double target) {
  // This refers into the controller that advance() keeps alive with its own hold, even if an event
  // swaps bound_.
  const AnimatorState& s = bound_->states[state_];
  const double duration = clipLength(s);
  const bool loops = s.loop;
  const std::uint64_t entry = entries_;
  int passes = 0;
  for (;;) {
    // For a 0.5 s loop in pass 1 with target 1.2, local is 0.7, so events up to 0.5 fire; pass 2
    // then starts at 1.0 and fires those up to 0.2.
    const double passStart = loops ? static_cast<double>(pass_) * duration : 0.0;
    const double local = target - passStart;
    const double upTo = loops ? std::min(local, duration) : local;
    while (nextEvent_ < s.events.size() && s.events[nextEvent_].seconds <= upTo + kReachTolerance) {
      // The cursor moves on before the call, so an event that ends the frame is not fired again on
      // resuming.
      const AnimatorEvent& e = s.events[nextEvent_++];
      if (!fire(e, s)) {
        // The object went away, was switched off, or the event moved this animator on: the
        // frame ends here, and whatever is left of the pass plays when it runs again.
        if (entries_ == entry && bound_) elapsed_ = std::max(elapsed_, passStart + e.seconds);
        return false;
      }
    }
    // Landing on the loop's end opens the next pass at once, so an event at second 0 fires in this
    // frame.
    if (!loops || local + kReachTolerance < duration) break;
    ++pass_;
    nextEvent_ = 0;
    if (++passes >= kMaxPassesPerFrame) {
      // Jumps to the pass that holds target and drops the events between. With 100 passes due, 64
      // are replayed and pass_ becomes 100.
      pass_ = static_cast<std::int64_t>(std::floor(target / duration));
      const double into = target - static_cast<double>(pass_) * duration;
      while (nextEvent_ < s.events.size() && s.events[nextEvent_].seconds <= into) ++nextEvent_;
      break;
    }
  }
  elapsed_ = target;
  return true;
}

// True means playback may go on, even when no component could take the event; false ends the
// frame.
bool Animator::fire(const AnimatorEvent& e, const AnimatorState& s) {
  GameObject* owner = object().get();
  if (!owner) return true;
  World& world = owner->world();
  // The ids are kept because the operation may destroy the component or its owner; both are looked
  // up again afterwards.
  const ComponentId self = id();
  const ObjectId ownerId = owner->id();
  const std::uint64_t entry = entries_;
  const auto held = bound_;

  Component* target = nullptr;
  // The first component that has the operation gets the call; later ones with the same operation
  // do not.
  for (Component* c : owner->getComponents<Component>()) {
    const auto& ops = c->type().operations;
    if (ops.find(e.operation) != ops.end()) {
      target = c;
      break;
    }
  }
  if (!target) {
    warnOnce("\x06" + e.operation, "no component has an operation '" + e.operation + "' (event of state '" + s.name + "')");
    return true;
  }
  std::string error;
  const bool ok = target->callOperation(e.operation, e.args, error);

  // Check through the world before touching anything of ours: the call may have ended us.
  if (world.component(self) != this) return false;
  if (!ok) warnOnce("\x07" + e.operation, "event '" + e.operation + "' of state '" + s.name + "' failed: " + error);
  GameObject* now = world.object(ownerId);
  if (!now || now->isDestroyPending() || !now->activeInHierarchy() || !enabled()) return false;
  // Catches an event that entered a state, or assigned another controller that is not bound yet.
  return entries_ == entry && bound_ == held && controller == held;
}

void Animator::lateUpdate() {
  GameObject& owner = gameObject();
  // Pausing stops transitions as well, whereas speed 0 stops just the clock and lets flags still
  // change the state.
  if (owner.isDestroyPending() || paused) return;
  advance(owner.world().time().deltaTime());
}

// fire() finds operations by these names, so a clip event can call Play or set a parameter on an
// animator. Renaming one breaks the events that use it.
void Animator::describe(TypeBuilder<Animator>& t) {
  t.op("SetBool", &Animator::SetBool)
      .op("SetTrigger", &Animator::SetTrigger)
      .op("ResetTrigger", &Animator::ResetTrigger)
      .op("SetFloat", &Animator::SetFloat)
      .op("SetInteger", &Animator::SetInteger)
      .op("Play", &Animator::Play)
      .field("speed", &Animator::speed)
      .getter("currentState", [](const Animator& a) { return a.currentState(); })
      .getter("normalizedTime", [](const Animator& a) { return a.normalizedTime(); });
}

}  // namespace cb
