#pragma once
// A window and a renderer on SDL's offscreen driver, for picture tests that hand the renderer
// frames of their own. The driver is set for as long as this lives; the renderer goes first,
// then the window, then the driver setting, as they were made the other way round.
#include <memory>
#include <string>

#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/gl/gl_renderer.h"
#include "tests/engine/render/gl_driver_pin.h"
#include "tests/engine/render/offscreen_video.h"

namespace cb::test {

struct OffscreenGl {
  OffscreenVideo video;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<gl::GlRenderer> renderer;

  // Opens (or opens again, at a new size) both; false with the reason when either fails
  // (`window` tells which: no window means no GL context here at all).
  bool open(int width, int height, std::string& error) {
    renderer.reset();
    window.reset();
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    window = SdlWindow::open(options, error);
    if (!window) return false;
    gl::GlRendererOptions rendererOptions;
    rendererOptions.dialect = window->gles() ? gl::ShaderDialect::Es30 : gl::ShaderDialect::Core33;
    renderer = gl::GlRenderer::create(&SdlWindow::procAddress, rendererOptions, error);
    if (!renderer) return false;
    pinLoadedGlDrivers();
    return true;
  }
};

}  // namespace cb::test
