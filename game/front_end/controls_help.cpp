/*
 * Builds the help lines from the saved keys and copies them into the panel's text objects by
 * position. Keys come through `savedKeyName`, so an action never remapped shows its default.
 */
#include "game/front_end/controls_help.h"

#include "engine/ui/text.h"
#include "game/front_end/desktop_settings.h"
#include "game/saved_state/prefs.h"

namespace cb {

std::vector<std::string> ControlsHelp::text(PreferenceStore& prefs) {
  // Up, Left, Down, Right is the order that reads "W A S D" with the default keys.
  const std::string move = savedKeyName(prefs, "Up") + " " + savedKeyName(prefs, "Left") + " " + savedKeyName(prefs, "Down") + " " +
                           savedKeyName(prefs, "Right");
  return {
      "Move: " + move + ", the arrows or the stick",
      "Jump: " + savedKeyName(prefs, "Jump") + " (controller A)",
      "Punch: " + savedKeyName(prefs, "Fire1") + " (controller X)",
      "Kick: " + savedKeyName(prefs, "Kick") + " (controller Y)",
      "Special: " + savedKeyName(prefs, "Special") + " (right shoulder)",
      "Monster, hero, lift: " + savedKeyName(prefs, "Transform") + " " + savedKeyName(prefs, "HeroForm") + " " +
          savedKeyName(prefs, "Lift") + " (pad LB, L3, R3)",
      "Back and pause: Escape (controller B)",
      "Menus: arrows or Tab, then Enter (A)",
      "Touch: stick at left, buttons at right",
  };
}

void ControlsHelp::refresh() {
  const std::vector<std::string> now = text(prefs());
  // Stops at the shorter list: with seven text objects the last two lines are not shown, and an
  // empty slot is skipped without shifting the rest.
  for (std::size_t i = 0; i < lines.size() && i < now.size(); ++i) {
    if (Text* t = lines[i].get()) t->setText(now[i]);
  }
}

void ControlsHelp::describe(TypeBuilder<ControlsHelp>& t) { t.field("lines", &ControlsHelp::lines); }

}  // namespace cb
