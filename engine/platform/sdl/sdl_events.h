#pragma once
// The desktop event pump: drains SDL's queue once per frame, answers window events itself
// and hands every event on (to the input mapping).
#include <functional>

union SDL_Event;

namespace cb {

class Platform;

struct PumpResult {
  bool quit = false;     // the window was closed (or the system asked us to stop)
  bool resized = false;  // the drawable size may have changed
  bool focusLost = false;  // the window stopped getting keyboard input (another window, a phone call)
};

PumpResult pumpEvents(const std::function<void(const SDL_Event&)>& each);

// Copies go to the desktop's clipboard as well as to the engine's Platform::clipboard().
void installSdlClipboard(Platform& platform);

}  // namespace cb
