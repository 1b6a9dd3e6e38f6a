/*
 * Counts the fingers on a widget and changes the named input only when the first arrives or the
 * last leaves.
 */
#include "engine/ui/on_screen_button.h"

#include "engine/input/input.h"

namespace cb {

void OnScreenButton::hold() {
  if (fingers_++ == 0) Input::of(engine()).setButton(button, true);
}

void OnScreenButton::release() {
  if (fingers_ == 0) return;
  if (--fingers_ == 0) Input::of(engine()).setButton(button, false);
}

// Drops all fingers at once; a release arriving later finds zero and does nothing.
void OnScreenButton::onDisable() {
  if (fingers_ == 0) return;
  fingers_ = 0;
  Input::of(engine()).setButton(button, false);
}

void OnScreenButton::describe(TypeBuilder<OnScreenButton>& t) {
  t.field("button", &OnScreenButton::button).getter("held", [](const OnScreenButton& b) { return b.held(); });
}

}  // namespace cb
