#pragma once
// What draws a frame. The GL backend draws on the desktop; the null backend keeps what it
// was given, for headless runs and tests.
#include <cstdint>
#include <vector>

#include "engine/render/frame_view.h"
#include "engine/render/scenery.h"

namespace cb {

// Pixels read back from a drawn frame: RGBA, 8 bits each, top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Replaces the static world; called when a scene is set up.
  virtual void setScenery(const Scenery& scenery) = 0;
  virtual void draw(const FrameView& frame) = 0;
  // The last drawn frame; empty when the backend has no pixels.
  virtual Pixels readPixels() = 0;
};

class NullRenderer : public Renderer {
 public:
  void setScenery(const Scenery& scenery) override { scenery_ = scenery; }
  void draw(const FrameView& frame) override {
    last_ = frame;
    ++frames_;
  }
  Pixels readPixels() override { return {}; }

  const Scenery& scenery() const { return scenery_; }
  const FrameView& lastFrame() const { return last_; }
  std::int64_t frameCount() const { return frames_; }

 private:
  Scenery scenery_;
  FrameView last_;
  std::int64_t frames_ = 0;
};

}  // namespace cb
