#pragma once
// The hero's state machine: "Grounded" (standing and running by "Forward"), "Airborne", the
// five swings of the attack buttons, a flinch while "isGettingHit" holds and the fall on
// "isDead". Each swing switches its limb collider on when the blow starts and off when it
// ends, through events that name the motor's collider switches; a hero without them just
// swings.
#include <memory>

#include "engine/animation/animator_controller.h"

namespace cb {

class GameObject;

// The timing of one swing: its length and the span in which its blow can land.
struct SwingTiming {
  float duration;
  float strikeStart;
  float strikeEnd;
};

namespace HeroMoves {
inline constexpr SwingTiming kPunch{0.55f, 0.14f, 0.30f};
inline constexpr SwingTiming kKick{0.70f, 0.22f, 0.42f};
// The special attack leaps and lands. Its impact collider opens just after the area blow
// is armed (1.1 s after the press): sooner, it would shut the nearest enemy's hit gate and
// the area blow would always be spent on it for nothing.
inline constexpr SwingTiming kSpecial{1.60f, 1.15f, 1.45f};
}  // namespace HeroMoves

std::shared_ptr<const AnimatorController> heroMovesController();

// Puts an Animator playing `controller` on the fighter, or points the one it has at it.
void giveAnimator(GameObject& fighter, std::shared_ptr<const AnimatorController> controller);

}  // namespace cb
