#include "engine/ui/draw_order.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace cb {
namespace {

struct Layer {
  const Canvas* canvas;
  Rect full;  // canvas units
  float scale;
  bool portrait;
};

bool shown(const GameObject& o) { return o.activeInHierarchy() && !o.isDestroyPending(); }

// Where a subtree's laid-out pixels are drawn: p * factor + offset. An object's scale
// grows or shrinks it, and everything under it, about the centre of its rectangle.
struct Zoom {
  Vec2 factor{1.0f};
  Vec2 offset{0.0f};

  Vec2 apply(Vec2 p) const { return p * factor + offset; }
  Rect apply(const Rect& r) const { return {apply(r.min), apply(r.max)}; }
  Zoom about(Vec2 centre, Vec2 scale) const { return {factor * scale, centre + (offset - centre) * scale}; }
};

// A scale that is not a number draws as 1; a negative one as nothing, like zero.
Vec2 ownScale(const GameObject& o) {
  const Vec3 s = o.transform().localScale;
  auto one = [](float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 1.0f; };
  return {one(s.x), one(s.y)};
}

void visit(GameObject& object, const Rect& rect, const Layer& layer, const Zoom& parentZoom,
           std::vector<UiNode>& out) {
  const Rect laidOut = rect.scaled(layer.scale);
  const Vec2 scale = ownScale(object);
  if (scale.x <= 0.0f || scale.y <= 0.0f) return;  // shrunk to nothing: neither drawn nor tapped
  const Zoom zoom = scale == Vec2(1.0f) ? parentZoom : parentZoom.about(parentZoom.apply(laidOut).center(), scale);
  out.push_back({&object, layer.canvas, zoom.apply(laidOut), layer.scale, zoom.factor});
  for (ObjectId id : object.transform().children()) {
    GameObject* child = resolveObject(id);
    if (!child || !shown(*child)) continue;
    if (child->getComponent<Canvas>()) continue;  // a layer of its own
    const RectTransform* rt = child->getComponent<RectTransform>();
    visit(*child, rt ? rt->rectIn(rect, layer.portrait) : layer.full, layer, zoom, out);
  }
}

}  // namespace

std::vector<UiNode> uiDrawOrder(const World& world, Vec2 screenSize) {
  std::vector<Canvas*> canvases = world.findComponents<Canvas>();
  std::erase_if(canvases, [](const Canvas* c) { return !shown(c->gameObject()); });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UiNode> out;
  for (const Canvas* c : canvases) {
    const Layer layer{c, c->layoutRect(screenSize), c->scaleFor(screenSize), isPortrait(screenSize)};
    visit(c->gameObject(), layer.full, layer, Zoom{}, out);
  }
  return out;
}

}  // namespace cb
