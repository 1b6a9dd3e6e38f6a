#pragma once
// The state machines of the fighters: the hero, the enemies the game drives itself and the
// enemies the melee kit drives. Each swing switches its limb collider on when the blow
// starts and off when it ends, through events that name the collider switch of the
// fighter's behaviour; a fighter without that operation just swings.
#include <memory>
#include <string_view>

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
// The special attack leaps and lands: the area blow opens on landing.
inline constexpr SwingTiming kSpecial{1.40f, 0.90f, 1.25f};
}  // namespace HeroMoves

namespace EnemyMoves {
inline constexpr SwingTiming kPunch{0.60f, 0.18f, 0.36f};
inline constexpr SwingTiming kKick{0.75f, 0.25f, 0.45f};
}  // namespace EnemyMoves

// States that more than one controller shares, for the renderer's poses.
namespace FighterStates {
inline constexpr std::string_view kGrounded = "Grounded";  // the hero's idle and run, by "Forward"
inline constexpr std::string_view kAirborne = "Airborne";
inline constexpr std::string_view kIdle = "idle";
inline constexpr std::string_view kRun = "run";
inline constexpr std::string_view kGetHit = "GetHit";
inline constexpr std::string_view kDead = "Dead";
inline constexpr std::string_view kAttack = "attack";  // an enemy's kick ("isAttacking")
inline constexpr std::string_view kBlock = "block";
inline constexpr std::string_view kDodge = "dodge";
}  // namespace FighterStates

std::shared_ptr<const AnimatorController> heroMovesController();
std::shared_ptr<const AnimatorController> enemyMovesController();
std::shared_ptr<const AnimatorController> kitEnemyMovesController();

// Puts an Animator playing `controller` on the fighter, or points the one it has at it.
void giveAnimator(GameObject& fighter, std::shared_ptr<const AnimatorController> controller);

}  // namespace cb
