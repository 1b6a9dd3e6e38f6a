#include "engine/ui/rect_transform.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace cb {

Rect RectTransform::rectIn(const Rect& parentRect, bool portrait) const {
  const bool alt = portrait && hasPortrait;
  const Vec2 anchorMin = alt ? portraitAnchorMin : this->anchorMin;
  const Vec2 anchorMax = alt ? portraitAnchorMax : this->anchorMax;
  const Vec2 pivot = alt ? portraitPivot : this->pivot;
  const Vec2 anchoredPosition = alt ? portraitPosition : this->anchoredPosition;
  const Vec2 sizeDelta = alt ? portraitSizeDelta : this->sizeDelta;
  const Vec2 parentSize = parentRect.size();
  const Vec2 lowAnchor = parentRect.min + anchorMin * parentSize;
  const Vec2 highAnchor = parentRect.min + anchorMax * parentSize;
  const Vec2 span = highAnchor - lowAnchor;
  const Vec2 size = span + sizeDelta;
  const Vec2 pivotAt = lowAnchor + span * pivot + anchoredPosition;
  // The object's own local offset moves the laid-out box, in the parent's units: how a
  // widget is tweened about (a text dropping in) without touching its layout.
  Vec2 offset{0.0f};
  if (const GameObject* o = object().get()) offset = Vec2(o->transform().localPosition);
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) offset = Vec2(0.0f);
  const Vec2 min = pivotAt - size * pivot + offset;
  return {min, min + size};
}

Rect screenRect(const GameObject& object, Vec2 screenSize) {
  // The objects between the layout root and this one, innermost first.
  std::vector<const GameObject*> chain;
  const Canvas* canvas = nullptr;
  for (const GameObject* at = &object; at; at = at->transform().parent().get()) {
    canvas = at->getComponent<Canvas>();
    if (canvas) break;
    chain.push_back(at);
  }
  const float scale = canvas ? canvas->scaleFor(screenSize) : 1.0f;
  const Rect full = canvas ? canvas->layoutRect(screenSize) : Rect{Vec2(0.0f), screenSize};
  Rect rect = full;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const RectTransform* rt = (*it)->getComponent<RectTransform>();
    rect = rt ? rt->rectIn(rect, isPortrait(screenSize)) : full;
  }
  return rect.scaled(scale);
}

}  // namespace cb
