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

// What a figure is doing, as the game reads it off its objects.
struct FigureState {
  PoseClip clip = PoseClip::Stand;
  float t = 0.0f;         // 0..1 through the clip
  float forward = -1.0f;  // its own speed signal 0..1 for the stride; below 0 the stride is measured
  float health = -1.0f;   // 0..1 for a bar over its head; below 0 none
};
using FigureReader = std::function<FigureState(const GameObject&)>;

// Seconds a change of move takes to ease from the old pose into the new one.
inline constexpr float kPoseBlendSeconds = 0.12f;

class FrameCollector {
 public:
  FrameCollector(std::vector<std::string> figureTags, FigureStyler styler, FigureReader reader = {});

  FrameView collect(const World& world, Vec2 screenSize, const CameraPose& camera, const std::string& sky);

  // Objects with these tags are drawn as cars, and as burnt-out wrecks.
  void setVehicleTags(std::string car, std::string wreck);

 private:
  struct Stride {
    Vec3 lastPosition{0.0f};
    float phase = 0.0f;
    float amount = 0.0f;
    double seenAt = 0.0;
    PoseClip clip = PoseClip::Stand;
    FigurePose shown;       // the pose drawn last
    FigurePose from;        // where the body was when its move last changed
    double changedAt = -1.0;
  };
  void addFigures(const World& world, FrameView& frame);
  void addVehicles(const World& world, FrameView& frame) const;

  std::vector<std::string> tags_;
  FigureStyler styler_;
  FigureReader reader_;
  std::string carTag_;
  std::string wreckTag_;
  std::unordered_map<std::uint64_t, Stride> strides_;
  double lastTime_ = 0.0;
};

// The pose fitted to the frame of the scene's own camera, when it has a shown one (see
// Camera::frame); otherwise the pose as it is, unframed.
CameraPose framedBy(const World& world, Vec2 screenSize, CameraPose pose);

// Every live particle of the World's shown effects.
void addParticles(const World& world, FrameView& frame);

// The interface of the World in drawing order: images (and slider bars) as rects, texts.
// Fully transparent or disabled widgets are left out.
std::vector<UiDraw> collectUi(const World& world, Vec2 screenSize);

// Yaw about +y of a rotation, 0 when facing +z.
float yawOf(const Quat& rotation);

}  // namespace cb
