/*
 * Turns SDL events into the game's named buttons and axes, and into finger and focus calls on the
 * interface. One switch sends each event to the handler for its kind; the keyboard and pad
 * handlers note which directions are held and then rebuild both axes from those notes. Buttons
 * that several keys or pad buttons can hold are counted, so one lets go only with its last holder.
 * Keys are looked up per event, the player's own bindings first and the defaults second, so a
 * changed binding works from the next event on.
 */
#include "engine/input/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/input.h"

namespace cb {
namespace {

constexpr float kDeadZone = 0.2f;

// Maps a raw reading to -1..1 and cuts the drift around rest to zero. The lowest Sint16, -32768,
// falls just past -1, hence the clamp. What lies beyond the dead zone is stretched so the output
// starts from 0 instead of jumping to 0.2: a reading of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and a
// full push still gives 1.
float stick(Sint16 raw) {
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  if (std::abs(v) < kDeadZone) return 0.0f;
  return (v - std::copysign(kDeadZone, v)) / (1.0f - kDeadZone);
}

// Also the list of valid actions: remap and setKey refuse a name that is not in here.
const std::map<std::string, int>& defaultKeys() {
  static const std::map<std::string, int> keys{{"Left", SDLK_a},      {"Right", SDLK_d},    {"Up", SDLK_w},
                                               {"Down", SDLK_s},      {"Jump", SDLK_SPACE}, {"Fire1", SDLK_j},
                                               {"Kick", SDLK_k},      {"Special", SDLK_l},  {"Transform", SDLK_m},
                                               {"HeroForm", SDLK_h},  {"Lift", SDLK_e}};
  return keys;
}

}  // namespace

// keys_ holds only the bindings that were set; an action without an entry there still has its
// default key.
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
  // Walks the defaults and not keys_, because an action that was never rebound has no entry in
  // keys_ yet still owns a key. Giving Jump the K key from the defaults finds Kick here and hands
  // it Space, then Jump takes K below.
  for (const auto& [other, unused] : defaultKeys()) {
    if (other != action && keyOf(other) == keycode) keys_[other] = old;
  }
  keys_[action] = keycode;
}

// Sets this one binding with no swap, unlike remap, so bindings for different actions can be set
// in any order; keeping their keys distinct is up to the caller.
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

void SdlInput::stickFocus(const InterfaceTarget& ui, Vec2 screenSize, float x, float y) {
  // The stick moves the focus once per push past half way, not once per event.
  const int sx = x > 0.5f ? 1 : x < -0.5f ? -1 : 0;
  const int sy = y > 0.5f ? 1 : y < -0.5f ? -1 : 0;
  // Compares with the direction of the last call: x going 0.3, 0.7, 0.9 moves the focus once, at
  // 0.7. The values come in after the dead zone is taken out, so 0.5 here is 0.6 of the stick's
  // real travel.
  if (sx != 0 && sx != stickFocusX_) ui.moveFocus(sx > 0 ? FocusMove::Right : FocusMove::Left, screenSize);
  if (sy != 0 && sy != stickFocusY_) ui.moveFocus(sy > 0 ? FocusMove::Up : FocusMove::Down, screenSize);
  // Stored even when 0: coming back towards the centre is what lets the next push count.
  stickFocusX_ = sx;
  stickFocusY_ = sy;
}

// Closes the pads still open, so this object must go before SDL's controller support is shut down.
SdlInput::~SdlInput() {
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

// Held directions win over the stick, which counts only where they give 0, including when left and
// right cancel out. Keyboard and d-pad are joined with "or", so both held left give -1 and not -2.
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
  // With J and F both on Fire1 the count goes 1, 2, then 1 when J lets go, and the button stays
  // held. The floor at 0 covers a release whose press was never counted, such as that of a key
  // just captured for a remap; at -1 the next press would only reach 0 and be lost.
  n = std::max(0, n + (down ? 1 : -1));
  input.setButton(button, n > 0);
  input.setAxis(button, n > 0 ? 1.0f : 0.0f);
}

void SdlInput::handle(const SDL_Event& e, Input& input, const InterfaceTarget& ui, Vec2 windowSize, Vec2 screenSize) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      onKey(e, e.type == SDL_KEYDOWN, input, ui, screenSize);
      return;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      onController(e, input);
      return;
    case SDL_CONTROLLERAXISMOTION:
      onStick(e, input, ui, screenSize);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      onPadButton(e, e.type == SDL_CONTROLLERBUTTONDOWN, input, ui, screenSize);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
      onMouse(e, ui, windowSize, screenSize);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      onFinger(e, ui, screenSize);
      return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ui.releaseFingers();
      return;
    default:
      return;
  }
}

void SdlInput::onKey(const SDL_Event& e, bool down, Input& input, const InterfaceTarget& ui, Vec2 screenSize) {
  // Auto-repeat sends more key-downs for one release: counted in hold, they would leave the button
  // stuck.
  if (e.key.repeat != 0) return;
  const SDL_Keycode k = e.key.keysym.sym;
  // Only presses are captured; releases go on below, so a key held since before the capture still
  // lets go.
  if (down && !input.keyCaptureAction().empty()) {
    // The key a remap waits for; Escape cancels it (and is not the back key this time).
    if (k == SDLK_ESCAPE) {
      input.cancelKeyCapture();
      return;
    }
    // A key SDL has no name for could not be saved: the remap waits for another.
    if (SDL_GetKeyName(k)[0] == '\0') return;
    // Remaps before the names are collected, so the list also shows the action that received the
    // old key.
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
  // The Fire1 key holds both Punch and Fire1, while F and left Ctrl hold Fire1 alone.
  if (isKey("Fire1", k)) hold(input, "Punch", down);
  if (isKey("Fire1", k) || k == SDLK_f || k == SDLK_LCTRL) hold(input, "Fire1", down);
  if (isKey("Kick", k)) hold(input, "Kick", down);
  if (isKey("Special", k)) hold(input, "Special", down);
  // The monster level's buttons, pressed through their shortcuts.
  for (const char* action : {"Transform", "HeroForm", "Lift"}) {
    if (isKey(action, k)) hold(input, action, down);
  }
  if (k == SDLK_ESCAPE && down) input.pressBack();
  // Focus keys are fixed and not looked up by action, so no remap can take them from the
  // interface.
  if (down) {
    if (k == SDLK_UP) ui.moveFocus(FocusMove::Up, screenSize);
    if (k == SDLK_DOWN) ui.moveFocus(FocusMove::Down, screenSize);
    if (k == SDLK_LEFT) ui.moveFocus(FocusMove::Left, screenSize);
    if (k == SDLK_RIGHT) ui.moveFocus(FocusMove::Right, screenSize);
    if (k == SDLK_TAB) ui.moveFocus((e.key.keysym.mod & KMOD_SHIFT) ? FocusMove::Up : FocusMove::Down, screenSize);
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) ui.pressFocused(screenSize);
  }
  updateAxes(input);
}

void SdlInput::onController(const SDL_Event& e, Input& input) {
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    // For an added device "which" is a device index, but for a removed one it is the instance id.
    // The map is therefore keyed by the instance id, asked for once the pad is open.
    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
      controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
    }
    return;
  }
  if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    // Otherwise the last push could go on steering with the pad gone. The pads share these two
    // values, so another pad's stick counts again from its next motion event.
    stickX_ = stickY_ = 0.0f;
    updateAxes(input);
  }
}

void SdlInput::onStick(const SDL_Event& e, Input& input, const InterfaceTarget& ui, Vec2 screenSize) {
  if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = stick(e.caxis.value);
  // An event carries one axis; the other keeps its last value for the calls below.
  if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -stick(e.caxis.value);  // pads report down as +
  updateAxes(input);
  stickFocus(ui, screenSize, stickX_, stickY_);
}

void SdlInput::onPadButton(const SDL_Event& e, bool down, Input& input, const InterfaceTarget& ui, Vec2 screenSize) {
  const auto b = static_cast<SDL_GameControllerButton>(e.cbutton.button);
  if (b == SDL_CONTROLLER_BUTTON_A) input.setButton("Jump", down);
  if (down) {
    if (b == SDL_CONTROLLER_BUTTON_A) ui.pressFocused(screenSize);
    if (b == SDL_CONTROLLER_BUTTON_DPAD_UP) ui.moveFocus(FocusMove::Up, screenSize);
    if (b == SDL_CONTROLLER_BUTTON_DPAD_DOWN) ui.moveFocus(FocusMove::Down, screenSize);
    if (b == SDL_CONTROLLER_BUTTON_DPAD_LEFT) ui.moveFocus(FocusMove::Left, screenSize);
    if (b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ui.moveFocus(FocusMove::Right, screenSize);
  }
  if (b == SDL_CONTROLLER_BUTTON_X) hold(input, "Punch", down);
  if (b == SDL_CONTROLLER_BUTTON_Y) hold(input, "Kick", down);
  if (b == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) hold(input, "Special", down);
  if (b == SDL_CONTROLLER_BUTTON_X || b == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) hold(input, "Fire1", down);
  // One pad button each: the change and its way back show one at a time, but a shared
  // button could press the second in the frame the first shows it.
  if (b == SDL_CONTROLLER_BUTTON_LEFTSHOULDER) hold(input, "Transform", down);
  if (b == SDL_CONTROLLER_BUTTON_LEFTSTICK) hold(input, "HeroForm", down);
  if (b == SDL_CONTROLLER_BUTTON_RIGHTSTICK) hold(input, "Lift", down);
  if (b == SDL_CONTROLLER_BUTTON_DPAD_LEFT) padLeft_ = down;
  if (b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT) padRight_ = down;
  if (b == SDL_CONTROLLER_BUTTON_DPAD_UP) padUp_ = down;
  if (b == SDL_CONTROLLER_BUTTON_DPAD_DOWN) padDown_ = down;
  updateAxes(input);
  if ((b == SDL_CONTROLLER_BUTTON_B || b == SDL_CONTROLLER_BUTTON_BACK) && down) input.pressBack();
}

// Touches also come as mouse events from SDL_TOUCH_MOUSEID: those are left to the fingers.
void SdlInput::onMouse(const SDL_Event& e, const InterfaceTarget& ui, Vec2 windowSize, Vec2 screenSize) {
  // Window points are measured from the top; the drawable may be denser than the window.
  const bool windowKnown = windowSize.x > 0.0f && windowSize.y > 0.0f;
  // Divides by the window size, so callers check windowKnown first. In an 800x600 window over a
  // 1600x1200 screen, (100, 50) scales to (200, 100) and flips to (200, 1100).
  auto fromMouse = [&](int x, int y) {
    const Vec2 p = Vec2(static_cast<float>(x), static_cast<float>(y)) * (screenSize / windowSize);
    return fromWindowTop(p, screenSize);
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && windowKnown) {
        mouseDown_ = true;
        ui.fingerDown(InterfaceTarget::kMouse, fromMouse(e.button.x, e.button.y), screenSize);
      }
      return;
    case SDL_MOUSEMOTION:
      // Motion counts only after a press that was passed on, so plain hovering never looks like a
      // finger.
      if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID && windowKnown) {
        ui.fingerMove(InterfaceTarget::kMouse, fromMouse(e.motion.x, e.motion.y), screenSize);
      }
      return;
    default:  // the button let go
      // A release needs no position, so it goes through even when the window size is unknown.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        mouseDown_ = false;
        ui.fingerUp(InterfaceTarget::kMouse);
      }
      return;
  }
}

void SdlInput::onFinger(const SDL_Event& e, const InterfaceTarget& ui, Vec2 screenSize) {
  const auto finger = static_cast<std::int64_t>(e.tfinger.fingerId);
  // SDL gives touches as fractions of the window, so they scale straight to the screen: (0.25,
  // 0.1) on 1600x1200 becomes (400, 120), then (400, 1080) from the bottom.
  const Vec2 at = fromWindowTop(Vec2(e.tfinger.x * screenSize.x, e.tfinger.y * screenSize.y), screenSize);
  if (e.type == SDL_FINGERDOWN) ui.fingerDown(finger, at, screenSize);
  if (e.type == SDL_FINGERMOTION) ui.fingerMove(finger, at, screenSize);
  if (e.type == SDL_FINGERUP) ui.fingerUp(finger);
}

}  // namespace cb
