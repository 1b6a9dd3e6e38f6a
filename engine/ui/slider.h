#pragma once
// A value between two bounds. Setting it clamps it and, when it changed, runs the bindings
// with the new value appended as the last argument.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/widget_state.h"
#include "engine/ui/binding.h"

namespace cb {

class Slider : public ComponentOf<Slider>, public WidgetState {
 public:
  static constexpr const char* kTypeName = "Slider";

  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool interactable = true;  // whether the player may drag it; code sets the value regardless
  std::vector<ButtonBinding> onValueChanged;

  // Clamped to the bounds; a value that is not a number goes to minValue.
  void setValue(float v);
  // Where the value sits between the bounds, 0..1 (what the renderer fills the bar to).
  float normalizedValue() const;

  Slider& bind(ObjectRef target, std::string component, std::string operation, ValueList args = {});

  std::optional<float> widgetFill() const override { return normalizedValue(); }
  std::optional<bool> widgetInteractable() const override { return interactable; }

  static void describe(TypeBuilder<Slider>& t);
};

}  // namespace cb
