/*
 * Clamps and stores a number, runs the bindings when it changes, and turns it into a fraction for
 * drawing. The value is written before the bindings run, so they already see the new one.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace cb {

void Slider::setValue(float v) {
  // The bounds are sorted because std::clamp needs the low one first, and minValue may be the
  // larger.
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  const float clamped = std::isnan(v) ? minValue : std::clamp(v, lo, hi);
  // A binding that sets the same value again ends here instead of looping.
  if (clamped == value) return;
  value = clamped;
  const Value appended(value);
  std::string error;
  runBindings(onValueChanged, &appended, "Slider " + (object() ? gameObject().path() : std::string("<detached>")),
              object() ? &log() : nullptr, error);
}

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  // Equal bounds would divide by zero. Reversed bounds work: from 10 to 0, a value of 4 gives -6 /
  // -10 = 0.6.
  if (span == 0.0f || !std::isfinite(span)) return 0.0f;
  return std::clamp((value - minValue) / span, 0.0f, 1.0f);
}

Slider& Slider::bind(ObjectRef target, std::string component, std::string operation, ValueList args) {
  onValueChanged.push_back({target, std::move(component), std::move(operation), std::move(args)});
  return *this;
}

void Slider::describe(TypeBuilder<Slider>& t) {
  t.op("SetValue", &Slider::setValue)
      .field("value", &Slider::value)
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("interactable", &Slider::interactable)
      .field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace cb
