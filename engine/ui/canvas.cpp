#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace cb {

float Canvas::scaleFor(Vec2 screenSize) const {
  float scale = screenSize.y / referenceResolution.y;
  if (fitInside) {
    const bool portrait = screenSize.y > screenSize.x && portraitResolution.x > 0.0f && portraitResolution.y > 0.0f;
    const Vec2 reference = portrait ? portraitResolution : referenceResolution;
    scale = std::min(screenSize.y / reference.y, screenSize.x / reference.x);
  }
  return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

void Canvas::describe(TypeBuilder<Canvas>& t) { t.field("sortingOrder", &Canvas::sortingOrder).field("fitInside", &Canvas::fitInside).field("navigable", &Canvas::navigable); }

}  // namespace cb
