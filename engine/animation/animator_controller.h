#pragma once
// The shape of a character's state machine: parameters, states with timed events, and the
// transitions between them. Plain data, built once and shared by every animator (and every
// copy of one) that plays it; the per-object progress lives in Animator.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace cb {

enum class AnimatorParameterType { Bool, Trigger, Float, Int };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultBool = false;  // also a trigger's starting value
  float defaultFloat = 0.0f;
  int defaultInt = 0;
};

// Raised once each time a state's clip passes `seconds`; calls `operation` on the first
// component of the animator's object that has an operation of that name.
struct AnimatorEvent {
  float seconds = 0.0f;  // from the start of the clip, at the state's own speed
  std::string operation;
  ValueList args;  // at most one in practice; passed as is
};

struct AnimatorState {
  std::string name;
  float duration = 1.0f;  // seconds of one pass at speed 1
  bool loop = false;
  float speed = 1.0f;
  std::vector<AnimatorEvent> events;  // sorted by time
};

enum class AnimatorConditionKind { BoolEquals, TriggerSet, FloatGreater, FloatLess, IntEquals };

struct AnimatorCondition {
  std::size_t parameter = 0;  // index into AnimatorController::parameters
  AnimatorConditionKind kind = AnimatorConditionKind::TriggerSet;
  bool boolValue = true;
  float floatValue = 0.0f;
  int intValue = 0;
};

struct AnimatorTransition {
  static constexpr std::size_t kAnyState = static_cast<std::size_t>(-1);
  std::size_t from = kAnyState;  // a state index, or any state
  std::size_t to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  // Normalized time of `from` (1 = the end of one pass) before which the transition waits.
  std::optional<float> exitTime;
  // Only for any-state transitions: may it restart the state it leads to? Off by default,
  // or a held flag would restart its state every frame.
  bool canTransitionToSelf = false;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // any-state ones are checked first, then in order
  std::size_t defaultState = 0;

  std::optional<std::size_t> parameterIndex(std::string_view name) const;
  std::optional<std::size_t> stateIndex(std::string_view name) const;
};

}  // namespace cb
