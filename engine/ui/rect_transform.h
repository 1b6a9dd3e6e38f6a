#pragma once
// Where a widget sits inside its parent's rectangle. The anchors pick a part of the parent
// (0..1 each way: a point when they are equal, a stretched box when not); the pivot, the
// anchored position and the size delta then place the widget relative to that part.
#include "engine/core/component.h"
#include "engine/ui/ui_math.h"

namespace cb {

class GameObject;

class RectTransform : public ComponentOf<RectTransform> {
 public:
  static constexpr const char* kTypeName = "RectTransform";

  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};             // the widget's own reference point, 0..1 of its size
  Vec2 anchoredPosition{0.0f};  // the pivot's offset from the matching point between the anchors
  Vec2 sizeDelta{100.0f, 100.0f};  // size beyond the anchors' span (the whole size for point anchors)

  // A second placement for portrait screens (taller than wide), where a layout made for a
  // landscape screen would leave a column of empty space or run off the sides.
  bool hasPortrait = false;
  Vec2 portraitAnchorMin{0.5f};
  Vec2 portraitAnchorMax{0.5f};
  Vec2 portraitPivot{0.5f};
  Vec2 portraitPosition{0.0f};
  Vec2 portraitSizeDelta{100.0f, 100.0f};

  // This widget's rectangle, in the units of the parent's rectangle, moved by its object's
  // local position (x and y), so a tween of that position moves the widget.
  Rect rectIn(const Rect& parentRect, bool portrait = false) const;
};

// The object's rectangle in screen pixels (see ui_math.h for the axes). Layout starts at the
// nearest Canvas at or above the object, which fills the screen and scales its content; an
// object without a RectTransform, and so any parent without one, fills the screen too.
Rect screenRect(const GameObject& object, Vec2 screenSize);

// Whether a screen of this size lays widgets out with their portrait placements.
inline bool isPortrait(Vec2 screenSize) { return screenSize.y > screenSize.x; }

}  // namespace cb
