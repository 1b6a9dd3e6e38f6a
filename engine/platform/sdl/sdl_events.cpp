/*
 * Empties SDL's event queue into one summary of quit, resize and lost focus, and connects the
 * platform's copied text to SDL's clipboard.
 */
#include "engine/platform/sdl/sdl_events.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace cb {

PumpResult pumpEvents(const std::function<void(const SDL_Event&)>& each) {
  PumpResult result;
  SDL_Event e;
  // Flags are only ever raised, so several resizes in one drain come out as a single one.
  while (SDL_PollEvent(&e) != 0) {
    if (e.type == SDL_QUIT) result.quit = true;
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
      result.resized = true;
    }
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
      result.focusLost = true;
    }
    if (e.type == SDL_APP_WILLENTERBACKGROUND) result.focusLost = true;
    // Events reach the callback even when already noted above; without a callback the queue is
    // still drained.
    if (each) each(e);
  }
  return result;
}

void installSdlClipboard(Platform& platform) {
  platform.setClipboardSink([](const std::string& text) {
    // The lambda captures nothing, so it has no lifetime to mind.
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::warning(std::string("clipboard: ") + SDL_GetError());
  });
}

}  // namespace cb
