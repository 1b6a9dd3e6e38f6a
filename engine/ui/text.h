#pragma once
// A line (or a few) of text. Text never catches taps: a button's label leaves the tap to the
// button under it.
#include <optional>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/widget_state.h"
#include "engine/ui/ui_math.h"

namespace cb {

enum class TextAlign { Left, Center, Right };

class Text : public ComponentOf<Text>, public WidgetState {
 public:
  static constexpr const char* kTypeName = "Text";

  std::string text;
  float fontSize = 32.0f;  // in canvas units, scaled with the canvas
  Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  TextAlign align = TextAlign::Center;

  void setText(std::string value) { text = std::move(value); }

  std::optional<std::string> widgetText() const override { return text; }
  std::optional<float> widgetAlpha() const override { return color.a; }

  static void describe(TypeBuilder<Text>& t);
};

}  // namespace cb
