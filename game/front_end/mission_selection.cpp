/*
 * Reads the saved current mission once on awake, then on every update opens that many buttons from
 * the front of the list. Nothing here locks a button again.
 */
#include "game/front_end/mission_selection.h"

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/saved_state/game_data.h"

namespace cb {

void showChild(ObjectRef parent, std::size_t index, bool shown) {
  const GameObject* p = parent.get();
  if (!p) return;
  // The child count is checked first, so a button without a lock child is left as it is.
  const auto& children = p->transform().children();
  if (index >= children.size()) return;
  if (GameObject* child = p->world().object(children[index])) child->setActive(shown);
}

void openLockedButton(ObjectRef button, std::size_t lockChild) {
  GameObject* b = button.get();
  if (!b) return;
  if (Button* pressable = b->getComponent<Button>()) pressable->interactable = true;
  showChild(button, lockChild, false);
}

void MissionSelection::awake() { MissionOpen = GameData::GetCurrentMission(prefs()); }

void MissionSelection::update() {
  // With MissionOpen at 3, entries 0, 1 and 2 open; at 0 none do. A list shorter than the count
  // ends the loop.
  for (int k = 0; k < MissionOpen; ++k) {
    if (static_cast<std::size_t>(k) >= levelsContent.size()) return;
    openLockedButton(levelsContent[static_cast<std::size_t>(k)], 0);
  }
}

void MissionSelection::describe(TypeBuilder<MissionSelection>& t) {
  t.field("MissionOpen", &MissionSelection::MissionOpen).field("levelsContent", &MissionSelection::levelsContent);
}

}  // namespace cb
