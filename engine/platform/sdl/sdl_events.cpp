#include "engine/platform/sdl/sdl_events.h"

#include <SDL.h>

namespace cb {

PumpResult pumpEvents(const std::function<void(const SDL_Event&)>& each) {
  PumpResult result;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    if (e.type == SDL_QUIT) result.quit = true;
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
      result.resized = true;
    }
    if (each) each(e);
  }
  return result;
}

}  // namespace cb
