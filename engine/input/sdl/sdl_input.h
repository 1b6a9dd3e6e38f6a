#pragma once
// Desktop input onto the game's named input: WASD or arrows and a controller's left stick
// drive "Horizontal" and "Vertical"; Space or the controller's A is "Jump"; J, F, left Ctrl,
// the controller's X or right shoulder is "Fire1"; Escape or the controller's B/Back is the
// back key. Mouse clicks and touches tap the interface.
#include <map>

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

 private:
  void updateAxes(Input& input) const;
  void setFire(Input& input, bool down);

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
