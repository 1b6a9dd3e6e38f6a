#pragma once
// The hero's state machine: "Grounded" (standing and running, by "Forward"), "Airborne",
// "Crouching", the five swings fired by the attack buttons ("punchL", "punchR", "kickL",
// "kickR", "SpecialAttack"), "GetHit" while "isGettingHit" holds (from the ground; a swing cuts it short) and "Dead" once "isDead"
// is set. Each swing's events switch its limb's collider on at the start of the blow and
// off at its end; every other state switches them all off as it begins, so a swing cut
// short never leaves a fist live.
#include <memory>

#include "engine/animation/animator_controller.h"

namespace cb {

struct HeroSwingTiming {
  const char* state;
  float duration;
  float blowStarts;
  float blowEnds;
  const char* enable;
  const char* disable;
};

// The swings and when their blows land, in clip seconds.
const HeroSwingTiming* heroSwings(std::size_t& count);

std::shared_ptr<const AnimatorController> heroAnimatorController();

}  // namespace cb
