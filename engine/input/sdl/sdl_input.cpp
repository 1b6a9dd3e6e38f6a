#include "engine/input/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/ui_pointer.h"
#include "engine/ui/ui_touches.h"

namespace cb {
namespace {

constexpr float kDeadZone = 0.2f;

float stick(Sint16 raw) {
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  if (std::abs(v) < kDeadZone) return 0.0f;
  return (v - std::copysign(kDeadZone, v)) / (1.0f - kDeadZone);
}

const std::map<std::string, int>& defaultKeys() {
  static const std::map<std::string, int> keys{{"Left", SDLK_a},     {"Right", SDLK_d}, {"Up", SDLK_w},
                                               {"Down", SDLK_s},     {"Jump", SDLK_SPACE}, {"Fire1", SDLK_j},
                                               {"Kick", SDLK_k},     {"Special", SDLK_l}};
  return keys;
}

}  // namespace

int SdlInput::keyOf(const std::string& action) const {
  auto it = keys_.find(action);
  if (it != keys_.end()) return it->second;
  auto d = defaultKeys().find(action);
  return d != defaultKeys().end() ? d->second : SDLK_UNKNOWN;
}

bool SdlInput::isKey(const char* action, int keycode) const { return keyOf(action) == keycode; }

void SdlInput::remap(const std::string& action, int keycode) {
  if (!defaultKeys().contains(action)) return;
  // One key, one action: the action that had the key takes this one's old key, so no two
  // actions fight over a key and none is left without one.
  const int old = keyOf(action);
  for (const auto& [other, unused] : defaultKeys()) {
    if (other != action && keyOf(other) == keycode) keys_[other] = old;
  }
  keys_[action] = keycode;
}

bool SdlInput::setKey(const std::string& action, const std::string& name) {
  if (!defaultKeys().contains(action)) return false;
  const SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
  if (k == SDLK_UNKNOWN) return false;
  keys_[action] = k;
  return true;
}

std::string SdlInput::keyName(const std::string& action) const {
  const int k = keyOf(action);
  return k != SDLK_UNKNOWN ? SDL_GetKeyName(k) : "";
}

void SdlInput::stickFocus(const World& world, Vec2 screenSize, float x, float y) {
  // The stick moves the focus once per push past half way, not once per event.
  const int sx = x > 0.5f ? 1 : x < -0.5f ? -1 : 0;
  const int sy = y > 0.5f ? 1 : y < -0.5f ? -1 : 0;
  if (sx != 0 && sx != stickFocusX_) UiFocus::move(world, screenSize, sx > 0 ? FocusMove::Right : FocusMove::Left);
  if (sy != 0 && sy != stickFocusY_) UiFocus::move(world, screenSize, sy > 0 ? FocusMove::Up : FocusMove::Down);
  stickFocusX_ = sx;
  stickFocusY_ = sy;
}

SdlInput::~SdlInput() {
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

void SdlInput::updateAxes(Input& input) const {
  float h = static_cast<float>(right_ || padRight_) - static_cast<float>(left_ || padLeft_);
  float v = static_cast<float>(up_ || padUp_) - static_cast<float>(down_ || padDown_);
  if (h == 0.0f) h = stickX_;
  if (v == 0.0f) v = stickY_;
  input.setAxis("Horizontal", h);
  input.setAxis("Vertical", v);
}

void SdlInput::hold(Input& input, const char* button, bool down) {
  int& n = held_[button];
  n = std::max(0, n + (down ? 1 : -1));
  input.setButton(button, n > 0);
  input.setAxis(button, n > 0 ? 1.0f : 0.0f);
}

void SdlInput::handle(const SDL_Event& e, Input& input, const World& world, Vec2 windowSize, Vec2 screenSize) {
  // Window points are measured from the top; the drawable may be denser than the window.
  const bool windowKnown = windowSize.x > 0.0f && windowSize.y > 0.0f;
  auto fromMouse = [&](int x, int y) {
    const Vec2 p = Vec2(static_cast<float>(x), static_cast<float>(y)) * (screenSize / windowSize);
    return UiPointer::fromWindow(p, screenSize);
  };
  auto fromFinger = [&](float x, float y) {
    return UiPointer::fromWindow(Vec2(x * screenSize.x, y * screenSize.y), screenSize);
  };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      if (e.key.repeat != 0) return;
      const SDL_Keycode k = e.key.keysym.sym;
      if (down && !input.keyCaptureAction().empty()) {
        // The key a remap waits for; Escape cancels it (and is not the back key this time).
        if (k == SDLK_ESCAPE) {
          input.cancelKeyCapture();
          return;
        }
        // A key SDL has no name for could not be saved: the remap waits for another.
        if (SDL_GetKeyName(k)[0] == '\0') return;
        remap(input.keyCaptureAction(), k);
        std::vector<Input::KeyBinding> keys;
        for (const std::string& action : Input::keyActions()) keys.push_back({action, keyName(action)});
        input.answerKeyCapture(SDL_GetKeyName(k), std::move(keys));
        return;
      }
      if (isKey("Left", k) || k == SDLK_LEFT) left_ = down;
      if (isKey("Right", k) || k == SDLK_RIGHT) right_ = down;
      if (isKey("Up", k) || k == SDLK_UP) up_ = down;
      if (isKey("Down", k) || k == SDLK_DOWN) down_ = down;
      if (isKey("Jump", k)) input.setButton("Jump", down);
      if (isKey("Fire1", k)) hold(input, "Punch", down);
      if (isKey("Fire1", k) || k == SDLK_f || k == SDLK_LCTRL) hold(input, "Fire1", down);
      if (isKey("Kick", k)) hold(input, "Kick", down);
      if (isKey("Special", k)) hold(input, "Special", down);
      if (k == SDLK_ESCAPE && down) input.pressBack();
      if (down) {
        if (k == SDLK_UP) UiFocus::move(world, screenSize, FocusMove::Up);
        if (k == SDLK_DOWN) UiFocus::move(world, screenSize, FocusMove::Down);
        if (k == SDLK_LEFT) UiFocus::move(world, screenSize, FocusMove::Left);
        if (k == SDLK_RIGHT) UiFocus::move(world, screenSize, FocusMove::Right);
        if (k == SDLK_TAB) UiFocus::move(world, screenSize, (e.key.keysym.mod & KMOD_SHIFT) ? FocusMove::Up : FocusMove::Down);
        if (k == SDLK_RETURN || k == SDLK_KP_ENTER) UiFocus::submit(world, screenSize);
      }
      updateAxes(input);
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      }
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        stickX_ = stickY_ = 0.0f;
        updateAxes(input);
      }
      return;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = stick(e.caxis.value);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -stick(e.caxis.value);  // pads report down as +
      updateAxes(input);
      stickFocus(world, screenSize, stickX_, stickY_);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      const auto b = static_cast<SDL_GameControllerButton>(e.cbutton.button);
      if (b == SDL_CONTROLLER_BUTTON_A) input.setButton("Jump", down);
      if (down) {
        if (b == SDL_CONTROLLER_BUTTON_A) UiFocus::submit(world, screenSize);
        if (b == SDL_CONTROLLER_BUTTON_DPAD_UP) UiFocus::move(world, screenSize, FocusMove::Up);
        if (b == SDL_CONTROLLER_BUTTON_DPAD_DOWN) UiFocus::move(world, screenSize, FocusMove::Down);
        if (b == SDL_CONTROLLER_BUTTON_DPAD_LEFT) UiFocus::move(world, screenSize, FocusMove::Left);
        if (b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) UiFocus::move(world, screenSize, FocusMove::Right);
      }
      if (b == SDL_CONTROLLER_BUTTON_X) hold(input, "Punch", down);
      if (b == SDL_CONTROLLER_BUTTON_Y) hold(input, "Kick", down);
      if (b == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) hold(input, "Special", down);
      if (b == SDL_CONTROLLER_BUTTON_X || b == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) hold(input, "Fire1", down);
      if (b == SDL_CONTROLLER_BUTTON_DPAD_LEFT) padLeft_ = down;
      if (b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) padRight_ = down;
      if (b == SDL_CONTROLLER_BUTTON_DPAD_UP) padUp_ = down;
      if (b == SDL_CONTROLLER_BUTTON_DPAD_DOWN) padDown_ = down;
      updateAxes(input);
      if ((b == SDL_CONTROLLER_BUTTON_B || b == SDL_CONTROLLER_BUTTON_BACK) && down) input.pressBack();
      return;
    }
    // Touches also come as mouse events from SDL_TOUCH_MOUSEID: those are left to the fingers.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && windowKnown) {
        mouseDown_ = true;
        UiTouches::down(world, UiTouches::kMouse, fromMouse(e.button.x, e.button.y), screenSize);
      }
      return;
    case SDL_MOUSEMOTION:
      if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID && windowKnown) {
        UiTouches::move(world, UiTouches::kMouse, fromMouse(e.motion.x, e.motion.y), screenSize);
      }
      return;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = false;
        UiTouches::up(world, UiTouches::kMouse);
      }
      return;
    case SDL_FINGERDOWN:
      UiTouches::down(world, static_cast<std::int64_t>(e.tfinger.fingerId), fromFinger(e.tfinger.x, e.tfinger.y), screenSize);
      return;
    case SDL_FINGERMOTION:
      UiTouches::move(world, static_cast<std::int64_t>(e.tfinger.fingerId), fromFinger(e.tfinger.x, e.tfinger.y), screenSize);
      return;
    case SDL_FINGERUP:
      UiTouches::up(world, static_cast<std::int64_t>(e.tfinger.fingerId));
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) UiTouches::releaseAll(world);
      return;
    default:
      return;
  }
}

}  // namespace cb
