/*
 * Builds the two state machines that drive the enemies, one for the game's own fighters and one
 * for the brawler. Both declare parameters first, then states, then transitions, and return to
 * idle after a swing or a flinch. They differ in how blows land: the first fires collider events
 * at set times in a swing, the second has no events because the melee AI deals its damage through
 * a callback.
 */
#include "game/scenes/fighter_animators.h"

#include "engine/animation/animator_controller_builder.h"
#include "engine/character/melee_ai.h"

namespace cb {

std::shared_ptr<const AnimatorController> enemyAnimator(const SwingTimes& punch, const SwingTimes& kick, LogBook& book) {
  AnimatorControllerBuilder b;
  b.boolParameter("isIdle", true)
      .boolParameter("isRunning")
      .boolParameter("isAttacking")
      .trigger("leftPunch")
      .trigger("rightPunch")
      .boolParameter("isGettingHit")
      .boolParameter("isDead");
  b.state("idle", 1.2f).loop();
  b.state("run", 0.7f).loop();
  // The event names start with the limb names used in the enemy templates. A gangster's punch, for
  // example, lasts 0.8 s and has its fist armed from 0.22 s to 0.47 s.
  b.state("kick", kick.length)
      .event(kick.blowStarts, "Leg_collider_enable")
      .event(kick.blowEnds, "Leg_collider_disable");
  b.state("punchL", punch.length)
      .event(punch.blowStarts, "L_Arm_collider_enable")
      .event(punch.blowEnds, "L_Arm_collider_disable");
  b.state("punchR", punch.length)
      .event(punch.blowStarts, "R_Arm_collider_enable")
      .event(punch.blowEnds, "R_Arm_collider_disable");
  b.state("hit", 0.45f).event(0.0f, "All_colliders_disable");
  b.state("dead", 1.2f).event(0.0f, "All_colliders_disable");
  b.defaultState("idle");

  b.fromAnyState("dead").whenBool("isDead", true);
  // The second condition keeps a blow that lands on a dying enemy from pulling it out of its fall.
  b.fromAnyState("hit").whenBool("isGettingHit", true).whenBool("isDead", false);
  b.transition("hit", "idle").whenBool("isGettingHit", false);
  for (const char* from : {"idle", "run"}) {
    // This is a bool, not a trigger, so the kick repeats from idle for as long as it stays true.
    b.transition(from, "kick").whenBool("isAttacking", true);
    b.transition(from, "punchL").whenTrigger("leftPunch");
    b.transition(from, "punchR").whenTrigger("rightPunch");
  }
  // Conditions on one transition must all hold, while separate transitions are alternatives:
  // running needs both flags right, but either flag alone stops it.
  b.transition("idle", "run").whenBool("isRunning", true).whenBool("isIdle", false);
  b.transition("run", "idle").whenBool("isIdle", true);
  b.transition("run", "idle").whenBool("isRunning", false);
  for (const char* swing : {"kick", "punchL", "punchR"}) b.transition(swing, "idle").exitTime(1.0f);
  return b.build(book);
}

std::shared_ptr<const AnimatorController> brawlerAnimator(LogBook& book) {
  // Taking the names from the melee AI's defaults keeps the controller's parameters in step with
  // what the AI sets.
  const MeleeAI::AnimatorNames names;
  AnimatorControllerBuilder b;
  b.boolParameter(names.moving)
      .trigger(names.strike)
      .boolParameter(names.blocking)
      .trigger(names.dodge)
      .boolParameter(names.dead)
      .boolParameter("isGettingHit")
      .boolParameter("isDead");
  b.state("idle", 1.2f).loop();
  b.state("run", 0.7f).loop();
  b.state("punchR", 0.8f);
  b.state("block", 0.6f).loop();
  b.state("dodge", 0.5f);
  b.state("hit", 0.45f);
  b.state("dead", 1.2f);
  b.defaultState("idle");

  b.fromAnyState("dead").whenBool(names.dead, true);
  // Either of two flags starts the fall, the kit's own or the game's, so the flinch below checks
  // both.
  b.fromAnyState("dead").whenBool("isDead", true);
  b.fromAnyState("hit").whenBool("isGettingHit", true).whenBool("isDead", false).whenBool(names.dead, false);
  b.transition("hit", "idle").whenBool("isGettingHit", false);
  for (const char* from : {"idle", "run"}) {
    b.transition(from, "punchR").whenTrigger(names.strike);
    b.transition(from, "dodge").whenTrigger(names.dodge);
    b.transition(from, "block").whenBool(names.blocking, true);
  }
  b.transition("idle", "run").whenBool(names.moving, true);
  b.transition("run", "idle").whenBool(names.moving, false);
  // The block state loops, so only clearing the flag ends it; the strike and the dodge end by
  // themselves when played through.
  b.transition("block", "idle").whenBool(names.blocking, false);
  for (const char* done : {"punchR", "dodge"}) b.transition(done, "idle").exitTime(1.0f);
  return b.build(book);
}

}  // namespace cb
