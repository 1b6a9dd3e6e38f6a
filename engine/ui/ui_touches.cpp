/*
 * Tracks which finger holds which stick or on-screen button, and which finger is resting on an
 * ordinary button it pressed. down tries the controls first and only then taps the interface; move
 * matters only to sticks; up undoes whatever down recorded. The two maps live in a service of the
 * engine and are keyed by finger id. They hold Refs that are looked up again on each use, because
 * the object may be gone before the finger lifts.
 */
#include "engine/ui/internal/ui_touches.h"

#include <algorithm>
#include <map>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/ui_pointer.h"

namespace cb {
namespace {

// down fills one of the two, and up releases whichever is set.
struct Held {
  Ref<OnScreenStick> stick;
  Ref<OnScreenButton> button;
};

// The fingers down on one engine's interface: on its controls, and on the buttons they pressed.
struct Fingers {
  std::map<std::int64_t, Held> held;
  std::map<std::int64_t, Ref<Button>> pressing;
};

std::map<std::int64_t, Held>& fingers(const World& world) { return world.engine().service<Fingers>().held; }
std::map<std::int64_t, Ref<Button>>& pressing(const World& world) { return world.engine().service<Fingers>().pressing; }

// The topmost shown stick or on-screen button under the point, with its rectangle.
const UiNode* controlUnder(const std::vector<UiNode>& nodes, Vec2 point) {
  // Goes from the topmost widget down. Only controls are looked at, so an image drawn over a stick
  // does not keep the finger from it.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    const GameObject& o = *it->object;
    if (!it->rect.contains(point)) continue;
    const auto* s = o.getComponent<OnScreenStick>();
    const auto* b = o.getComponent<OnScreenButton>();
    if ((s && s->enabled()) || (b && b->enabled())) return &*it;
  }
  return nullptr;
}

}  // namespace

bool UiTouches::down(const World& world, std::int64_t finger, Vec2 point, Vec2 screenSize) {
  up(world, finger);  // a finger the window never lifted
  const std::vector<UiNode> nodes = uiDrawOrder(world, screenSize);
  if (const UiNode* node = controlUnder(nodes, point)) {
    Held h;
    // An enabled stick wins over a button on the same object. Otherwise the button must be the
    // enabled one, since controlUnder returned this node.
    if (auto* s = node->object->getComponent<OnScreenStick>(); s && s->enabled()) {
      s->hold(point, node->rect.center(), node->scale);
      h.stick = s;
    } else if (auto* b = node->object->getComponent<OnScreenButton>()) {
      b->hold();
      h.button = b;
    }
    fingers(world)[finger] = h;
    return true;
  }
  // The target is looked up before the tap because the press may change the interface, and a later
  // hit test could find another button.
  const ObjectRef hit = UiPointer::hitTest(world, point, screenSize);
  if (!UiPointer::tap(world, point, screenSize)) return false;
  // Only a button still there after its press (its press may have loaded another scene).
  GameObject* still = hit.get();
  if (Button* b = still ? still->getComponent<Button>() : nullptr) {
    // Several fingers can rest on one button, so they are counted; up takes this one off again.
    ++b->fingersOn;
    pressing(world)[finger] = b;
  }
  return true;
}

void UiTouches::move(const World& world, std::int64_t finger, Vec2 point, Vec2 screenSize) {
  auto it = fingers(world).find(finger);
  if (it == fingers(world).end()) return;
  OnScreenStick* s = it->second.stick.get();
  if (!s) return;
  // The entry stays in the map after this release, so if the stick is shown again, the next move
  // of the same finger takes hold of it again.
  if (!s->gameObject().activeInHierarchy()) {
    s->release();
    return;
  }
  // The rectangle is worked out afresh on each move, so the stick's centre follows any change of
  // layout. A stick that is not in the drawing order keeps its last value.
  for (const UiNode& node : uiDrawOrder(world, screenSize)) {
    if (node.object == &s->gameObject()) {
      s->hold(point, node.rect.center(), node.scale);
      return;
    }
  }
}

// Works for a finger in either map or in neither, which lets down call it for every new touch.
void UiTouches::up(const World& world, std::int64_t finger) {
  (void)world;
  if (auto p = pressing(world).find(finger); p != pressing(world).end()) {
    // The count stops at 0, so it cannot go negative if it was reset while the finger was down.
    if (Button* b = p->second.get()) b->fingersOn = std::max(0, b->fingersOn - 1);
    pressing(world).erase(p);
  }
  auto it = fingers(world).find(finger);
  if (it == fingers(world).end()) return;
  if (OnScreenStick* s = it->second.stick.get()) s->release();
  if (OnScreenButton* b = it->second.button.get()) b->release();
  fingers(world).erase(it);
}

// Each up erases the entry it was given, so the first one is fetched anew every round and both
// loops run until their map is empty.
void UiTouches::releaseAll(const World& world) {
  while (!pressing(world).empty()) up(world, pressing(world).begin()->first);
  while (!fingers(world).empty()) up(world, fingers(world).begin()->first);
}

// Counts fingers on sticks and on-screen buttons only, not those resting on ordinary buttons.
int UiTouches::heldCount(const World& world) { return static_cast<int>(fingers(world).size()); }

}  // namespace cb
