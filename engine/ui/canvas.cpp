#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace cb {

float Canvas::scaleFor(Vec2 screenSize) const {
  float scale = screenSize.y / referenceResolution.y;
  if (fitInside) scale = std::min(scale, screenSize.x / referenceResolution.x);
  return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

void Canvas::describe(TypeBuilder<Canvas>& t) { t.field("sortingOrder", &Canvas::sortingOrder).field("fitInside", &Canvas::fitInside).field("navigable", &Canvas::navigable); }

}  // namespace cb
