#include "engine/autopilot/autopilot_brain.h"

#include <algorithm>
#include <cmath>

namespace cb {
namespace {

const Vec3 kUp(0.0f, 1.0f, 0.0f);

float groundDistance(const Vec3& a, const Vec3& b) {
  const float dx = b.x - a.x;
  const float dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

Vec3 flatDirection(const Vec3& from, const Vec3& to, const Vec3& fallback) {
  Vec3 d = to - from;
  d.y = 0.0f;
  const float len = std::sqrt(d.x * d.x + d.z * d.z);
  return len > 1e-4f ? d / len : fallback;
}

float degreesBetween(const Vec3& a, const Vec3& b) {
  return glm::degrees(std::acos(std::clamp(a.x * b.x + a.z * b.z, -1.0f, 1.0f)));
}

// A quarter turn about up: +1 one way, -1 the other.
Vec3 quarterTurn(const Vec3& d, float side) { return side * Vec3(-d.z, 0.0f, d.x); }

}  // namespace

void stickFor(const Vec3& move, const Vec3& cameraForward, float& horizontal, float& vertical) {
  const Vec3 right = glm::normalize(glm::cross(cameraForward, kUp));
  vertical = std::clamp(glm::dot(move, cameraForward), -1.0f, 1.0f);
  horizontal = std::clamp(glm::dot(move, right), -1.0f, 1.0f);
}

void AutopilotBrain::reset() {
  const AutopilotSettings kept = settings_;
  *this = AutopilotBrain(kept);
}

Vec3 AutopilotBrain::walkDirection(const AutopilotView& view, const Vec3& target, const AutopilotRoute& route,
                                   bool& jump) {
  const AutopilotSettings& s = settings_;
  const Vec3 here = view.heroPosition;
  // The route is asked again now and then, when the target has moved on, and at a corner.
  const bool atCorner = corner_ && groundDistance(here, *corner_) < 0.5f;
  if (route && (view.time >= nextRoute_ || atCorner || groundDistance(routedTo_, target) > 1.5f)) {
    corner_ = route(here, target);
    routedTo_ = target;
    nextRoute_ = view.time + s.routeInterval;
  } else if (!route) {
    corner_.reset();
  }
  const Vec3 aim = corner_ && groundDistance(here, *corner_) >= 0.5f ? *corner_ : target;
  Vec3 dir = flatDirection(here, aim, view.heroForward);

  // No progress for a while: a wall or a kerb is in the way. Step aside (each time to the
  // other side) and hop, then go on.
  if (!walking_) {
    walking_ = true;
    progressAt_ = view.time;
    progressFrom_ = here;
  } else if (view.time - progressAt_ >= s.stuckCheck) {
    if (groundDistance(progressFrom_, here) < s.stuckProgress && view.time >= sidestepUntil_) {
      sidestepUntil_ = view.time + s.sidestepTime;
      sidestepSide_ = -sidestepSide_;
      jump = true;
    }
    progressAt_ = view.time;
    progressFrom_ = here;
  }
  if (view.time < sidestepUntil_) dir = glm::normalize(dir + 1.5f * quarterTurn(dir, sidestepSide_));
  return dir;
}

AutopilotCommand AutopilotBrain::decide(const AutopilotView& view, const AutopilotRoute& route) {
  if (view.time < lastSeen_) reset();
  lastSeen_ = view.time;
  AutopilotCommand cmd;
  const AutopilotSettings& s = settings_;
  if (!view.heroFound || view.waiting) {
    // Nothing to play with, or something to read first.
  } else {
    lastPressed_.resize(s.pressWhenShown.size(), kNever);
    for (std::size_t i : view.shownPresses) {
      if (i >= s.pressWhenShown.size() || view.time - lastPressed_[i] < s.pressInterval) continue;
      lastPressed_[i] = view.time;
      cmd.presses.push_back(s.pressWhenShown[i].button);
    }
  }
  if (!view.heroFound || view.enemies.empty()) {
    engaged_ = false;
    if (view.heroFound && !view.waiting && view.hasGoal) {
      // The streets are clear: on to where the level ends.
      cmd.goingToGoal = true;
      cmd.target = view.goal;
      cmd.targetDistance = groundDistance(view.heroPosition, view.goal);
      bool stuckHop = false;
      const Vec3 move = walkDirection(view, view.goal, route, stuckHop);
      cmd.jump = stuckHop;
      if (stuckHop) lastJump_ = view.time;
      stickFor(move, view.cameraForward, cmd.horizontal, cmd.vertical);
      return cmd;
    }
    walking_ = false;
    return cmd;
  }
  const Vec3 here = view.heroPosition;

  const Vec3* nearest = &view.enemies.front();
  for (const Vec3& e : view.enemies) {
    if (groundDistance(here, e) < groundDistance(here, *nearest)) nearest = &e;
  }
  const Vec3 target = *nearest;
  const float distance = groundDistance(here, target);
  cmd.hasTarget = true;
  cmd.target = target;
  cmd.targetDistance = distance;
  // A player reads what covers the controls before playing on: it sees its enemy, and waits.
  if (view.waiting) {
    engaged_ = false;
    walking_ = false;
    return cmd;
  }

  int close = 0;
  for (const Vec3& e : view.enemies) close += groundDistance(here, e) <= s.specialRadius ? 1 : 0;

  engaged_ = distance <= s.strikeDistance || (engaged_ && distance <= s.strikeDistance + s.engagedSlack);
  Vec3 move(0.0f);
  if (engaged_) {
    walking_ = false;
    cmd.striking = true;
    const Vec3 toTarget = flatDirection(here, target, view.heroForward);
    // The nearer it is, the wider a blow may go and still land; right on top of it there is
    // no way to face it at all, and the blow lands whichever way it goes.
    const float nearness = std::clamp((s.strikeDistance - distance) / std::max(s.strikeDistance - s.closeRange, 1e-3f), 0.0f, 1.0f);
    const float allowed = s.facingAngle + (s.closeFacingAngle - s.facingAngle) * nearness;
    const bool facing = distance <= s.pointBlank || degreesBetween(view.heroForward, toTarget) <= allowed;
    // Only a nudge: the motor turns towards the stick while barely walking. One that keeps
    // just out of reach is closed on at a walk, striking all the while.
    if (!facing) move = toTarget * s.turnPush;
    if (distance > s.strikeDistance) move = toTarget * s.closeInPush;
    if (view.specialCharged && close > 0 && view.time - lastSpecial_ >= s.specialInterval) {
      cmd.special = true;
      lastSpecial_ = view.time;
      // A blow pressed during the special would cut its swing short before its area blow.
      lastStrike_ = view.time + s.specialSwing;
    } else if (view.crushes && distance <= s.crushRadius && view.time - lastJump_ >= s.crushInterval) {
      // Come down on them: every step in the air crushes whoever stands in the body.
      cmd.jump = true;
      lastJump_ = view.time;
    } else if (facing && view.time - lastStrike_ >= s.strikeInterval) {
      // Two punches and a kick, over and over.
      (strikes_ % 3 == 2 ? cmd.kick : cmd.punch) = true;
      ++strikes_;
      lastStrike_ = view.time;
    }
  } else {
    bool stuckHop = false;
    move = walkDirection(view, target, route, stuckHop);
    if (view.specialCharged && close > 0 && view.time - lastSpecial_ >= s.specialInterval) {
      cmd.special = true;
      lastSpecial_ = view.time;
    }
    if (stuckHop || (distance >= s.jumpMinDistance && view.time - lastJump_ >= s.jumpInterval)) {
      cmd.jump = true;
      lastJump_ = view.time;
    }
  }
  stickFor(move, view.cameraForward, cmd.horizontal, cmd.vertical);
  return cmd;
}

}  // namespace cb
