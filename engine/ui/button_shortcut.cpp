/*
 * Polls one named input button on each update and, when it goes down, presses the Button on the
 * same object; with no name set it does nothing.
 */
#include "engine/ui/button_shortcut.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace cb {

void ButtonShortcut::update() {
  if (inputButton.empty() || !Input::of(engine()).getButtonDown(inputButton)) return;
  Button* button = gameObject().getComponent<Button>();
  if (!button || !button->interactable) return;
  std::string error;  // a failing binding has logged itself
  button->press(error);
}

void ButtonShortcut::describe(TypeBuilder<ButtonShortcut>& t) { t.field("inputButton", &ButtonShortcut::inputButton); }

}  // namespace cb
