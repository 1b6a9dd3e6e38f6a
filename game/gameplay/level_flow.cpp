/*
 * Drives the director through one level. start() aims the cut cameras at the chosen hero, runs the
 * opening, sets the escape flag, shows or hides the monster button and places the cars and vans;
 * update() then polls the shared defeat count and the monster's health. Without a director both do
 * nothing, and without a level record start() leaves everything as it was, the defeat baseline
 * included.
 */
#include "game/gameplay/level_flow.h"

#include <cmath>

#include "engine/character/character_health.h"
#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/slider.h"
#include "game/combat/throwing_car_module.h"
#include "game/front_end/level_system.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/presentation/look_at_camera.h"
#include "game/saved_state/constants.h"
#include "game/saved_state/game_state.h"

namespace cb {
namespace {

// A point `ahead` metres in front of and `aside` to the right of a marker, on its ground.
Vec3 besideMarker(const GameObject& marker, float ahead, float aside) {
  const Quat facing = marker.transform().rotation();
  const Vec3 forward = facing * Vec3(0.0f, 0.0f, 1.0f);
  const Vec3 right = facing * Vec3(1.0f, 0.0f, 0.0f);
  Vec3 at = marker.transform().position() + forward * ahead + right * aside;
  // A tilted marker's axes would lift or sink the point, so the height is put back to the marker's
  // own.
  at.y = marker.transform().position().y;
  return at;
}

// Places the object and makes its body kinematic before switching it on, so forces and gravity do
// not move it from its spot. An empty reference is skipped.
void park(ObjectRef car, const Vec3& at, const Quat& facing) {
  GameObject* o = car.get();
  if (!o) return;
  o->transform().setPositionAndRotation(at, facing);
  if (auto* body = o->getComponent<Rigidbody>()) body->isKinematic = true;
  o->setActive(true);
}

}  // namespace

bool LevelFlow::hasMonster(int levelNo) { return levelNo >= 11 && levelNo <= 30; }

void LevelFlow::start() {
  GameplayHandler* d = director.get();
  if (!d) return;
  const Level* record = d->currentLevel();
  if (!record) return;
  // The shot camera looks at the hero the level starts with.
  if (GameObject* hero = d->chosenHero()) {
    for (ObjectRef cam : d->CutCams) {
      if (GameObject* c = cam.get()) {
        if (auto* shot = c->getComponent<LookAtCamera>()) shot->Player = hero->ref();
      }
    }
  }
  d->activecutcam();
  d->FadeIn();
  gameState(*this).constants.isEscapeLevel = static_cast<bool>(record->SafePlace);
  if (gameState(*this).constants.isEscapeLevel) d->ActiveCheckPoint();
  show(monsterButton, hasMonster(gameState(*this).Level_No));
  placeSetPiece(*d);
  // Takes the present count as the baseline, so update() reacts only to changes from here on.
  defeatsSeen_ = gameState(*this).constants.enemiesKilled;
}

void LevelFlow::placeSetPiece(const GameplayHandler& d) {
  // The cars and vans are the monster levels' set-piece; an escape keeps its streets clear.
  const bool monsterLevel = levelModeFor(gameState(*this).Level_No) == LevelMode::Monster;
  const Level* record = d.currentLevel();
  const GameObject* start = record ? record->PlayerPos.get() : nullptr;
  for (std::size_t i = 0; i < throwableCars.size(); ++i) {
    if (!monsterLevel || !start) {
      show(throwableCars[i], false);
      continue;
    }
    // On either side of the way the hero faces, a few strides off.
    const float side = i % 2 == 0 ? 4.5f : -4.5f;
    // Even cars go right, odd ones left, and i / 2 steps the pairs forward: cars 0 and 1 stand 3 m
    // ahead, cars 2 and 3 stand 6 m ahead.
    park(throwableCars[i], besideMarker(*start, 3.0f + 3.0f * static_cast<float>(i / 2), side),
         start->transform().rotation());
  }
  for (std::size_t i = 0; i < gangVans.size(); ++i) {
    const GameObject* spawn = record && i < record->EnemyPos.size() ? record->EnemyPos[i].get() : nullptr;
    if (!monsterLevel || !spawn) {
      show(gangVans[i], false);
      continue;
    }
    // Van i goes with enemy marker i, 4 m behind it and 3 m to its right; a van with no marker was
    // hidden above.
    park(gangVans[i], besideMarker(*spawn, -4.0f, 3.0f), spawn->transform().rotation());
  }
}

void LevelFlow::update() {
  GameplayHandler* d = director.get();
  if (!d) return;
  // Several defeats within one frame make a single call, and a count that drops is a change as
  // well.
  if (gameState(*this).constants.enemiesKilled != defeatsSeen_) {
    defeatsSeen_ = gameState(*this).constants.enemiesKilled;
    d->ActiveSafePlace();
  }
  if (!d->isActive) {
    const GameObject* monster = d->MonsterPlayer.get();
    const auto* kit = monster ? monster->getComponent<CharacterHealth>() : nullptr;
    if (Slider* bar = d->MonsterHealth.get(); bar && kit) bar->setValue(kit->currentHealth);
  }
}

void LevelFlow::describe(TypeBuilder<LevelFlow>& t) {
  t.field("director", &LevelFlow::director)
      .field("monsterButton", &LevelFlow::monsterButton)
      .field("throwableCars", &LevelFlow::throwableCars)
      .field("gangVans", &LevelFlow::gangVans);
}

}  // namespace cb
