#pragma once
// The joint angles of a jointed figure, worked out from the move it is playing and how far
// through it is. A move is one of a few shapes the renderer knows (a jab, a kick, a fall);
// the game maps its animator states onto them. Two poses blend joint by joint, so a change
// of move eases from where the body was instead of snapping.
#include <string_view>

namespace cb {

enum class PoseClip {
  Stand,     // idle, walking and running by the stride
  Airborne,
  JabLeft,
  JabRight,
  KickLeft,
  KickRight,
  Slam,      // leap and strike the ground
  Flinch,
  Fall,      // falls back and lies still
  Guard,
  Sidestep,
  Crouch,
};

// Every blow of a shape winds up until kPoseStrikeStarts, is held out until kPoseStrikeEnds
// and recovers after; a game lines its swings' blows up with these.
inline constexpr float kPoseStrikeStarts = 0.27f;
inline constexpr float kPoseStrikeEnds = 0.58f;

// Angles in radians. Limbs hang down at 0; negative swings them forward. Bends are folds of
// the elbow (forward) and the knee (back), 0 straight.
struct FigurePose {
  float shoulderL = 0.0f, shoulderR = 0.0f;
  float elbowL = 0.0f, elbowR = 0.0f;
  float spreadL = 0.0f, spreadR = 0.0f;  // out to the side
  float hipL = 0.0f, hipR = 0.0f;
  float kneeL = 0.0f, kneeR = 0.0f;
  float lean = 0.0f;   // upper body forward (+) from the hips
  float twist = 0.0f;  // upper body turn about the spine
  float lift = 0.0f;   // whole body up from the feet, metres of a 1.8 m figure
  float fall = 0.0f;   // whole body tipped back about the feet
};

// The pose of `clip` at `t` (0..1 through it); the stride feeds the standing and running pose.
FigurePose samplePose(PoseClip clip, float t, float walkPhase, float walkAmount);
// `a` at weight 0, `b` at weight 1.
FigurePose blendPose(const FigurePose& a, const FigurePose& b, float weight);
// The largest difference of any joint, for checks of smoothness.
float poseDistance(const FigurePose& a, const FigurePose& b);

}  // namespace cb
