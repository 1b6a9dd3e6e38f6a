/*
 * Attaches the entrance animation to a dialogue and hands it the parts it moves; a dialogue
 * without a close button is allowed and leaves that part unset.
 */
#include "game/scenes/panel_entrance.h"

#include "engine/core/game_object.h"
#include "game/presentation/on_animation.h"

namespace cb {

void givePanelEntrance(GameObject& dialogue, GameObject& box, GameObject* closeButton) {
  auto& entrance = dialogue.addComponent<OnAnimation>();
  entrance.Panel = dialogue.ref();
  entrance.BG = box.ref();
  if (closeButton) {
    entrance.cross = closeButton->ref();
    closeButton->transform().localScale = Vec3(kEntranceCloseButtonStart);
  }
  entrance.playWhenShown = true;
}

}  // namespace cb
