/*
 * Keeps one focused button per engine and moves it by comparing button centres on screen. Every
 * query works from the current drawing order, and takesFocus decides which buttons count. The
 * stored reference is only a preference: focused checks it each time and may answer with a
 * fallback, which move and submit then use as the current button.
 */
#include "engine/ui/ui_focus.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/runtime/engine.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/ui_pointer.h"

namespace cb {
namespace {

// The focused button of one engine's interface.
struct Focus {
  ObjectRef held;
};

// Returns a reference into the engine's service, so assigning to the result changes the focus even
// through a const World.
ObjectRef& held(const World& world) { return world.engine().service<Focus>().held; }

bool takesFocus(const World& world, const UiNode& node, Vec2 screenSize) {
  if (!node.canvas || !node.canvas->navigable) return false;
  const Button* b = node.object->getComponent<Button>();
  if (!b || !b->enabled() || !b->interactable) return false;
  // The hit test returns the button that a tap on this centre would press. If a panel or another
  // button covers the centre, the result differs and this button is skipped.
  return UiPointer::hitTest(world, node.rect.center(), screenSize) == node.object->ref();
}

Vec2 centreOf(const World& world, ObjectRef ref, Vec2 screenSize) {
  for (const UiNode& n : uiDrawOrder(world, screenSize)) {
    if (n.object->ref() == ref) return n.rect.center();
  }
  return Vec2(0.0f);
}

}  // namespace

std::vector<ObjectRef> UiFocus::candidates(const World& world, Vec2 screenSize) {
  std::vector<ObjectRef> out;
  for (const UiNode& n : uiDrawOrder(world, screenSize)) {
    if (takesFocus(world, n, screenSize)) out.push_back(n.object->ref());
  }
  return out;
}

// Nothing is written here. A held button that is hidden for a while stays stored, and has the
// focus again once it can take it, unless move or clear replaced it meanwhile.
ObjectRef UiFocus::focused(const World& world, Vec2 screenSize) {
  const ObjectRef ref = held(world);
  const std::vector<UiNode> nodes = uiDrawOrder(world, screenSize);
  if (ref) {
    for (const UiNode& n : nodes) {
      if (n.object->ref() == ref) {
        if (takesFocus(world, n, screenSize)) return ref;
        break;
      }
    }
  }
  // Nothing holds it (or what did is hidden now): the focus rests on the screen's first button.
  for (const UiNode& n : nodes) {
    const Button* b = n.object->getComponent<Button>();
    if (b && b->firstFocus && takesFocus(world, n, screenSize)) return n.object->ref();
  }
  return {};
}

// `all` and `centres` run in parallel, so one index serves both. When no button lies in the asked
// direction the focus stays as it was and the result is false.
bool UiFocus::move(const World& world, Vec2 screenSize, FocusMove direction) {
  const std::vector<ObjectRef> all = candidates(world, screenSize);
  if (all.empty()) return false;
  std::vector<Vec2> centres;
  centres.reserve(all.size());
  for (ObjectRef c : all) centres.push_back(centreOf(world, c, screenSize));

  const ObjectRef current = focused(world, screenSize);
  if (!current) {
    // Top row first (y grows upwards), then the leftmost.
    std::size_t best = 0;
    for (std::size_t i = 1; i < all.size(); ++i) {
      // Centres within one pixel in height count as the same row, so rounding in the layout does
      // not decide between neighbours.
      const bool higher = centres[i].y > centres[best].y + 1.0f;
      const bool sameRow = std::abs(centres[i].y - centres[best].y) <= 1.0f;
      if (higher || (sameRow && centres[i].x < centres[best].x)) best = i;
    }
    held(world) = all[best];
    return true;
  }
  Vec2 from(0.0f);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == current) from = centres[i];
  }
  const Vec2 axis = direction == FocusMove::Up     ? Vec2(0, 1)
                    : direction == FocusMove::Down ? Vec2(0, -1)
                    : direction == FocusMove::Left ? Vec2(-1, 0)
                                                   : Vec2(1, 0);
  float bestScore = std::numeric_limits<float>::max();
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] == current) continue;
    const Vec2 d = centres[i] - from;
    // `along` is the distance in the asked direction, and `across` the distance to the side of it.
    // Buttons behind, or no more than a pixel ahead, are left out.
    const float along = d.x * axis.x + d.y * axis.y;
    if (along <= 1.0f) continue;
    const float across = std::abs(d.x * axis.y - d.y * axis.x);
    // Straight ahead beats diagonal: sideways distance weighs more than distance ahead.
    const float score = along + 2.0f * across;
    // Moving right, a button 100 ahead scores 100, while one 60 ahead and 30 to the side scores 60
    // + 2 * 30 = 120, so the farther one wins. On a tie the button drawn earlier stays.
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  if (!best) return false;
  held(world) = all[*best];
  return true;
}

// Goes through focused, so a firstFocus button can be pressed before any move has stored it.
bool UiFocus::submit(const World& world, Vec2 screenSize) {
  GameObject* o = focused(world, screenSize).get();
  if (!o) return false;
  Button* b = o->getComponent<Button>();
  if (!b) return false;
  std::string error;  // a failing binding has logged itself
  return b->press(error);
}

void UiFocus::clear(const World& world) { held(world) = {}; }

}  // namespace cb
