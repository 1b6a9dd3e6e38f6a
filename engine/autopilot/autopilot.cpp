/*
 * Connects the brain's decisions to the engine's input. A start-of-frame hook calls step, which
 * releases the previous buttons, looks at the world, asks the brain for a command and writes it to
 * Input. held_ carries the pressed buttons from one step to the next.
 */
#include "engine/autopilot/autopilot.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/input/input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/navigation_world.h"

namespace cb {
namespace {

// The first corner of the way along the streets that is not where the hero already stands.
std::optional<Vec3> nextCorner(const World& world, const Vec3& from, const Vec3& to) {
  const auto nav = world.findService<NavigationWorld>();
  // Without a usable mesh there is no corner, and the brain heads straight for its target.
  if (!nav || !nav->mesh() || nav->mesh()->empty()) return std::nullopt;
  for (const Vec3& corner : nav->mesh()->findPath(from, to)) {
    const float dx = corner.x - from.x;
    const float dz = corner.z - from.z;
    // Squared ground distance, so 0.25 means half a unit; height is ignored.
    if (dx * dx + dz * dz > 0.25f) return corner;
  }
  return std::nullopt;
}

}  // namespace

Autopilot* Autopilot::find(Engine& engine) { return engine.world().findService<Autopilot>().get(); }

Autopilot& Autopilot::of(Engine& engine) {
  if (Autopilot* made = find(engine)) return *made;
  auto made = std::make_shared<Autopilot>();
  engine.world().addService(made);
  // The hook holds a weak pointer so that it does not keep the autopilot alive after the world
  // drops it.
  engine.addStartOfFrameHook([weak = std::weak_ptr<Autopilot>(made), &engine] {
    if (auto pilot = weak.lock()) pilot->step(engine.world(), engine.time().time(), Input::of(engine));
  });
  return *made;
}

void Autopilot::setOn(bool on) {
  // Only a change from on to off asks for a release; switching off twice adds nothing.
  if (on_ && !on) letGoPending_ = true;
  on_ = on;
}

void Autopilot::press(Input& input, const std::string& button, bool now) {
  if (!now || button.empty()) return;
  input.setButton(button, true);
  held_.push_back(button);
  ++presses_;
}

void Autopilot::letGo(Input& input) {
  for (const std::string& b : held_) input.setButton(b, false);
  held_.clear();
}

void Autopilot::step(const World& world, double time, Input& input) {
  letGo(input);  // last frame's presses end, so each new one goes down again
  const AutopilotSettings& s = brain_.settings();
  if (!on_) {
    // The axes are zeroed once, so later steps while off leave the stick to the player.
    if (letGoPending_) {
      input.setAxis(s.horizontalAxis, 0.0f);
      input.setAxis(s.verticalAxis, 0.0f);
      letGoPending_ = false;
      last_ = {};
    }
    return;
  }
  const AutopilotView view = lookAt(world, s, time);
  last_ = brain_.decide(view, [&world](const Vec3& from, const Vec3& to) { return nextCorner(world, from, to); });
  input.setAxis(s.horizontalAxis, last_.horizontal);
  input.setAxis(s.verticalAxis, last_.vertical);
  press(input, s.punchButton, last_.punch);
  press(input, s.kickButton, last_.kick);
  press(input, s.specialButton, last_.special);
  press(input, s.jumpButton, last_.jump);
  for (const std::string& button : last_.presses) press(input, button, true);
}

}  // namespace cb
