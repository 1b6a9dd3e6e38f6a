#include "engine/ui/draw_order.h"

#include <algorithm>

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

void visit(GameObject& object, const Rect& rect, const Layer& layer, std::vector<UiNode>& out) {
  out.push_back({&object, layer.canvas, rect.scaled(layer.scale), layer.scale});
  for (ObjectId id : object.transform().children()) {
    GameObject* child = resolveObject(id);
    if (!child || !shown(*child)) continue;
    if (child->getComponent<Canvas>()) continue;  // a layer of its own
    const RectTransform* rt = child->getComponent<RectTransform>();
    visit(*child, rt ? rt->rectIn(rect, layer.portrait) : layer.full, layer, out);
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
    visit(c->gameObject(), layer.full, layer, out);
  }
  return out;
}

}  // namespace cb
