/*
 * Wraps the general UI builder with the front end's palette, sizes and portrait layouts. Each
 * helper builds its landscape form first and, where that could be too wide, adds a second
 * placement for portrait screens. Scene builders start with a canvas, then put panels, dialogues,
 * labels, buttons and bars inside it.
 */
#include "game/scenes/front_end_widgets.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace cb {

GameObject& menuCanvas(World& world, std::string name, int sortingOrder) {
  GameObject& c = UiBuilder::canvas(world, std::move(name), sortingOrder);
  auto* canvas = c.getComponent<Canvas>();
  canvas->fitInside = true;
  canvas->navigable = true;
  canvas->portraitResolution = Vec2(720.0f, 1280.0f);
  return c;
}

GameObject& screenPanel(GameObject& parent, std::string name, Vec4 color, bool shown) {
  GameObject& p = UiBuilder::panel(parent, std::move(name), Placement::stretch(), color);
  p.setActive(shown);
  return p;
}

GameObject& dialogue(GameObject& parent, std::string name, Vec2 size, bool shown, Vec2 portraitSize) {
  // A shade over the whole screen keeps taps and the focus inside the dialogue.
  GameObject& shade = UiBuilder::panel(parent, std::move(name), Placement::stretch(), look::kShade);
  GameObject& box = UiBuilder::panel(shade, "Box", Placement::at({0.5f, 0.5f}, {0, 0}, size), look::kPanel);
  // A width of zero or less asks for the default: a 980 by 520 box becomes 680 by 520.
  if (portraitSize.x <= 0.0f) portraitSize = Vec2(std::min(size.x, kPortraitWidth), size.y);
  UiBuilder::portrait(box, Placement::at({0.5f, 0.5f}, {0, 0}, portraitSize));
  shade.setActive(shown);
  // The shade is returned, not the box, because showing or hiding it takes the box along. Contents
  // belong in the box, which dialogueBox finds.
  return shade;
}

GameObject& dialogueBox(GameObject& dialogueShade) {
  // Works only on a shade made by dialogue, since it relies on a child called "Box" and
  // dereferences the result.
  return *dialogueShade.world().findByPath(dialogueShade.path() + "/Box").get();
}

Text& label(GameObject& parent, std::string name, std::string text, const Placement& place, float size, Vec4 color) {
  Text& t = UiBuilder::text(parent, std::move(name), std::move(text), place, size);
  t.color = color;
  // A line wider than a portrait screen keeps its place but narrows to fit.
  if (place.anchorMin == place.anchorMax && place.size.x > kPortraitWidth) {
    // Only labels anchored to a single point come here; for stretched ones the width follows the
    // parent.
    Placement narrow = place;
    narrow.size.x = kPortraitWidth;
    // A 680 label on a 720 screen leaves 20 units on each side, so a larger sideways offset would
    // push it off the edge.
    narrow.position.x = std::clamp(place.position.x, -20.0f, 20.0f);
    UiBuilder::portrait(t.gameObject(), narrow);
  }
  return t;
}

Button& menuButton(GameObject& parent, std::string name, std::string text, const Placement& place, Vec4 color,
                   float fontSize) {
  Button& b = UiBuilder::button(parent, std::move(name), std::move(text), place, color);
  // The builder makes the text as a child named "Label"; if that is not found, the button keeps
  // the builder's own text style.
  if (GameObject* l = b.gameObject().world().findByPath(b.gameObject().path() + "/Label").get()) {
    if (auto* t = l->getComponent<Text>()) {
      t->fontSize = fontSize;
      t->color = Vec4(0.04f, 0.05f, 0.10f, 1.0f);
    }
  }
  return b;
}

LoadingBarParts loadingBar(GameObject& parent, std::string name, const Placement& place, bool withPercentage) {
  GameObject& track = UiBuilder::panel(parent, std::move(name), place, look::kTrack);
  Placement narrow = place;
  // Only the width shrinks, so an 800 wide bar becomes 600 at the same position and height.
  narrow.size.x = std::min(place.size.x, 600.0f);
  UiBuilder::portrait(track, narrow);
  track.getComponent<Image>()->raycastTarget = false;
  LoadingBarParts parts;
  // The fill starts at zero, matching the "0%" text below.
  parts.bar = &UiBuilder::fillImage(track, "Fill", Placement::stretch({0, 0}, {1, 1}, 4.0f), look::kBar, 0.0f);
  if (withPercentage) {
    parts.percentage = &label(track, "Percentage", "0%", Placement::at({0.5f, 0.0f}, {0, -64}, {300, 50}), 34);
  }
  return parts;
}

}  // namespace cb
