#pragma once
// The animator controllers of the gameplay scene's enemies: the game's own enemies (idle,
// run, a kick on "isAttacking", the two punches, a flinch and a fall) and the kit-driven
// brawler (the melee AI's parameters, with the same flinch and fall). Each swing switches
// its limb's striking collider on at the start of the blow and off at its end; a flinch or
// a fall switches every limb off, so an interrupted swing never leaves a fist armed.
#include <memory>

namespace cb {

struct AnimatorController;
class LogBook;

// Swing timings, seconds from the start of each attack state.
struct SwingTimes {
  float length = 0.8f;
  float blowStarts = 0.25f;
  float blowEnds = 0.5f;
};

// A fault in a table is written in `book`, the book of the engine the enemy is made in.
std::shared_ptr<const AnimatorController> enemyAnimator(const SwingTimes& punch, const SwingTimes& kick, LogBook& book);
std::shared_ptr<const AnimatorController> brawlerAnimator(LogBook& book);

}  // namespace cb
