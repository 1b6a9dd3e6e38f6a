#pragma once
// The desktop window with its OpenGL context, made through SDL. Only engine/platform/sdl
// and engine/input/sdl see SDL; callers get sizes, a buffer swap and GL's loader.
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace cb {

struct WindowOptions {
  std::string title = "City Brawl";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool vsync = true;
  bool gles = false;  // an OpenGL ES 3.0 context instead of GL 3.3 core
};

// Whether any display is configured: false when none of DISPLAY, WAYLAND_DISPLAY and
// SDL_VIDEODRIVER is set, so there is no point in trying to open a window.
bool displayConfigured();

class SdlWindow {
 public:
  // Null, with the reason in `error`, when video cannot start or no context can be made.
  static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Pixels GL draws into, and the window's own size that pointer positions are given in;
  // they differ on high-density screens.
  Vec2 drawableSize() const;
  Vec2 windowSize() const;
  void swap();
  // Borderless fullscreen on the window's display, or back to the window.
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  bool gles() const { return gles_; }
  bool vsync() const { return vsync_; }

  // SDL_GL_GetProcAddress, in the shape the GL backend takes.
  static void* procAddress(const char* name);

 private:
  SdlWindow() = default;
  struct Handles;
  std::unique_ptr<Handles> handles_;
  bool gles_ = false;
  bool vsync_ = false;
  bool controllers_ = false;
  bool fullscreen_ = false;
};

}  // namespace cb
