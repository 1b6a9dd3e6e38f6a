/*
 * Starts SDL video, creates a window with an OpenGL context and gives the caller one object that
 * owns them. The object is filled step by step, so an early return on failure lets its destructor
 * release just what was made. Sizes, swaps and fullscreen then work on the window held inside.
 */
#include "engine/platform/sdl/sdl_window.h"

#include <SDL.h>

#include <cstdlib>

namespace cb {

// Defined here so that the header needs no SDL types. A null member means that step was not
// reached or failed, and the destructor skips it.
struct SdlWindow::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

bool displayConfigured() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* v = std::getenv(name);
    // A variable set to an empty string counts as not set.
    if (v && *v) return true;
  }
  return false;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("video could not start: ") + SDL_GetError();
    // No window object exists yet, so its destructor cannot give back a video subsystem that never
    // started.
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->handles_ = std::make_unique<Handles>();
  w->gles_ = options.gles;

  // These attributes must be set before the window is created, because SDL chooses the window's
  // pixel format from them. The version numbers ask for 3.0 with ES and 3.3 with the core profile.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The 3D scene has a target of its own with its depth; the interface needs none.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  w->handles_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         options.width, options.height, flags);
  if (!w->handles_->window) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;  // the destructor shuts video down again
  }
  w->handles_->context = SDL_GL_CreateContext(w->handles_->window);
  if (!w->handles_->context) {
    error = std::string("no OpenGL ") + (options.gles ? "ES 3.0" : "3.3 core") + " context: " + SDL_GetError();
    return nullptr;
  }
  // The swap interval below applies to the current context, so this has to come first.
  SDL_GL_MakeCurrent(w->handles_->window, w->handles_->context);
  // Adaptive sync first, then plain vsync; a driver that offers neither just runs free.
  if (options.vsync) w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  // Controllers are a bonus: without them the keyboard still plays.
  w->controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  return w;
}

SdlWindow::~SdlWindow() {
  if (handles_) {
    // The context goes before its window, and both go before video shuts down.
    if (handles_->context) SDL_GL_DeleteContext(handles_->context);
    if (handles_->window) SDL_DestroyWindow(handles_->window);
  }
  // SDL counts subsystem starts, so this one is given back only if it succeeded.
  if (controllers_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 SdlWindow::drawableSize() const {
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(handles_->window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::windowSize() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(handles_->window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::swap() { SDL_GL_SwapWindow(handles_->window); }

void SdlWindow::setFullscreen(bool on) {
  if (on == fullscreen_ || !handles_->window) return;
  // The flag follows only a successful switch, so after a failure the same call tries again
  // instead of returning early.
  if (SDL_SetWindowFullscreen(handles_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
}

void* SdlWindow::procAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace cb
