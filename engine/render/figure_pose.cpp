/*
 * Turns a move and its progress t into joint angles, keeping nothing between calls. samplePose
 * clamps t and picks a shape function, which builds a fresh pose from eased curves: jabs and kicks
 * through swingCurve, the slam, flinch and fall through ramps of their own. blendPose and
 * poseDistance then treat a pose as a flat list of joints, so they cover exactly what joints()
 * names.
 */
#include "engine/render/figure_pose.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cb {
namespace {

// Every shape shares this timing, so the blow the player sees lands when its limb is live:
// wind-up, the blow held out, recovery.
constexpr float kWindUpEnd = kPoseStrikeStarts;
constexpr float kStrikeEnd = kPoseStrikeEnds;

float smooth(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}
// 0 before a, 1 after b, eased between.
float ramp(float t, float a, float b) { return b > a ? smooth((t - a) / (b - a)) : (t >= a ? 1.0f : 0.0f); }
float mix(float a, float b, float w) { return a + (b - a) * w; }

// Three keys: rest -> cocked at the end of the wind-up -> out during the blow -> rest.
float swingCurve(float t, float rest, float cocked, float out) {
  if (t < kWindUpEnd) return mix(rest, cocked, ramp(t, 0.0f, kWindUpEnd));
  // The limb shoots out in the first 0.1 of the strike, then holds, since ramp stays at 1 until
  // kStrikeEnd. For a jab's elbow at t = 0.32 the ramp is 0.5, halfway from 2.3 to 0.05, so about
  // 1.18.
  if (t < kStrikeEnd) return mix(cocked, out, ramp(t, kWindUpEnd, kWindUpEnd + 0.1f));
  return mix(out, rest, ramp(t, kStrikeEnd, 1.0f));
}

FigurePose stand(float walkPhase, float walkAmount) {
  FigurePose p;
  // The legs swing against each other, and each arm against the leg on its own side. With
  // walkAmount 0 only the slight elbow bend and arm spread remain.
  const float swing = std::sin(walkPhase) * 0.6f * walkAmount;
  p.hipL = -swing;
  p.hipR = swing;
  // The trailing leg folds as it comes through.
  p.kneeL = std::max(0.0f, std::sin(walkPhase + 1.2f)) * 0.9f * walkAmount;
  p.kneeR = std::max(0.0f, -std::sin(walkPhase + 1.2f)) * 0.9f * walkAmount;
  p.shoulderL = swing * 0.8f;
  p.shoulderR = -swing * 0.8f;
  p.elbowL = p.elbowR = 0.25f + 0.9f * walkAmount;
  p.spreadL = p.spreadR = 0.08f;
  p.lean = 0.18f * walkAmount;
  p.lift = std::abs(std::cos(walkPhase)) * 0.05f * walkAmount;
  return p;
}

FigurePose guardArms(FigurePose p) {
  p.shoulderL = p.shoulderR = -1.1f;
  p.elbowL = p.elbowR = 2.2f;
  p.spreadL = p.spreadR = 0.12f;
  return p;
}

FigurePose jab(float t, bool left) {
  FigurePose p = guardArms(FigurePose{});
  // The rest values match guardArms, so the punching arm leaves the guard and returns to it
  // without a jump.
  const float shoulder = swingCurve(t, -1.1f, 0.35f, -1.6f);
  const float elbow = swingCurve(t, 2.2f, 2.3f, 0.05f);
  const float side = left ? 1.0f : -1.0f;
  (left ? p.shoulderL : p.shoulderR) = shoulder;
  (left ? p.elbowL : p.elbowR) = elbow;
  // Thrown a little wide, so the blow reads from the camera behind the hero too.
  (left ? p.spreadL : p.spreadR) = swingCurve(t, 0.12f, 0.5f, 0.38f);
  // The shoulders turn into the blow and the weight goes forward.
  p.twist = swingCurve(t, 0.0f, 0.35f * side, -0.22f * side);
  p.lean = swingCurve(t, 0.05f, -0.05f, 0.22f);
  p.hipL = -0.25f;
  p.hipR = 0.2f;
  p.kneeL = p.kneeR = 0.3f;
  return p;
}

FigurePose kick(float t, bool left) {
  FigurePose p = guardArms(FigurePose{});
  const float hip = swingCurve(t, 0.0f, -1.0f, -1.55f);
  const float knee = swingCurve(t, 0.0f, 1.7f, 0.1f);
  (left ? p.hipL : p.hipR) = hip;
  (left ? p.kneeL : p.kneeR) = knee;
  (left ? p.kneeR : p.kneeL) = swingCurve(t, 0.0f, 0.35f, 0.2f);
  p.lean = swingCurve(t, 0.0f, -0.1f, -0.3f);
  p.twist = swingCurve(t, 0.0f, 0.0f, left ? 0.25f : -0.25f);
  return p;
}

FigurePose slam(float t) {
  FigurePose p;
  // Three overlapping weights, 0..1, for the crouch, the leap and the landing; each joint is their
  // weighted sum. At t = 0.5 only air is 1, so lift is 1.3; at 0.7 only down is 1, so lift is
  // -0.32. All are 0 at both ends of the clip.
  const float crouch = ramp(t, 0.0f, 0.3f) * (1.0f - ramp(t, 0.3f, 0.42f));
  const float air = ramp(t, 0.3f, 0.5f) * (1.0f - ramp(t, 0.56f, 0.64f));
  const float down = ramp(t, 0.6f, 0.66f) * (1.0f - ramp(t, 0.9f, 1.0f));
  p.kneeL = p.kneeR = 1.2f * crouch + 1.0f * air + 1.3f * down;
  p.hipL = p.hipR = -0.7f * crouch - 0.9f * air - 1.0f * down;
  p.lift = -0.25f * crouch + 1.3f * air - 0.32f * down;
  p.shoulderL = p.shoulderR = 0.5f * crouch - 2.9f * air - 1.0f * down;
  p.elbowL = p.elbowR = 0.6f * crouch + 0.4f * air + 0.1f * down;
  p.spreadL = p.spreadR = 0.2f * air + 0.15f * down;
  p.lean = 0.3f * crouch - 0.15f * air + 0.75f * down;
  return p;
}

FigurePose flinch(float t) {
  FigurePose p;
  // Full recoil by t = 0.18, held to 0.45, then eased to 0.65 of it. The clip does not return to
  // rest, so the next one must blend out of it.
  const float snap = ramp(t, 0.0f, 0.18f) * (1.0f - 0.35f * ramp(t, 0.45f, 1.0f));
  p.lean = -0.45f * snap;
  p.twist = 0.2f * snap;
  p.shoulderL = p.shoulderR = -0.5f * snap;
  p.elbowL = p.elbowR = 1.5f * snap;
  p.spreadL = p.spreadR = 0.08f + 0.3f * snap;
  p.kneeL = p.kneeR = 0.35f * snap;
  p.hipL = -0.2f * snap;
  return p;
}

FigurePose fallDown(float t) {
  FigurePose p;
  // The body is down at 0.55 (1.5 radians, nearly flat) and the limbs settle until 0.75; after
  // that the pose no longer changes.
  const float drop = ramp(t, 0.0f, 0.55f);
  const float settle = ramp(t, 0.55f, 0.75f);
  p.fall = 1.5f * drop;
  p.kneeL = 0.9f * (1.0f - settle) * drop;
  p.kneeR = 0.5f * (1.0f - settle) * drop;
  p.hipL = -0.6f * (1.0f - settle) * drop;
  p.shoulderL = p.shoulderR = -1.2f * drop * (1.0f - settle) - 2.6f * settle;
  p.spreadL = p.spreadR = 0.3f + 0.5f * settle;
  p.lean = -0.2f * drop;
  // Lying on the back, the body's depth rests on the street, not in it.
  p.lift = 0.16f * drop;
  return p;
}

constexpr std::size_t kJoints = 14;

// The pointers lead into p and last only as long as it does. The fixed order makes index i the
// same joint in two poses; a joint added to FigurePose must be added here too, or blends keep a's
// value for it.
std::array<float*, kJoints> joints(FigurePose& p) {
  return {&p.shoulderL, &p.shoulderR, &p.elbowL, &p.elbowR, &p.spreadL, &p.spreadR, &p.hipL,
          &p.hipR,      &p.kneeL,     &p.kneeR,  &p.lean,   &p.twist,   &p.lift,    &p.fall};
}

}  // namespace

FigurePose samplePose(PoseClip clip, float t, float walkPhase, float walkAmount) {
  // std::clamp would let a NaN through, so non-finite progress becomes the start of the clip.
  t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
  switch (clip) {
    case PoseClip::Stand: return stand(walkPhase, walkAmount);
    case PoseClip::Airborne: {
      FigurePose p;
      p.hipL = -0.9f;
      p.hipR = -0.3f;
      p.kneeL = 1.3f;
      p.kneeR = 0.9f;
      p.shoulderL = p.shoulderR = -0.5f;
      p.spreadL = p.spreadR = 0.45f;
      p.elbowL = p.elbowR = 0.6f;
      return p;
    }
    case PoseClip::JabLeft: return jab(t, true);
    case PoseClip::JabRight: return jab(t, false);
    case PoseClip::KickLeft: return kick(t, true);
    case PoseClip::KickRight: return kick(t, false);
    case PoseClip::Slam: return slam(t);
    case PoseClip::Flinch: return flinch(t);
    case PoseClip::Fall: return fallDown(t);
    case PoseClip::Guard: {
      FigurePose p = guardArms(FigurePose{});
      p.kneeL = p.kneeR = 0.35f;
      p.hipL = p.hipR = -0.2f;
      p.lean = 0.1f;
      return p;
    }
    case PoseClip::Crouch: {
      FigurePose p = guardArms(FigurePose{});
      p.hipL = p.hipR = -1.0f;
      p.kneeL = p.kneeR = 1.6f;
      p.lift = -0.32f;
      p.lean = 0.35f;
      return p;
    }
    case PoseClip::Sidestep: {
      // One whole stride over the clip. guardArms is applied second, so it replaces the swinging
      // arms and leaves the legs alone.
      FigurePose p = guardArms(stand(t * 6.2831853f, 0.6f));
      p.twist = 0.5f * std::sin(t * 3.14159265f);
      p.lean = 0.25f;
      return p;
    }
  }
  return FigurePose{};
}

FigurePose blendPose(const FigurePose& a, const FigurePose& b, float weight) {
  // A non-finite weight counts as a finished blend, giving b.
  const float w = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 1.0f;
  FigurePose out = a;
  FigurePose bb = b;
  auto o = joints(out);
  auto q = joints(bb);
  for (std::size_t i = 0; i < kJoints; ++i) *o[i] = mix(*o[i], *q[i], w);
  return out;
}

float poseDistance(const FigurePose& a, const FigurePose& b) {
  FigurePose aa = a;
  FigurePose bb = b;
  auto p = joints(aa);
  auto q = joints(bb);
  float most = 0.0f;
  for (std::size_t i = 0; i < kJoints; ++i) most = std::max(most, std::abs(*p[i] - *q[i]));
  return most;
}

}  // namespace cb
