/*
 * Runs a button press from its checks to its hooks. press() refuses early with a reason, then
 * calls the bindings, the listeners and the world's press hook in that order, with a flag that
 * blocks a second press from inside the first. The press hook is kept as a service of the world,
 * so buttons need no link to it.
 */
#include "engine/ui/button.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace cb {
namespace {

// A type of its own, so the world can find this service by type.
struct ButtonPressHook {
  std::function<void(Button&)> hook;
};

}  // namespace

void Button::setPressHook(World& world, std::function<void(Button&)> hook) {
  if (auto found = world.findService<ButtonPressHook>()) {
    found->hook = std::move(hook);
    return;
  }
  world.addService(std::make_shared<ButtonPressHook>(ButtonPressHook{std::move(hook)}));
}

// Listeners, press time, finger count and the pressing flag start at their defaults in a copy. A
// new field that copies should carry must be added here.
Button::Button(const Button& other)
    : ComponentOf<Button>(other), Pressable(other), WidgetState(other), interactable(other.interactable),
      firstFocus(other.firstFocus), onClick(other.onClick) {}

Button& Button::bind(ObjectRef target, std::string component, std::string operation, ValueList args) {
  onClick.push_back({target, std::move(component), std::move(operation), std::move(args)});
  return *this;
}

std::string Button::label() const {
  return "Button " + (object() ? gameObject().path() : std::string("<detached>"));
}

bool Button::press(std::string& error) {
  const GameObject* owner = object().get();
  if (!owner || owner->isDestroyPending()) {
    error = label() + " is gone";
    return false;
  }
  if (owner->isTemplate()) {
    error = label() + " is a template, not in the scene";
    return false;
  }
  if (!owner->activeInHierarchy()) {
    error = label() + " is hidden";
    return false;
  }
  if (!enabled()) {
    error = label() + " is disabled";
    return false;
  }
  if (!interactable) {
    error = label() + " is not interactable";
    return false;
  }
  if (pressing_) {
    error = label() + " is already being pressed";
    return false;
  }
  pressing_ = true;
  // Set before the bindings run, so a failing press still shows: pressed at 10.0, it looks pressed
  // until just before 10.15.
  pressedAt = owner->world().time().unscaledTime();
  // Copies: a binding may rewire or hide this very button while it runs.
  const std::vector<ButtonBinding> bindings = onClick;
  const std::vector<std::function<void()>> hooks = listeners;
  const std::string who = label();
  // A failed binding does not stop the listeners or the hook. Only bindings decide the result;
  // what listeners or the hook throw is just logged.
  const bool ok = runBindings(bindings, nullptr, who, &log(), error);
  for (const auto& hook : hooks) {
    if (!hook) continue;
    try {
      hook();
    } catch (const std::exception& e) {
      log().warning(who + ": a listener threw: " + e.what());
    } catch (...) {
      log().warning(who + ": a listener threw");
    }
  }
  // A copy: the hook may set a new one (a press that loads a scene).
  std::function<void(Button&)> hook;
  if (auto found = owner->world().findService<ButtonPressHook>()) hook = found->hook;
  if (hook) {
    try {
      hook(*this);
    } catch (const std::exception& e) {
      log().warning(who + ": the press hook threw: " + e.what());
    } catch (...) {
      log().warning(who + ": the press hook threw");
    }
  }
  // Reached because the calls above catch what they run; an exception escaping earlier would leave
  // the button refusing every later press.
  pressing_ = false;
  return ok;
}

void Button::pressFromCall() {
  std::string error;
  if (!press(error)) log().warning("Press failed: " + error);
}

void Button::describe(TypeBuilder<Button>& t) {
  t.op("Press", &Button::pressFromCall).field("interactable", &Button::interactable).field("firstFocus", &Button::firstFocus).field("onClick", &Button::onClick);
}

}  // namespace cb
