#pragma once
// Plays a character's AnimatorController: parameters set by game code, states that advance
// with the scaled frame time, transitions between them, and timed events that call a named
// operation of a component on the same object ("L_Arm_collider_enable"). It advances in
// the late update, so whatever the frame's updates and delayed calls set is seen the same
// frame, whichever component was created first.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace cb {

// What the renderer needs to pose a jointed figure: the state and how far through one
// pass of it the figure is (0..1; a looping state starts again at 0).
struct AnimatorPose {
  std::string state;
  float normalizedTime = 0.0f;
};

class Animator final : public ComponentOf<Animator> {
 public:
  static constexpr const char* kTypeName = "Animator";

  Animator() = default;
  // A copy plays the same controller but starts afresh: default state, default values.
  Animator(const Animator& other);

  std::shared_ptr<const AnimatorController> controller;  // assigning another starts it afresh
  float speed = 1.0f;                                      // 0 freezes it
  // Paused (a hit-stop): the late update neither plays it nor takes a transition, so the
  // pose, its events and its state all wait; parameters set meanwhile act once it goes on.
  bool paused = false;

  // Unknown names, or a parameter of another type, are ignored with one warning per name.
  void SetBool(const std::string& name, bool value);  // also sets or clears a trigger
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  bool GetBool(std::string_view name) const;  // a trigger reads as whether it is set
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  // Jumps to a state from its start.
  void Play(const std::string& state);

  std::string currentState() const;  // empty without a controller
  // Passes of the current state so far: 0.5 is half way through the first, 2.25 a quarter
  // into the third (a state that does not loop holds its pose past 1).
  float normalizedTime() const;
  bool isInState(std::string_view name) const;
  AnimatorPose poseState() const;

  // Plays `dt` seconds (before this animator's speed). The late update calls it with the
  // frame's scaled time; tools and tests may call it directly.
  void advance(double dt);

  void lateUpdate() override;

  static void describe(TypeBuilder<Animator>& t);

 private:
  struct Slot {
    bool b = false;
    float f = 0.0f;
    int i = 0;
  };

  bool bound() const { return bound_ && bound_ == controller; }
  void bind();  // starts afresh on `controller` if it is not the one being played
  std::size_t stateNow() const;
  Slot* slotFor(const std::string& name, AnimatorParameterType a, AnimatorParameterType b, const char* call);
  std::optional<Slot> readSlot(std::string_view name) const;
  void enterState(std::size_t state);
  bool conditionsHold(const AnimatorTransition& t) const;
  bool takeTransition();
  bool exitBoundary(double& stateSeconds) const;
  bool playTo(double target);
  bool fire(const AnimatorEvent& e, const AnimatorState& s);
  void warnOnce(const std::string& key, const std::string& text);
  std::string label() const;

  std::shared_ptr<const AnimatorController> bound_;
  std::vector<Slot> values_;
  std::size_t state_ = 0;
  double elapsed_ = 0.0;  // seconds of the state's clip since it was entered
  std::int64_t pass_ = 0;
  std::size_t nextEvent_ = 0;   // the next event of the current pass
  std::uint64_t entries_ = 0;   // bumped on every state entry, so a step notices a jump
  std::set<std::string, std::less<>> warned_;
};

}  // namespace cb
