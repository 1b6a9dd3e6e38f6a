#pragma once
// The game in a desktop window: the chosen level's gameplay scene drawn with the GL
// renderer, played with keyboard, mouse and game controller.
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace cb {

class CameraRig;
class Engine;
class FrameCollector;
class GameBoot;
class SdlInput;
class SdlWindow;
struct Options;
namespace gl {
class GlRenderer;
}

// One window with its renderer and the game playing in it.
class DesktopGame {
 public:
  // Null, with the reason in one line, when there is no display or no GL context.
  static std::unique_ptr<DesktopGame> open(const Options& options, std::string& reason);
  ~DesktopGame();
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  Engine& engine();
  // Runs `steps` fixed frames of game logic, then draws one frame; the camera eases by
  // `realSeconds`. Returns the seconds the drawing took (the GPU finished).
  double drawFrame(int steps, double realSeconds);
  Pixels readPixels();
  void swap();

  // The frame loop, as the command line asks: until the window closes, or for --frames
  // frames, then the --screenshot picture. Returns the exit code.
  int run(std::ostream& out);

 private:
  DesktopGame();
  const Options* options_ = nullptr;
  double dt_ = 1.0 / 60.0;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<gl::GlRenderer> renderer_;
  std::unique_ptr<GameBoot> boot_;
  std::unique_ptr<FrameCollector> collector_;
  std::unique_ptr<CameraRig> camera_;
  std::unique_ptr<SdlInput> input_;
  Scenery scenery_;
  std::string bakedRoad_;  // the road material the scenery was baked with
};

struct DesktopResult {
  int exitCode = 0;
  // No window or no GL context could be had: nothing was played, and `reason` says why in
  // one line. The caller runs the headless game instead.
  bool noDisplay = false;
  std::string reason;
};

DesktopResult runDesktop(const Options& options, std::ostream& out);

}  // namespace cb
