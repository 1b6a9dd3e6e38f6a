#include "engine/render/camera_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace cb {

CameraPose CameraRig::update(const World& world, const Scenery& scenery, double dt) {
  const float step = static_cast<float>(std::clamp(dt, 0.0, 0.25));
  if (const Camera* placed = world.findComponent<Camera>()) {
    // A scene's own camera holds still; the next follow starts afresh from where it is.
    const Transform& t = placed->transform();
    pose_.eye = t.position();
    pose_.target = t.position() + t.forward() * 10.0f;
    pose_.fovDegrees = placed->fieldOfView;
    placed_ = false;
    return pose_;
  }
  const GameObject* target = nullptr;
  for (ObjectRef ref : world.findAllWithTag(settings_.followTag)) {
    const GameObject* o = ref.get();
    if (o && !o->isTemplate() && !o->isDestroyPending()) {
      target = o;
      break;
    }
  }

  CameraPose wanted = pose_;
  wanted.fovDegrees = CameraPose{}.fovDegrees;
  if (target) {
    const Vec3 feet = target->transform().position();
    Vec3 ahead = target->transform().forward();
    ahead.y = 0.0f;
    const float len = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
    ahead = len > 1e-4f ? ahead / len : Vec3(0.0f, 0.0f, 1.0f);
    wanted.target = feet + Vec3(0.0f, settings_.lookHeight, 0.0f);
    wanted.eye = feet - ahead * settings_.distance + Vec3(0.0f, settings_.height, 0.0f);
  } else {
    orbitAngle_ += settings_.orbitSpeed * step;
    const float r = scenery.radius * 1.1f;
    wanted.target = scenery.center;
    wanted.eye = scenery.center + Vec3(std::cos(orbitAngle_) * r, scenery.radius * 0.55f, std::sin(orbitAngle_) * r);
  }

  const bool nowFollowing = target != nullptr;
  if (!placed_ || nowFollowing != following_) {
    pose_ = wanted;  // a new subject: cut rather than sweep across the city
  } else {
    const float k = nowFollowing ? 1.0f - std::exp(-settings_.followRate * step) : 1.0f;
    pose_.eye += (wanted.eye - pose_.eye) * k;
    pose_.target += (wanted.target - pose_.target) * k;
  }
  placed_ = true;
  following_ = nowFollowing;
  return pose_;
}

}  // namespace cb
