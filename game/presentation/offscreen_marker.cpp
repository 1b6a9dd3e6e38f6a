/*
 * Shows a label on the side of the screen where a target lies while it is out of view. update
 * hands the view's position and forward direction to sideOf, which compares headings on the ground
 * plane, then places and words the label by the answer.
 */
#include "game/presentation/offscreen_marker.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace cb {

OffscreenMarker::Side OffscreenMarker::sideOf(const Vec3& eye, const Vec3& forward, const Vec3& point,
                                              float halfViewDegrees) {
  const Vec2 ahead = Vec2(forward.x, forward.z);
  const Vec2 to = Vec2(point.x - eye.x, point.z - eye.z);
  const float aheadLength = std::sqrt(glm::dot(ahead, ahead));
  const float toLength = std::sqrt(glm::dot(to, to));
  // No heading exists when the view looks straight up or down or stands on the point, and the
  // division below would be by nearly zero.
  if (!(aheadLength > 1e-5f) || !(toLength > 1e-5f)) return Side::None;
  const float cosine = glm::dot(ahead, to) / (aheadLength * toLength);
  // The screen's right is forward x up, as the stick's is: looking along +z it is -x.
  const float cross = ahead.x * to.y - ahead.y * to.x;
  // More than 90 degrees off counts as behind, tested first so that a wide half view cannot hide
  // it.
  if (cosine < 0.0f) return Side::Behind;
  if (cosine >= std::cos(glm::radians(halfViewDegrees))) return Side::None;
  // Looking along +z at a point 5 along -x and 5 ahead, cross is 5 and the answer is Right; at 45
  // degrees off, this needs a half view below 45.
  return cross > 0.0f ? Side::Right : Side::Left;
}

void OffscreenMarker::update() {
  GameObject* label = arrow.get();
  if (!label) return;
  const GameObject* goal = target.get();
  const GameObject* eye = view.get();
  // An inactive target or a lost view hides the label rather than leaving an old direction up.
  if (!goal || !goal->activeInHierarchy() || !eye) {
    label->setActive(false);
    return;
  }
  const Side side = sideOf(eye->transform().position(), eye->transform().forward(), goal->transform().position(),
                           halfViewDegrees);
  label->setActive(side != Side::None);
  if (side == Side::None) return;
  auto* rt = label->getComponent<RectTransform>();
  auto* text = label->getComponent<Text>();
  const Vec2 anchor = side == Side::Left ? Vec2(0.0f, 0.5f) : side == Side::Right ? Vec2(1.0f, 0.5f) : Vec2(0.5f, 0.22f);
  if (rt) {
    // The pivot matches the anchor, so the label's own edge sits 20 units in from the screen's
    // side, however wide the label is.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = Vec2(side == Side::Left ? 20.0f : side == Side::Right ? -20.0f : 0.0f, 0.0f);
  }
  if (text) {
    text->setText(side == Side::Left ? "<< SAFE HOUSE" : side == Side::Right ? "SAFE HOUSE >>" : "SAFE HOUSE BEHIND");
    text->align = side == Side::Left ? TextAlign::Left : side == Side::Right ? TextAlign::Right : TextAlign::Center;
  }
}

void OffscreenMarker::describe(TypeBuilder<OffscreenMarker>& t) {
  t.field("target", &OffscreenMarker::target)
      .field("view", &OffscreenMarker::view)
      .field("arrow", &OffscreenMarker::arrow)
      .field("halfViewDegrees", &OffscreenMarker::halfViewDegrees);
}

}  // namespace cb
