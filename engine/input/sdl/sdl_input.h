#pragma once
// Desktop input onto the game's named input:
//   WASD or the arrows, a controller's left stick or d-pad   "Horizontal", "Vertical"
//   Space, the controller's A                                "Jump"
//   J (also F, left Ctrl), the controller's X                "Punch" and "Fire1"
//   K, the controller's Y                                    "Kick"
//   L, the controller's right shoulder                       "Special" (and "Fire1")
//   Escape, the controller's B or Back                       the back key
// The mouse and every finger work the interface (an InterfaceTarget): taps on buttons, and the
// on-screen stick and buttons held by several fingers at once. The arrows, the d-pad and
// the stick also move the interface focus; Enter or the controller's A presses the focused
// button. The letter keys of the actions (Input::keyActions) can be remapped ("Punch"
// follows "Fire1"); the arrows stay. A remap that takes another action's key gives that
// action the old key.
#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/input/interface_target.h"

union SDL_Event;
struct _SDL_GameController;

namespace cb {

class Input;

class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // windowSize is what pointer positions are given in; screenSize the interface's pixels.
  void handle(const SDL_Event& event, Input& input, const InterfaceTarget& ui, Vec2 windowSize, Vec2 screenSize);

  // Binds an action to a key by its SDL name ("Space", "J"); false for an unknown action or
  // key name, which leaves the binding as it was.
  bool setKey(const std::string& action, const std::string& keyName);
  std::string keyName(const std::string& action) const;

 private:
  void updateAxes(Input& input) const;
  // Holds or lets go of a named button; several keys and pad buttons may hold one.
  void hold(Input& input, const char* button, bool down);
  bool isKey(const char* action, int keycode) const;
  int keyOf(const std::string& action) const;  // SDLK_UNKNOWN for an unknown action
  void remap(const std::string& action, int keycode);
  void stickFocus(const InterfaceTarget& ui, Vec2 screenSize, float x, float y);
  // One handler per kind of event.
  void onKey(const SDL_Event& e, bool down, Input& input, const InterfaceTarget& ui, Vec2 screenSize);
  void onController(const SDL_Event& e, Input& input);
  void onStick(const SDL_Event& e, Input& input, const InterfaceTarget& ui, Vec2 screenSize);
  void onPadButton(const SDL_Event& e, bool down, Input& input, const InterfaceTarget& ui, Vec2 screenSize);
  void onMouse(const SDL_Event& e, const InterfaceTarget& ui, Vec2 windowSize, Vec2 screenSize);
  void onFinger(const SDL_Event& e, const InterfaceTarget& ui, Vec2 screenSize);

  std::map<std::string, int> keys_;  // action -> SDL keycode
  int stickFocusX_ = 0;
  int stickFocusY_ = 0;
  bool left_ = false;
  bool right_ = false;
  bool up_ = false;
  bool down_ = false;
  bool padLeft_ = false;
  bool padRight_ = false;
  bool padUp_ = false;
  bool padDown_ = false;
  float stickX_ = 0.0f;
  float stickY_ = 0.0f;
  bool mouseDown_ = false;
  std::map<std::string, int, std::less<>> held_;  // keys and pad buttons holding each button
  std::map<int, _SDL_GameController*> controllers_;
};

}  // namespace cb
