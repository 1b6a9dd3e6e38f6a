/*
 * Collects parameters, states and transitions by name through chained calls, then turns them into
 * a controller that refers to them by index. A call that starts a state or transition moves a
 * cursor, and the settings after it attach to the element under that cursor. Names in transitions
 * are resolved only in assemble(), so a transition may be written before the states it joins.
 * Faults seen during the calls are kept in the builder, while those found by assemble() go into
 * the caller's copy of that list, so building twice does not pile them up.
 */
#include "engine/animation/animator_controller_builder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace cb {
namespace {

constexpr float kShortestClip = 1e-3f;  // a zero-length loop would spin forever

// Gives the parameter type a condition must read; assemble() drops a transition whose parameter
// has another type. The match is exact, so whenBool() on a trigger is refused even though both
// carry a bool.
AnimatorParameterType typeFor(AnimatorConditionKind kind) {
  switch (kind) {
    case AnimatorConditionKind::BoolEquals: return AnimatorParameterType::Bool;
    case AnimatorConditionKind::TriggerSet: return AnimatorParameterType::Trigger;
    case AnimatorConditionKind::FloatGreater:
    case AnimatorConditionKind::FloatLess: return AnimatorParameterType::Float;
    case AnimatorConditionKind::IntEquals: return AnimatorParameterType::Int;
  }
  return AnimatorParameterType::Bool;
}

const char* typeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
  }
  return "?";
}

}  // namespace

void AnimatorControllerBuilder::note(std::string problem) { problems_.push_back(std::move(problem)); }

// Names are unique across all types because conditions look parameters up by name alone:
// boolParameter("hit") followed by trigger("hit") keeps the bool. The cursor is left where it was,
// so a parameter may be declared between a state and that state's settings.
AnimatorControllerBuilder& AnimatorControllerBuilder::addParameter(AnimatorParameter p) {
  const bool taken = std::any_of(parameters_.begin(), parameters_.end(),
                                 [&](const AnimatorParameter& q) { return q.name == p.name; });
  if (taken) {
    note("parameter '" + p.name + "' is declared twice; the first stands");
  } else if (p.name.empty()) {
    note("a parameter has no name");
  } else {
    parameters_.push_back(std::move(p));
  }
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::boolParameter(std::string name, bool value) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = AnimatorParameterType::Bool;
  p.defaultBool = value;
  return addParameter(std::move(p));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::trigger(std::string name) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = AnimatorParameterType::Trigger;
  return addParameter(std::move(p));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::floatParameter(std::string name, float value) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = AnimatorParameterType::Float;
  p.defaultFloat = value;
  return addParameter(std::move(p));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::intParameter(std::string name, int value) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = AnimatorParameterType::Int;
  p.defaultInt = value;
  return addParameter(std::move(p));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::state(std::string name, float duration) {
  const bool taken =
      std::any_of(states_.begin(), states_.end(), [&](const PendingState& s) { return s.state.name == name; });
  if (taken || name.empty()) {
    note(name.empty() ? std::string("a state has no name") : "state '" + name + "' is declared twice; the first stands");
    // The cursor must leave the previous state here, or the loop, speed and events meant for the
    // refused state would land on that one. Dropped also keeps those settings from being reported
    // again.
    current_ = Current::Dropped;
    return *this;
  }
  PendingState s;
  s.state.name = std::move(name);
  // The negated comparison also catches NaN, which fails every ordering test; infinity passes it
  // and needs the second check. A duration of 0 becomes 0.001 s and the state is kept.
  if (!(duration >= kShortestClip) || !std::isfinite(duration)) {
    note("state '" + s.state.name + "' has duration " + std::to_string(duration) + "; using " +
         std::to_string(kShortestClip) + " s");
    duration = kShortestClip;
  }
  s.state.duration = duration;
  states_.push_back(std::move(s));
  current_ = Current::State;
  return *this;
}

// Returns the state that a setting applies to, or null when the setting is to be ignored. Starting
// a transition ends the state's turn, so loop() after transition() is reported rather than
// applied. The pointer leads into states_ and holds only until the next state is added.
AnimatorControllerBuilder::PendingState* AnimatorControllerBuilder::currentState(const char* setting) {
  if (current_ == Current::State && !states_.empty()) return &states_.back();
  // A setting after a dropped piece was already reported with it.
  if (current_ != Current::Dropped) note(std::string(setting) + " given with no state before it");
  return nullptr;
}

// The counterpart for transitions. Only state() sets Dropped, so the silent case here is a
// condition or exit time written straight after a refused state.
AnimatorControllerBuilder::PendingTransition* AnimatorControllerBuilder::currentTransition(const char* setting) {
  if (current_ == Current::Transition && !transitions_.empty()) return &transitions_.back();
  if (current_ != Current::Dropped) note(std::string(setting) + " given with no transition before it");
  return nullptr;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::loop(bool on) {
  if (auto* s = currentState("loop")) s->state.loop = on;
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::speed(float speed) {
  if (auto* s = currentState("speed")) {
    // Zero is accepted as a speed; negative, NaN and infinite values are replaced by it.
    if (!(speed >= 0.0f) || !std::isfinite(speed)) {
      note("state '" + s->state.name + "' has speed " + std::to_string(speed) + "; using 0");
      speed = 0.0f;
    }
    s->state.speed = speed;
  }
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::event(float seconds, std::string operation, ValueList args) {
  // The time is stored as given, with a flag for its unit; conversion to seconds and the range
  // check wait for assemble().
  if (auto* s = currentState("event")) s->events.push_back({seconds, false, std::move(operation), std::move(args)});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::eventNormalized(float time, std::string operation,
                                                                      ValueList args) {
  if (auto* s = currentState("eventNormalized")) s->events.push_back({time, true, std::move(operation), std::move(args)});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::defaultState(std::string name) {
  // Kept as a name, so it may be set before that state exists. A later call replaces an earlier
  // one, and the cursor does not move.
  defaultState_ = std::move(name);
  return *this;
}

// Neither name is checked yet. The cursor moves here even if a name later proves unknown, so the
// conditions that follow stay with this transition and are dropped along with it.
AnimatorControllerBuilder& AnimatorControllerBuilder::transition(std::string from, std::string to) {
  PendingTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  transitions_.push_back(std::move(t));
  current_ = Current::Transition;
  return *this;
}

// Leaves `from` unset, which assemble() carries over as kAnyState, the default of
// AnimatorTransition.
AnimatorControllerBuilder& AnimatorControllerBuilder::fromAnyState(std::string to) {
  PendingTransition t;
  t.to = std::move(to);
  transitions_.push_back(std::move(t));
  current_ = Current::Transition;
  return *this;
}

// Conditions add up rather than replace each other: whenFloatGreater("speed", 1) and
// whenFloatLess("speed", 3) together ask for a value strictly between 1 and 3.
AnimatorControllerBuilder& AnimatorControllerBuilder::addCondition(PendingCondition c) {
  if (auto* t = currentTransition("a condition")) t->conditions.push_back(std::move(c));
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::whenBool(std::string parameter, bool value) {
  PendingCondition c{std::move(parameter), AnimatorConditionKind::BoolEquals};
  c.boolValue = value;
  return addCondition(std::move(c));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::whenTrigger(std::string parameter) {
  return addCondition({std::move(parameter), AnimatorConditionKind::TriggerSet});
}

AnimatorControllerBuilder& AnimatorControllerBuilder::whenFloatGreater(std::string parameter, float value) {
  PendingCondition c{std::move(parameter), AnimatorConditionKind::FloatGreater};
  c.floatValue = value;
  return addCondition(std::move(c));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::whenFloatLess(std::string parameter, float value) {
  PendingCondition c{std::move(parameter), AnimatorConditionKind::FloatLess};
  c.floatValue = value;
  return addCondition(std::move(c));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::whenInt(std::string parameter, int value) {
  PendingCondition c{std::move(parameter), AnimatorConditionKind::IntEquals};
  c.intValue = value;
  return addCondition(std::move(c));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::exitTime(float normalized) {
  if (auto* t = currentTransition("exitTime")) {
    // Values above 1 are allowed and mean later passes: 2 waits for the end of the second. NaN
    // fails the comparison and becomes 0 like a negative value.
    if (!(normalized >= 0.0f) || !std::isfinite(normalized)) {
      note("transition to '" + t->to + "' has exit time " + std::to_string(normalized) + "; using 0");
      normalized = 0.0f;
    }
    t->exitTime = normalized;
  }
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::canTransitionToSelf(bool on) {
  if (auto* t = currentTransition("canTransitionToSelf")) t->canTransitionToSelf = on;
  return *this;
}

// Works from copies and leaves the builder unchanged, so it can run any number of times.
// Parameters and states are filled in before transitions, because those are resolved to indices
// into the finished vectors. New faults are appended to whatever `problems` already holds.
std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::assemble(std::vector<std::string>& problems) const {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = parameters_;

  for (const PendingState& pending : states_) {
    AnimatorState s = pending.state;
    for (const PendingEvent& e : pending.events) {
      // A normalized time scales with the clip: 0.5 of a 0.6 s state is 0.3 s. The state's speed
      // plays no part.
      float seconds = e.normalized ? e.time * s.duration : e.time;
      if (e.operation.empty()) {
        problems.push_back("an event of state '" + s.name + "' names no operation; dropped");
        continue;
      }
      // Both ends count as inside the clip. With a 0.6 s clip, 0.9 moves to 0.6 and -0.1 to 0; NaN
      // and infinity also go to 0.
      if (!(seconds >= 0.0f && seconds <= s.duration)) {
        problems.push_back("event '" + e.operation + "' of state '" + s.name + "' lies outside the clip; moved to its edge");
        seconds = std::isfinite(seconds) && seconds > 0.0f ? s.duration : 0.0f;
      }
      s.events.push_back({seconds, e.operation, e.args});
    }
    // Stable, so events at the same moment keep the order they were given in.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.seconds < b.seconds; });
    c->states.push_back(std::move(s));
  }
  // defaultState is then still 0 with nothing at that index, so a user of the controller must
  // check for states before indexing.
  if (c->states.empty()) problems.push_back("no states: the animator will stay still");

  if (defaultState_) {
    if (auto i = c->stateIndex(*defaultState_)) {
      c->defaultState = *i;
    } else {
      problems.push_back("default state '" + *defaultState_ + "' is unknown; the first state is the default");
    }
  }

  for (const PendingTransition& pending : transitions_) {
    const std::string label =
        "transition " + (pending.from ? "'" + *pending.from + "'" : std::string("from any state")) + " -> '" + pending.to + "'";
    AnimatorTransition t;
    // A fault clears this flag instead of leaving the loop, so one build reports everything wrong
    // with a transition before dropping it.
    bool ok = true;
    if (pending.from) {
      if (auto i = c->stateIndex(*pending.from)) {
        t.from = *i;
      } else {
        problems.push_back(label + ": unknown state '" + *pending.from + "'; dropped");
        ok = false;
      }
    }
    if (auto i = c->stateIndex(pending.to)) {
      t.to = *i;
    } else {
      problems.push_back(label + ": unknown state '" + pending.to + "'; dropped");
      ok = false;
    }
    for (const PendingCondition& pc : pending.conditions) {
      auto p = c->parameterIndex(pc.parameter);
      if (!p) {
        problems.push_back(label + ": unknown parameter '" + pc.parameter + "'; dropped");
        ok = false;
        // There is no index to check the type with, but the remaining conditions are still
        // examined.
        continue;
      }
      const AnimatorParameterType wanted = typeFor(pc.kind);
      if (c->parameters[*p].type != wanted) {
        problems.push_back(label + ": parameter '" + pc.parameter + "' is a " + typeName(c->parameters[*p].type) +
                           ", the condition needs a " + typeName(wanted) + "; dropped");
        ok = false;
        continue;
      }
      // All three values are copied, though only the one that belongs to `kind` was set by the
      // when call; the others hold their defaults.
      t.conditions.push_back({*p, pc.kind, pc.boolValue, pc.floatValue, pc.intValue});
    }
    // Looks at the conditions as given, not at those that survived, so a transition whose only
    // condition was just rejected is not also reported as having none.
    if (pending.conditions.empty() && !pending.exitTime) {
      // It would be taken on every frame it is checked.
      problems.push_back(label + ": has neither a condition nor an exit time; dropped");
      ok = false;
    }
    t.exitTime = pending.exitTime;
    t.canTransitionToSelf = pending.canTransitionToSelf;
    if (ok) c->transitions.push_back(std::move(t));
  }
  // Any-state transitions go first, each group keeping the order it was given in.
  std::stable_partition(c->transitions.begin(), c->transitions.end(),
                        [](const AnimatorTransition& t) { return t.from == AnimatorTransition::kAnyState; });
  return c;
}

// Runs a full assemble() and discards the controller, since the faults in names, types and event
// times come to light only there.
std::vector<std::string> AnimatorControllerBuilder::problems() const {
  std::vector<std::string> all = problems_;
  (void)assemble(all);
  return all;
}

// Each call makes a new controller and logs its faults again. Animator tells controllers apart by
// pointer, so assigning the result of a second build starts it afresh even when the contents are
// equal.
std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::build() const {
  std::vector<std::string> all = problems_;
  auto controller = assemble(all);
  for (const std::string& p : all) Log::error("animator controller: " + p);
  return controller;
}

// Same result as the overload above, with the faults written to `book` alone.
std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::build(LogBook& book) const {
  std::vector<std::string> all = problems_;
  auto controller = assemble(all);
  for (const std::string& p : all) book.error("animator controller: " + p);
  return controller;
}

}  // namespace cb
