#pragma once
// Builds the FrameView of a World: the figures of every shown object with one of the
// figure tags, and the interface in drawing order. It remembers where each figure was, so
// a figure that moves walks.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/frame_view.h"

namespace cb {

class GameObject;
class World;

// The look of one figure; the game decides what its objects look like.
using FigureStyler = std::function<FigureLook(const GameObject&)>;

class FrameCollector {
 public:
  FrameCollector(std::vector<std::string> figureTags, FigureStyler styler);

  FrameView collect(const World& world, Vec2 screenSize, const CameraPose& camera, const std::string& sky);

 private:
  struct Stride {
    Vec3 lastPosition{0.0f};
    float phase = 0.0f;
    float amount = 0.0f;
    double seenAt = 0.0;
  };
  void addFigures(const World& world, FrameView& frame);

  std::vector<std::string> tags_;
  FigureStyler styler_;
  std::unordered_map<std::uint64_t, Stride> strides_;
  double lastTime_ = 0.0;
};

// The interface of the World in drawing order: images (and slider bars) as rects, texts.
// Fully transparent or disabled widgets are left out.
std::vector<UiDraw> collectUi(const World& world, Vec2 screenSize);

// Yaw about +y of a rotation, 0 when facing +z.
float yawOf(const Quat& rotation);

}  // namespace cb
