#include "game/presentation/fighter_poses.h"

#include <array>
#include <utility>

#include "game/combat/fighter_animator_controllers.h"

namespace cb {

PoseClip poseClipForState(std::string_view state) {
  using namespace FighterStates;
  // Other state machines of the same fighters name some moves their own way.
  static constexpr std::array<std::pair<std::string_view, PoseClip>, 20> kTable{{
      {kGrounded, PoseClip::Stand},
      {kIdle, PoseClip::Stand},
      {kRun, PoseClip::Stand},
      {kAirborne, PoseClip::Airborne},
      {"punchL", PoseClip::JabLeft},
      {"punchR", PoseClip::JabRight},
      {"kickL", PoseClip::KickLeft},
      {"kickR", PoseClip::KickRight},
      {"SpecialAttack", PoseClip::Slam},
      {"leftPunch", PoseClip::JabLeft},
      {"rightPunch", PoseClip::JabRight},
      {kAttack, PoseClip::KickRight},
      {kGetHit, PoseClip::Flinch},
      {kDead, PoseClip::Fall},
      {kBlock, PoseClip::Guard},
      {kDodge, PoseClip::Sidestep},
      {"Crouching", PoseClip::Crouch},
      {"kick", PoseClip::KickRight},
      {"hit", PoseClip::Flinch},
      {"dead", PoseClip::Fall},
  }};
  for (const auto& [name, clip] : kTable) {
    if (name == state) return clip;
  }
  return PoseClip::Stand;
}

}  // namespace cb
