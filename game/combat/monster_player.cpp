/*
 * Turns trigger contacts into the monster's effects on the world. Staying in contact matters only
 * while the motor reports a jump, and then starts a crack sequence and wears down enemies;
 * entering the safe place starts the shared completion sequence whether or not a jump is on.
 */
#include "game/combat/monster_player.h"

#include "engine/audio/audio_source.h"
#include "engine/character/character_health.h"
#include "engine/character/third_person_motor.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/combat/combat_effects.h"
#include "game/gameplay/safe_place_completion.h"

namespace cb {
namespace {

const Quat kFlatOnTheGround = quatFromEulerDegrees(Vec3(90.0f, 0.0f, 0.0f));

}  // namespace

bool MonsterPlayer::jumping() const {
  const auto* motor = gameObject().getComponent<ThirdPersonMotor>();
  return motor && motor->jumpInProgress();
}

void MonsterPlayer::onTriggerStay(Collider& other) {
  if (!jumping()) return;
  startSequence(crack());
  GameObject& touched = other.gameObject();
  if (!touched.compareTag("Enemy")) return;
  // Nothing here stops at 0: an enemy at 120 has 20 left after two steps and -30 after three.
  // MeleeEnemyDeath::countDeath accepts any value at or below 0 as a fall.
  if (auto* kit = touched.getComponent<CharacterHealth>()) kit->currentHealth -= kCrush;
}

void MonsterPlayer::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag(kSafePlaceTag)) startSequence(safePlaceCompletion(gameState(*this)));
}

Sequence MonsterPlayer::crack() {
  co_await wait(kCrackEffectDelay);
  spawnEffect(Effect, transform().position(), kFlatOnTheGround);
  co_await wait(kCrackMarkDelay);
  playSound(JumpSound);
  // One mark serves all cracks, so overlapping sequences move the same object, while Effect is
  // spawned anew each time.
  if (GameObject* mark = Crack.get()) {
    mark->transform().setPosition(transform().position());
    mark->setActive(true);
  }
}

void MonsterPlayer::describe(TypeBuilder<MonsterPlayer>& t) {
  t.field("Effect", &MonsterPlayer::Effect).field("JumpSound", &MonsterPlayer::JumpSound).field("Crack", &MonsterPlayer::Crack);
}

}  // namespace cb
