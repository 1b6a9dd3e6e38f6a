#pragma once
// The third-person camera: behind and above the followed object, looking at it, easing
// after it so turns do not jerk the view. With nothing to follow it circles the scenery.
#include <string>

#include "engine/render/frame_view.h"
#include "engine/render/scenery.h"

namespace cb {

class World;

struct CameraRigSettings {
  std::string followTag = "Player";
  float distance = 8.0f;    // behind the target
  float height = 4.2f;      // above its feet
  float lookHeight = 1.4f;  // the point looked at, above its feet
  float followRate = 5.0f;  // 1/s; higher follows more tightly
  float orbitSpeed = 0.12f;  // radians/s while circling
};

class CameraRig {
 public:
  explicit CameraRig(CameraRigSettings settings = {}) : settings_(std::move(settings)) {}

  // dt is real seconds since the last call; the first call after losing or finding a
  // target places the camera at once.
  CameraPose update(const World& world, const Scenery& scenery, double dt);
  bool following() const { return following_; }

 private:
  CameraRigSettings settings_;
  CameraPose pose_;
  bool following_ = false;
  bool placed_ = false;
  float orbitAngle_ = 0.6f;
};

}  // namespace cb
