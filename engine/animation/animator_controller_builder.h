#pragma once
// Builds an AnimatorController in code:
//   auto c = AnimatorControllerBuilder()
//       .trigger("punch").boolParameter("isRun")
//       .state("idle", 1.0f).loop()
//       .state("punchR", 0.6f).event(0.2f, "L_Arm_collider_enable").event(0.45f, "L_Arm_collider_disable")
//       .transition("idle", "punchR").whenTrigger("punch")
//       .transition("punchR", "idle").exitTime(1.0f)
//       .build();
// State settings apply to the state named last, conditions to the transition named last.
// Faults (unknown names, mismatched types, a transition that could never wait) are logged
// by build(), which drops the faulty piece and keeps the rest, so a slip in one character's
// table never stops the game.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"

namespace cb {

class LogBook;

class AnimatorControllerBuilder {
 public:
  AnimatorControllerBuilder& boolParameter(std::string name, bool value = false);
  AnimatorControllerBuilder& trigger(std::string name);
  AnimatorControllerBuilder& floatParameter(std::string name, float value = 0.0f);
  AnimatorControllerBuilder& intParameter(std::string name, int value = 0);

  AnimatorControllerBuilder& state(std::string name, float duration);
  AnimatorControllerBuilder& loop(bool on = true);
  AnimatorControllerBuilder& speed(float speed);
  // At `seconds` from the start of the clip.
  AnimatorControllerBuilder& event(float seconds, std::string operation, ValueList args = {});
  // At a fraction of the clip (0 = start, 1 = end).
  AnimatorControllerBuilder& eventNormalized(float time, std::string operation, ValueList args = {});
  // The first state is the default unless this names another.
  AnimatorControllerBuilder& defaultState(std::string name);

  AnimatorControllerBuilder& transition(std::string from, std::string to);
  AnimatorControllerBuilder& fromAnyState(std::string to);
  AnimatorControllerBuilder& whenBool(std::string parameter, bool value);
  AnimatorControllerBuilder& whenTrigger(std::string parameter);
  AnimatorControllerBuilder& whenFloatGreater(std::string parameter, float value);
  AnimatorControllerBuilder& whenFloatLess(std::string parameter, float value);
  AnimatorControllerBuilder& whenInt(std::string parameter, int value);
  AnimatorControllerBuilder& exitTime(float normalized);
  AnimatorControllerBuilder& canTransitionToSelf(bool on = true);

  // Faults go to the book of the engine the controller is built for.
  std::shared_ptr<const AnimatorController> build(LogBook& book) const;
  // For a controller made once and shared by every engine: its faults reach every book.
  std::shared_ptr<const AnimatorController> build() const;
  // What build() logs (and has logged), for tools that want to show it.
  std::vector<std::string> problems() const;

 private:
  struct PendingEvent {
    float time;
    bool normalized;
    std::string operation;
    ValueList args;
  };
  struct PendingState {
    AnimatorState state;
    std::vector<PendingEvent> events;
  };
  struct PendingCondition {
    std::string parameter;
    AnimatorConditionKind kind;
    bool boolValue = true;
    float floatValue = 0.0f;
    int intValue = 0;
  };
  struct PendingTransition {
    std::optional<std::string> from;  // none: any state
    std::string to;
    std::vector<PendingCondition> conditions;
    std::optional<float> exitTime;
    bool canTransitionToSelf = false;
  };

  AnimatorControllerBuilder& addParameter(AnimatorParameter p);
  AnimatorControllerBuilder& addCondition(PendingCondition c);
  PendingState* currentState(const char* setting);
  PendingTransition* currentTransition(const char* setting);
  void note(std::string problem);
  std::shared_ptr<const AnimatorController> assemble(std::vector<std::string>& problems) const;

  std::vector<AnimatorParameter> parameters_;
  std::vector<PendingState> states_;
  std::vector<PendingTransition> transitions_;
  std::optional<std::string> defaultState_;
  enum class Current { None, State, Transition, Dropped } current_ = Current::None;
  std::vector<std::string> problems_;  // found while the calls were made
};

}  // namespace cb
