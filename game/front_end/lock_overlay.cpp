/*
 * Keeps a lock image active exactly while the button on the same object is not interactable.
 */
#include "game/front_end/lock_overlay.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace cb {

void LockOverlay::update() {
  const Button* b = gameObject().getComponent<Button>();
  GameObject* lock = lockImage.get();
  if (!b || !lock) return;
  // Equal values mean the two disagree, so setActive is called only when the lock must change.
  if (lock->activeSelf() == b->interactable) lock->setActive(!b->interactable);
}

}  // namespace cb
