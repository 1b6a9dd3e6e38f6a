/*
 * Turns the player's touch into a flag, which the next update uses to hide this checkpoint and
 * have the director show the following one.
 */
#include "game/gameplay/check_point_reach.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/gameplay/gameplay_handler.h"

namespace cb {

void CheckPointReach::onTriggerEnter(Collider& other) {
  if (other.gameObject().compareTag("Player")) reached_ = true;
}

void CheckPointReach::update() {
  if (!reached_) return;
  // Cleared before hiding, so a checkpoint activated again waits for a new touch.
  reached_ = false;
  gameObject().setActive(false);
  GameplayHandler* d = director.get();
  if (!d) return;
  if (next == 2) d->ActiveCheckPoint2();
  if (next == 3) d->ActiveCheckPoint3();
}

void CheckPointReach::describe(TypeBuilder<CheckPointReach>& t) {
  t.field("director", &CheckPointReach::director).field("next", &CheckPointReach::next);
}

}  // namespace cb
