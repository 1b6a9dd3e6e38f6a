#pragma once
// Short-hand for building interface trees in scene code. Every widget gets a RectTransform
// set from a Placement; the functions return what callers usually adjust next.
#include <string>

#include "engine/ui/text.h"
#include "engine/ui/ui_math.h"

namespace cb {

class Button;
class GameObject;
class Image;
class World;

// The values a RectTransform takes.
struct Placement {
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 position{0.0f};
  Vec2 size{100.0f, 100.0f};

  // A box of fixed size at one point of the parent (0..1 each way), offset by `position`.
  // The pivot sits at the same point, so a box anchored to a corner grows into the parent.
  static Placement at(Vec2 anchor, Vec2 position, Vec2 size);
  // The part of the parent between the anchors, shrunk by `inset` on every side.
  static Placement stretch(Vec2 anchorMin = Vec2(0.0f), Vec2 anchorMax = Vec2(1.0f), float inset = 0.0f);
};

class UiBuilder {
 public:
  static GameObject& canvas(World& world, std::string name, int sortingOrder = 0);
  // An empty box to group widgets under.
  static GameObject& group(GameObject& parent, std::string name, const Placement& place);
  // A coloured box; it catches taps, so it blocks what lies under it.
  static GameObject& panel(GameObject& parent, std::string name, const Placement& place, Vec4 color);
  static Text& text(GameObject& parent, std::string name, std::string text, const Placement& place,
                    float fontSize = 32.0f, TextAlign align = TextAlign::Center);
  // A button with a background image and, unless the label is empty, a child "Label" text.
  static Button& button(GameObject& parent, std::string name, std::string label, const Placement& place,
                        Vec4 color = Vec4(1.0f));
  // A bar drawn up to `fill`; it lets taps through.
  // The placement an object takes on portrait screens (see RectTransform).
  static void portrait(GameObject& object, const Placement& place);
  static Image& fillImage(GameObject& parent, std::string name, const Placement& place, Vec4 color,
                          float fill = 1.0f);
};

}  // namespace cb
