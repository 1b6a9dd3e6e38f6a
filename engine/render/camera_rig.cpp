/*
 * Works out the camera pose once per update, from one of three sources: a Camera placed in the
 * scene, an orbit round the scenery when there is nobody to follow, or a view behind the followed
 * object that swings to the side when an opponent is near. Following computes a wanted yaw, focus
 * and closeness, eases the stored values towards them, then shortens the eye's distance where
 * something blocks the view. That stored state carries over between calls, so update must run once
 * per frame with that frame's dt.
 */
#include "engine/render/camera_rig.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace cb {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Yaw 0 faces +z and a quarter turn faces +x; headingOf is the inverse for directions on the
// ground.
float yawOf(const Vec3& v) { return std::atan2(v.x, v.z); }
Vec3 headingOf(float yaw) { return Vec3(std::sin(yaw), 0.0f, std::cos(yaw)); }

// The turn from `from` to `to` the short way round, in (-pi, pi].
float shortTurn(float from, float to) {
  // From 3 to -3 the plain difference is -6; adding a full turn gives about 0.28, the short way.
  float d = std::fmod(to - from, 2.0f * kPi);
  if (d > kPi) d -= 2.0f * kPi;
  if (d <= -kPi) d += 2.0f * kPi;
  return d;
}

float groundDistance(const Vec3& a, const Vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

bool shown(const GameObject* o) { return o && !o->isTemplate() && !o->isDestroyPending() && o->activeInHierarchy(); }

// The share of the remaining gap to close in this step. Being exponential, two short steps cover
// as much as one of their combined length, so the motion doesn't depend on frame rate.
float ease(float rate, float step) { return 1.0f - std::exp(-rate * step); }

}  // namespace

// The limit shrinks to each closer find, so the nearest within fightRange wins, and the later one
// on a tie. Without a standing_ test, any shown object with the tag counts.
const GameObject* CameraRig::findOpponent(const World& world, const GameObject& hero) const {
  const Vec3 here = hero.transform().position();
  const GameObject* best = nullptr;
  float bestDistance = settings_.fightRange;
  for (ObjectRef ref : world.findAllWithTag(settings_.opponentTag)) {
    const GameObject* o = ref.get();
    if (!shown(o) || (standing_ && !standing_(*o))) continue;
    const float d = groundDistance(here, o->transform().position());
    if (d <= bestDistance) {
      best = o;
      bestDistance = d;
    }
  }
  return best;
}

Vec3 CameraRig::eyeOffset(float yaw, float close) const {
  const CameraRigSettings& s = settings_;
  const float distance = s.distance + s.closeDistance * close;
  // The focus already stands lookHeight above the feet, so only the rest of the height is added.
  const float rise = s.height - s.lookHeight + s.closeHeight * close;
  return -headingOf(yaw) * distance + Vec3(0.0f, rise, 0.0f);
}

// Yaw turns the offset without changing its length, so any yaw would do.
float CameraRig::eyeDistance(float close) const { return glm::length(eyeOffset(0.0f, close)); }

float CameraRig::room(float yaw, const Vec3& focus, float close) const {
  const Vec3 back = eyeOffset(yaw, close);
  const float full = glm::length(back);
  if (!clearance_) return full;
  const float clear = clearance_(focus, focus + back);
  // A clearance that isn't finite counts as an open view.
  return std::isfinite(clear) ? std::min(clear, full) : full;
}

CameraPose CameraRig::update(const World& world, const Scenery& scenery, double dt) {
  // A long stall counts as a quarter of a second at most, and a dt that isn't finite as no time at
  // all.
  const float step = static_cast<float>(std::clamp(std::isfinite(dt) ? dt : 0.0, 0.0, 0.25));
  opponent_ = {};
  if (const Camera* placed = world.findComponent<Camera>()) {
    // A scene's own camera holds still; the next follow starts afresh from where it is.
    const Transform& t = placed->transform();
    pose_.eye = t.position();
    pose_.target = t.position() + t.forward() * 10.0f;
    pose_.fovDegrees = placed->fieldOfView;
    placed_ = false;
    return pose_;
  }
  const GameObject* target = nullptr;
  for (ObjectRef ref : world.findAllWithTag(settings_.followTag)) {
    const GameObject* o = ref.get();
    if (o && !o->isTemplate() && !o->isDestroyPending()) {
      target = o;
      break;
    }
  }

  const bool nowFollowing = target != nullptr;
  const bool cut = !placed_ || nowFollowing != following_;  // a new subject: no sweep across the city
  placed_ = true;
  following_ = nowFollowing;
  if (!target) {
    orbitAngle_ += settings_.orbitSpeed * step;
    const float r = scenery.radius * 1.1f;
    pose_.target = scenery.center;
    pose_.eye = scenery.center + Vec3(std::cos(orbitAngle_) * r, scenery.radius * 0.55f, std::sin(orbitAngle_) * r);
    pose_.fovDegrees = CameraPose{}.fovDegrees;
    return pose_;
  }

  const CameraRigSettings& s = settings_;
  const Vec3 feet = target->transform().position();
  const GameObject* opponent = findOpponent(world, *target);
  if (opponent) opponent_ = opponent->ref();

  // The current yaw stands when no direction can be had: a target facing straight up or down, or
  // an opponent on the same spot.
  float wantedYaw = yaw_;
  Vec3 wantedFocus = feet + Vec3(0.0f, s.lookHeight, 0.0f);
  float wantedClose = 0.0f;
  if (opponent) {
    const Vec3 there = opponent->transform().position();
    Vec3 toward = there - feet;
    toward.y = 0.0f;
    if (glm::length(toward) > 1e-3f) {
      // Round to whichever side of the pair the camera is already nearer.
      const float base = yawOf(toward);
      const float side = glm::radians(s.sideDegrees);
      const float a = base + side, b = base - side;
      const bool nearA = std::fabs(shortTurn(yaw_, a)) <= std::fabs(shortTurn(yaw_, b));
      wantedFocus = (feet + there) * 0.5f + Vec3(0.0f, s.lookHeight, 0.0f);
      wantedClose = groundDistance(feet, there) <= s.closeRange ? 1.0f : 0.0f;
      // A building close behind one side squeezes the view: the other side, if it is roomier.
      const float roomNear = room(nearA ? a : b, wantedFocus, wantedClose);
      const float roomFar = room(nearA ? b : a, wantedFocus, wantedClose);
      // Both tests must pass: the near side is cramped, and the other is roomier by a clear
      // margin. Without the margin, two nearly equal sides could make the camera swing back and
      // forth.
      const bool swap = roomNear < s.crampedShare * eyeDistance(wantedClose) && roomFar > roomNear + s.roomierBy;
      wantedYaw = (nearA != swap) ? a : b;
    } else {
      wantedFocus = (feet + there) * 0.5f + Vec3(0.0f, s.lookHeight, 0.0f);
      wantedClose = 1.0f;
    }
  } else {
    Vec3 ahead = target->transform().forward();
    ahead.y = 0.0f;
    if (glm::length(ahead) > 1e-4f) wantedYaw = yawOf(ahead);
  }

  if (cut) {
    yaw_ = wantedYaw;
    focus_ = wantedFocus;
    close_ = wantedClose;
  } else {
    // The cap is per second, scaled to the step, so a large turn starts at a steady speed and only
    // its end is eased.
    const float most = glm::radians(s.maxTurnDegrees) * step;
    yaw_ += std::clamp(shortTurn(yaw_, wantedYaw) * ease(s.turnRate, step), -most, most);
    // Keeps the angle within half a turn of zero, so it doesn't grow and lose precision as the
    // hero circles.
    yaw_ = std::remainder(yaw_, 2.0f * kPi);
    focus_ += (wantedFocus - focus_) * ease(s.followRate, step);
    close_ += (wantedClose - close_) * ease(s.closeRate, step);
  }

  // Measured from the eased values rather than the wanted ones, so the wall check is made along
  // the line the camera really uses.
  const Vec3 back = eyeOffset(yaw_, close_);
  const float full = glm::length(back);
  const Vec3 outward = back / std::max(full, 1e-4f);
  float allowed = full;
  if (clearance_) {
    const float clear = clearance_(focus_, focus_ + back);
    if (std::isfinite(clear) && clear < full) allowed = std::max(s.nearest, clear - s.wallMargin);
  }
  // In at once, so no wall ever shows in front of the hero; out gently.
  if (cut || allowed <= reach_) {
    reach_ = allowed;
  } else {
    reach_ += (allowed - reach_) * ease(s.outRate, step);
  }
  // nearest can be longer than the full offset; the eye still never goes beyond it.
  reach_ = std::min(reach_, full);

  pose_.target = focus_;
  pose_.eye = focus_ + outward * reach_;
  if (shake_ > 0.0f) {
    // A few quick sways at unrelated rates, so it reads as a jolt rather than a wobble.
    shakeClock_ += step;
    const Vec3 sway(std::sin(shakeClock_ * 71.0f), std::sin(shakeClock_ * 53.0f + 1.3f), std::sin(shakeClock_ * 61.0f + 2.1f));
    // The jolt goes into the pose alone, not into focus_ or reach_, so it leaves no drift behind.
    const Vec3 jolt = sway * (s.shakeMetres * shake_);
    pose_.eye += jolt;
    pose_.target += jolt * 0.5f;
    // Fades evenly: with shakeSeconds at 0.4, a step of 0.1 takes off 0.25. The floor avoids
    // dividing by zero.
    shake_ = std::max(0.0f, shake_ - step / std::max(s.shakeSeconds, 1e-3f));
  }
  pose_.fovDegrees = CameraPose{}.fovDegrees + s.closeFovDegrees * close_;
  return pose_;
}

}  // namespace cb
