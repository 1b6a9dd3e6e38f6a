#pragma once
// A tappable widget. A press runs its bindings in order, then its listeners (hooks that
// engine code adds at run time; a copy of the button does not carry them), then its world's
// press hook.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/widget_state.h"
#include "engine/ui/binding.h"

namespace cb {

class World;

class Button : public ComponentOf<Button>, public Pressable, public WidgetState {
 public:
  static constexpr const char* kTypeName = "Button";

  Button() = default;
  Button(const Button& other);

  bool interactable = true;
  // Where the keyboard and controller focus rests while nothing else holds it: a screen's
  // main button (Play on the main menu), so Enter or A presses it at once.
  bool firstFocus = false;
  std::vector<ButtonBinding> onClick;
  std::vector<std::function<void()>> listeners;

  Button& bind(ObjectRef target, std::string component, std::string operation, ValueList args = {});

  // Called after every press of every button of `world`, made before or after it was set
  // (a scene's click). One per world; setting it again replaces it, an empty one removes it.
  static void setPressHook(World& world, std::function<void(Button&)> hook);

  // False, with a reason, when the button is hidden, disabled, not interactable or already
  // being pressed (a binding that presses its own button), or when a binding fails.
  bool press(std::string& error) override;

  // Unscaled seconds of the last press (negative before any), so it can be drawn pressed.
  double pressedAt = -1.0;
  static constexpr double kPressedLookSeconds = 0.15;
  bool looksPressed(double unscaledNow) const {
    return pressedAt >= 0.0 && unscaledNow >= pressedAt && unscaledNow - pressedAt < kPressedLookSeconds;
  }

  // Fingers (or the mouse) that pressed the button and are still down: it looks pushed in
  // until they lift.
  int fingersOn = 0;

  std::optional<bool> widgetInteractable() const override { return interactable; }

  static void describe(TypeBuilder<Button>& t);

 private:
  void pressFromCall();  // the "Press" operation: failures only reach the log
  std::string label() const;

  bool pressing_ = false;
};

}  // namespace cb
