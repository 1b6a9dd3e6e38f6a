/*
 * Builds widget trees by creating objects, adding components and copying a Placement into each
 * RectTransform. The widget functions rest on group: panel adds an Image to a group, and button
 * adds a Button to a panel. The canvas comes first, since group takes the world from its parent,
 * and portrait can be applied to an object afterwards.
 */
#include "engine/ui/ui_builder.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace cb {

// Equal anchors span nothing, so `size` is the whole size. In an 800 by 600 parent, anchor (1, 0),
// position (-20, 20) and size (100, 50) give x 680 to 780 and y 20 to 70.
Placement Placement::at(Vec2 anchor, Vec2 position, Vec2 size) { return {anchor, anchor, anchor, position, size}; }

Placement Placement::stretch(Vec2 anchorMin, Vec2 anchorMax, float inset) {
  // The size delta is added to the anchors' span, so it takes the inset off twice, once per side.
  // Across a 200 wide span an inset of 10 leaves 180, and the centred pivot puts it at 10 to 190.
  return {anchorMin, anchorMax, Vec2(0.5f), Vec2(0.0f), Vec2(-2.0f * inset)};
}

GameObject& UiBuilder::canvas(World& world, std::string name, int sortingOrder) {
  GameObject& o = world.createObject(std::move(name));
  o.addComponent<Canvas>().sortingOrder = sortingOrder;
  return o;
}

GameObject& UiBuilder::group(GameObject& parent, std::string name, const Placement& place) {
  GameObject& o = parent.world().createObject(std::move(name), parent.ref());
  auto& rt = o.addComponent<RectTransform>();
  rt.anchorMin = place.anchorMin;
  rt.anchorMax = place.anchorMax;
  rt.pivot = place.pivot;
  rt.anchoredPosition = place.position;
  rt.sizeDelta = place.size;
  return o;
}

GameObject& UiBuilder::panel(GameObject& parent, std::string name, const Placement& place, Vec4 color) {
  GameObject& o = group(parent, std::move(name), place);
  o.addComponent<Image>().color = color;
  return o;
}

Text& UiBuilder::text(GameObject& parent, std::string name, std::string text, const Placement& place, float fontSize,
                      TextAlign align) {
  auto& t = group(parent, std::move(name), place).addComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.align = align;
  return t;
}

Button& UiBuilder::button(GameObject& parent, std::string name, std::string label, const Placement& place, Vec4 color) {
  GameObject& o = panel(parent, std::move(name), place, color);
  auto& b = o.addComponent<Button>();
  // The label is a child stretched over the whole button. Text catches no taps, so the tap still
  // reaches the button.
  if (!label.empty()) {
    Text& t = text(o, "Label", std::move(label), Placement::stretch());
    t.color = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  }
  return b;
}

void UiBuilder::portrait(GameObject& object, const Placement& place) {
  auto* rt = object.getComponent<RectTransform>();
  // An object without a RectTransform gets one here, which leaves its landscape placement at the
  // defaults.
  if (!rt) rt = &object.addComponent<RectTransform>();
  rt->hasPortrait = true;
  rt->portraitAnchorMin = place.anchorMin;
  rt->portraitAnchorMax = place.anchorMax;
  rt->portraitPivot = place.pivot;
  rt->portraitPosition = place.position;
  rt->portraitSizeDelta = place.size;
}

Image& UiBuilder::fillImage(GameObject& parent, std::string name, const Placement& place, Vec4 color, float fill) {
  auto& i = group(parent, std::move(name), place).addComponent<Image>();
  i.color = color;
  i.filled = true;
  // Without this the bar's image would swallow taps meant for what lies under it.
  i.raycastTarget = false;
  i.setFill(fill);
  return i;
}

}  // namespace cb
