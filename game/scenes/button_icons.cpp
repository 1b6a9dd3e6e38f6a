/*
 * Lays a darker badge over a button and squeezes an existing label into the strip beneath it.
 */
#include "game/scenes/button_icons.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"

namespace cb {

void iconAboveLabel(GameObject& button, const char* sprite) {
  const Image* back = button.getComponent<Image>();
  // A button without an Image gets a badge based on this grey-blue.
  const Vec4 colour = back ? back->color : Vec4(0.3f, 0.3f, 0.4f, 1.0f);
  GameObject* label = button.transform().find("Label").get();
  // With a label the badge takes the top two thirds, without one most of the button.
  const float share = label ? 0.66f : 0.8f;
  Placement place;
  // With a label the badge spans 0.17 to 0.83 across and 0.30 to 0.96 up; without one, 0.1 to 0.9
  // both ways.
  place.anchorMin = Vec2(0.5f - share * 0.5f, label ? 1.0f - share - 0.04f : 0.1f);
  place.anchorMax = Vec2(0.5f + share * 0.5f, label ? 0.96f : 0.9f);
  place.size = Vec2(0.0f);
  GameObject& icon = UiBuilder::panel(button, "Icon", place, Vec4(Vec3(colour) * 0.55f, 1.0f));
  Image* image = icon.getComponent<Image>();
  image->sprite = sprite;
  image->raycastTarget = false;
  if (!label) return;
  if (auto* rt = label->getComponent<RectTransform>()) {
    rt->anchorMin = Vec2(0.0f, 0.0f);
    // The label's top meets the badge's bottom edge at 0.3.
    rt->anchorMax = Vec2(1.0f, 0.3f);
    rt->anchoredPosition = Vec2(0.0f);
    rt->sizeDelta = Vec2(0.0f);
  }
}

}  // namespace cb
