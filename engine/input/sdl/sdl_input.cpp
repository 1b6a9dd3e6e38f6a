#include "engine/input/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/ui/ui_pointer.h"

namespace cb {
namespace {

constexpr float kDeadZone = 0.2f;

float stick(Sint16 raw) {
  const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  if (std::abs(v) < kDeadZone) return 0.0f;
  return (v - std::copysign(kDeadZone, v)) / (1.0f - kDeadZone);
}

bool isFireKey(SDL_Keycode k) { return k == SDLK_j || k == SDLK_f || k == SDLK_LCTRL; }

}  // namespace

SdlInput::~SdlInput() {
  for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
}

void SdlInput::updateAxes(Input& input) const {
  float h = static_cast<float>(right_) - static_cast<float>(left_);
  float v = static_cast<float>(up_) - static_cast<float>(down_);
  if (h == 0.0f) h = stickX_;
  if (v == 0.0f) v = stickY_;
  input.setAxis("Horizontal", h);
  input.setAxis("Vertical", v);
}

void SdlInput::setFire(Input& input, bool down) {
  fireHeld_ = std::max(0, fireHeld_ + (down ? 1 : -1));
  input.setButton("Fire1", fireHeld_ > 0);
  input.setAxis("Fire1", fireHeld_ > 0 ? 1.0f : 0.0f);
}

void SdlInput::handle(const SDL_Event& e, Input& input, const World& world, Vec2 windowSize, Vec2 screenSize) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      if (e.key.repeat != 0) return;
      const SDL_Keycode k = e.key.keysym.sym;
      if (k == SDLK_a || k == SDLK_LEFT) left_ = down;
      if (k == SDLK_d || k == SDLK_RIGHT) right_ = down;
      if (k == SDLK_w || k == SDLK_UP) up_ = down;
      if (k == SDLK_s || k == SDLK_DOWN) down_ = down;
      if (k == SDLK_SPACE) input.setButton("Jump", down);
      if (isFireKey(k)) setFire(input, down);
      if (k == SDLK_ESCAPE && down) input.pressBack();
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
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      const auto b = static_cast<SDL_GameControllerButton>(e.cbutton.button);
      if (b == SDL_CONTROLLER_BUTTON_A) input.setButton("Jump", down);
      if (b == SDL_CONTROLLER_BUTTON_X || b == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) setFire(input, down);
      if ((b == SDL_CONTROLLER_BUTTON_B || b == SDL_CONTROLLER_BUTTON_BACK) && down) input.pressBack();
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && windowSize.x > 0.0f &&
          windowSize.y > 0.0f) {
        // Window points are measured from the top; the drawable may be denser than the window.
        const Vec2 p = Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)) * (screenSize / windowSize);
        UiPointer::tap(world, UiPointer::fromWindow(p, screenSize), screenSize);
      }
      return;
    case SDL_FINGERDOWN: {
      const Vec2 p(e.tfinger.x * screenSize.x, e.tfinger.y * screenSize.y);
      UiPointer::tap(world, UiPointer::fromWindow(p, screenSize), screenSize);
      return;
    }
    default:
      return;
  }
}

}  // namespace cb
