#pragma once
// What the autopilot decides from what it sees, one frame at a time: walk to the nearest
// living enemy (along the streets when it is given a route), turn to face it, punch and
// kick it, spend the special attack when it is charged and enemies are close, jump now
// and then, and step aside when a wall holds it up; nothing while something to read covers
// the controls. The result is stick tilts and button
// presses, nothing else. Pure: the same views give the same commands.
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/autopilot/autopilot_settings.h"
#include "engine/autopilot/autopilot_view.h"

namespace cb {

struct AutopilotCommand {
  float horizontal = 0.0f;  // the stick, -1..1, relative to the view
  float vertical = 0.0f;
  bool punch = false;
  bool kick = false;
  bool special = false;
  bool jump = false;
  // What it was after, for the script's answer and for tests.
  bool hasTarget = false;
  Vec3 target{0.0f};
  float targetDistance = 0.0f;
  bool striking = false;  // stood within reach of the target
  bool goingToGoal = false;  // no enemy stands: on its way to the goal
  std::vector<std::string> presses;  // pressWhenShown buttons pressed this frame
};

// The next point to walk to on the way from `from` to `to`, or nothing for a straight line.
using AutopilotRoute = std::function<std::optional<Vec3>(const Vec3& from, const Vec3& to)>;

// The stick tilt that walks a motor along world direction `move`, for a view looking along
// `cameraForward` (flat, unit): up is the view's forward, right is forward x up.
void stickFor(const Vec3& move, const Vec3& cameraForward, float& horizontal, float& vertical);

class AutopilotBrain {
 public:
  explicit AutopilotBrain(AutopilotSettings settings = {}) : settings_(std::move(settings)) {}

  AutopilotCommand decide(const AutopilotView& view, const AutopilotRoute& route = {});
  // Forgets its pacing and its way (a new level, a clock that went back).
  void reset();

  const AutopilotSettings& settings() const { return settings_; }

 private:
  static constexpr double kNever = -std::numeric_limits<double>::infinity();

  Vec3 walkDirection(const AutopilotView& view, const Vec3& target, const AutopilotRoute& route, bool& jump);

  AutopilotSettings settings_;
  double lastSeen_ = kNever;
  double lastStrike_ = kNever;
  int strikes_ = 0;
  double lastSpecial_ = kNever;
  double lastJump_ = kNever;
  bool engaged_ = false;
  // The way along the streets.
  double nextRoute_ = kNever;
  std::optional<Vec3> corner_;
  Vec3 routedTo_{0.0f};
  // Progress while walking, and the step aside when there is none.
  bool walking_ = false;
  double progressAt_ = kNever;
  Vec3 progressFrom_{0.0f};
  double sidestepUntil_ = kNever;
  float sidestepSide_ = 1.0f;
  std::vector<double> lastPressed_;  // by pressWhenShown index
};

}  // namespace cb
