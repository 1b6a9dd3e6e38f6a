/*
 * Swaps the pause screen and the HUD for the photo camera and back again. Whether a photo is under
 * way is stored only as the camera object's active flag: OnPhotoPressed sets it, OnPhotoBack
 * clears it, and both test it through shooting().
 */
#include "game/presentation/photo_mode.h"

#include "engine/core/game_object.h"
#include "game/gameplay/game_system.h"

namespace cb {
namespace {

// Behind and above the subject, looking down at it: where a photo starts with no view to
// take over (a run with no window).
constexpr float kBehind = 8.0f;
constexpr float kAbove = 5.0f;

}  // namespace

bool PhotoMode::shooting() const {
  const GameObject* cam = PhotoCamera.get();
  return cam && cam->activeSelf();
}

void PhotoMode::OnPhotoPressed() {
  GameSystem* level = hud.get();
  GameObject* cam = PhotoCamera.get();
  // A second press during a photo must stop here, or it would put the camera back at its starting
  // point.
  if (!level || !cam || !level->isPaused || shooting()) return;
  const GameObject* view = ViewCamera.get();
  // A view exactly at the origin counts as not placed yet, so the subject is used instead.
  if (view && view->transform().position() != Vec3(0.0f)) {
    cam->transform().setPositionAndRotation(view->transform().position(), view->transform().rotation());
  } else if (const GameObject* subject = level->Player.get()) {
    const Vec3 feet = subject->transform().position();
    // The offset is along world z, whichever way the subject faces: feet at (10, 0, 20) put the
    // eye at (10, 5, 12).
    const Vec3 eye = feet + Vec3(0.0f, kAbove, -kBehind);
    cam->transform().setPositionAndRotation(eye, glm::quatLookAtLH(glm::normalize(feet - eye), Vec3(0.0f, 1.0f, 0.0f)));
  }
  show(level->pauseScreen, false);
  show(HudCanvas, false);
  cam->setActive(true);
}

void PhotoMode::OnPhotoBack() {
  // Without this check the back key would open the pause screen when no photo is under way.
  if (!shooting()) return;
  show(PhotoCamera, false);
  show(HudCanvas, true);
  if (GameSystem* level = hud.get()) show(level->pauseScreen, true);
}

void PhotoMode::describe(TypeBuilder<PhotoMode>& t) {
  t.op("OnPhotoPressed", &PhotoMode::OnPhotoPressed)
      .op("OnPhotoBack", &PhotoMode::OnPhotoBack)
      .field("hud", &PhotoMode::hud)
      .field("PhotoCamera", &PhotoMode::PhotoCamera)
      .field("ViewCamera", &PhotoMode::ViewCamera)
      .field("HudCanvas", &PhotoMode::HudCanvas);
}

}  // namespace cb
