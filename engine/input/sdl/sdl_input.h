#pragma once
// Desktop input onto the game's named input: WASD or arrows and a controller's left stick
// drive "Horizontal" and "Vertical"; Space or the controller's A is "Jump"; J, F, left Ctrl,
// the controller's X or right shoulder is "Fire1"; Escape or the controller's B/Back is the
// back key. Mouse clicks and touches tap the interface. The arrows, the d-pad and the stick
// also move the interface focus; Enter or the controller's A presses the focused button.
// The letter keys of the actions (Input::keyActions) can be remapped; the arrows stay.
#include <map>
#include <string>

#include "engine/core/math.h"

union SDL_Event;
struct _SDL_GameController;

namespace cb {

class Input;
class World;

class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // windowSize is what pointer positions are given in; screenSize the interface's pixels.
  void handle(const SDL_Event& event, Input& input, const World& world, Vec2 windowSize, Vec2 screenSize);

  // Binds an action to a key by its SDL name ("Space", "J"); false for an unknown action or
  // key name, which leaves the binding as it was.
  bool setKey(const std::string& action, const std::string& keyName);
  std::string keyName(const std::string& action) const;

 private:
  void updateAxes(Input& input) const;
  void setFire(Input& input, bool down);
  bool isKey(const char* action, int keycode) const;
  void stickFocus(const World& world, Vec2 screenSize, float x, float y);

  std::map<std::string, int> keys_;  // action -> SDL keycode
  int stickFocusX_ = 0;
  int stickFocusY_ = 0;
  bool left_ = false;
  bool right_ = false;
  bool up_ = false;
  bool down_ = false;
  float stickX_ = 0.0f;
  float stickY_ = 0.0f;
  int fireHeld_ = 0;  // keys and buttons holding Fire1, so releasing one keeps it down
  std::map<int, _SDL_GameController*> controllers_;
};

}  // namespace cb
