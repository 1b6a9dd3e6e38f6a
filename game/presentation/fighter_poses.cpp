/*
 * Turns a state's name into a pose shape by table lookup, and warps the state's time so that its
 * own blow falls within the shape's strike. poseTimeForState reads where the blow opens and closes
 * from the state's events, then joins three straight pieces at those two points. Nothing is kept
 * between calls.
 */
#include "game/presentation/fighter_poses.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/animation/animator_controller.h"

namespace cb {
namespace {

bool endsWith(std::string_view s, std::string_view tail) {
  // The size test must come first: with a longer tail the subtraction would wrap and substr would
  // throw.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}
bool opensABlow(std::string_view op) { return endsWith(op, "_enable") || op == "SpecialAttackAnimationEvent"; }
bool closesABlow(std::string_view op) { return endsWith(op, "_disable") || op == "SpecialAttackOff"; }

// Maps [0, from] onto [0, to], and on from there to 1 onto to .. 1.
float remap(float t, float from, float to, float next, float nextTo) {
  if (t <= from) return from > 0.0f ? t / from * to : to;
  return to + (t - from) / std::max(next - from, 1e-4f) * (nextTo - to);
}

}  // namespace

PoseClip poseClipForState(std::string_view state) {
  // The hero's states, the game's own enemies' and the kit-driven brawlers'.
  static constexpr std::array<std::pair<std::string_view, PoseClip>, 20> kTable{{
      {"Grounded", PoseClip::Stand},
      {"idle", PoseClip::Stand},
      {"run", PoseClip::Stand},
      {"Airborne", PoseClip::Airborne},
      {"Crouching", PoseClip::Crouch},
      {"punchL", PoseClip::JabLeft},
      {"punchR", PoseClip::JabRight},
      {"kickL", PoseClip::KickLeft},
      {"kickR", PoseClip::KickRight},
      {"SpecialAttack", PoseClip::Slam},
      {"leftPunch", PoseClip::JabLeft},
      {"rightPunch", PoseClip::JabRight},
      {"attack", PoseClip::KickRight},
      {"kick", PoseClip::KickRight},
      {"GetHit", PoseClip::Flinch},
      {"hit", PoseClip::Flinch},
      {"Dead", PoseClip::Fall},
      {"dead", PoseClip::Fall},
      {"block", PoseClip::Guard},
      {"dodge", PoseClip::Sidestep},
  }};
  for (const auto& [name, clip] : kTable) {
    if (name == state) return clip;
  }
  // A name the table lacks stands; matching is case-sensitive.
  return PoseClip::Stand;
}

float poseTimeForState(const AnimatorState& state, float t) {
  const float length = state.duration > 0.0f ? state.duration : 1.0f;
  float opens = -1.0f;
  float closes = -1.0f;
  for (const AnimatorEvent& e : state.events) {
    // Events are taken in listed order: the first opening after second 0 counts, and the first
    // closing listed after it ends the search.
    if (opens < 0.0f && opensABlow(e.operation) && e.seconds > 0.0f) {
      opens = e.seconds / length;
    } else if (opens >= 0.0f && closesABlow(e.operation)) {
      closes = e.seconds / length;
      break;
    }
  }
  // Without a whole blow inside the state, time stays as it is; this also keeps 1 - closes above
  // zero for the last piece.
  if (opens < 0.0f || closes <= opens || closes >= 1.0f) return t;
  // With duration 0.5 and events at 0.1 s and 0.2 s, the blow spans 0.2 to 0.4, so t = 0.3 lands
  // midway through the strike.
  if (t <= closes) return remap(t, opens, kPoseStrikeStarts, closes, kPoseStrikeEnds);
  return kPoseStrikeEnds + (t - closes) / (1.0f - closes) * (1.0f - kPoseStrikeEnds);
}

}  // namespace cb
