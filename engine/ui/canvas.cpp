#include "engine/ui/canvas.h"

#include <cmath>

namespace cb {

float Canvas::scaleFor(Vec2 screenSize) const {
  const float scale = screenSize.y / referenceResolution.y;
  return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

void Canvas::describe(TypeBuilder<Canvas>& t) { t.field("sortingOrder", &Canvas::sortingOrder); }

}  // namespace cb
