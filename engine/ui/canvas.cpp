#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace cb {

float Canvas::scaleWithin(Vec2 area, bool portrait) const {
  float scale = area.y / referenceResolution.y;
  if (fitInside) {
    const bool alt = portrait && portraitResolution.x > 0.0f && portraitResolution.y > 0.0f;
    const Vec2 reference = alt ? portraitResolution : referenceResolution;
    scale = std::min(area.y / reference.y, area.x / reference.x);
  }
  return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

Vec2 Canvas::usableSize(Vec2 screenSize) const {
  // The screen's own shape picks the layout, so a strip never turns an upright screen sideways.
  const bool portrait = screenSize.y > screenSize.x;
  const float inset = portrait ? portraitTopInset : topInset;
  if (!(inset > 0.0f) || !std::isfinite(inset)) return screenSize;
  const float pixels = inset * scaleWithin(screenSize, portrait);
  // A strip as tall as the screen would leave nothing: keep the screen as it is then.
  if (!(pixels < screenSize.y)) return screenSize;
  return {screenSize.x, screenSize.y - pixels};
}

float Canvas::scaleFor(Vec2 screenSize) const {
  return scaleWithin(usableSize(screenSize), screenSize.y > screenSize.x);
}

Rect Canvas::layoutRect(Vec2 screenSize) const { return {Vec2(0.0f), usableSize(screenSize) / scaleFor(screenSize)}; }

void Canvas::describe(TypeBuilder<Canvas>& t) { t.field("sortingOrder", &Canvas::sortingOrder).field("fitInside", &Canvas::fitInside).field("navigable", &Canvas::navigable); }

}  // namespace cb
