#pragma once
// A coloured rectangle, optionally drawn only in part (a fill image, such as a health bar).
// `sprite` names a look the renderer draws procedurally; empty is a plain rectangle.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/widget_state.h"
#include "engine/ui/ui_math.h"

namespace cb {

class Image : public ComponentOf<Image>, public WidgetState {
 public:
  static constexpr const char* kTypeName = "Image";

  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  float fillAmount = 1.0f;      // how much of a fill image shows, 0..1
  bool filled = false;          // a fill image: drawn from its left edge up to fillAmount
  bool raycastTarget = true;    // catches taps, so it blocks whatever is drawn under it
  std::string sprite;

  // Clamped to 0..1; a value that is not a number shows nothing.
  void setFill(float amount);
  float alpha() const { return color.a; }
  void setAlpha(float alpha);  // clamped to 0..1

  std::optional<float> widgetFill() const override { return fillAmount; }
  std::optional<float> widgetAlpha() const override { return color.a; }
  std::optional<std::string> widgetSprite() const override {
    return sprite.empty() ? std::nullopt : std::optional<std::string>(sprite);
  }

  static void describe(TypeBuilder<Image>& t);
};

// 0..1, with anything that is not a number read as 0: what fills and fades take.
float clampUnit(float value);

}  // namespace cb
