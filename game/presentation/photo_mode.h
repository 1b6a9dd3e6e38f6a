#pragma once
// The pause screen's photo: the pause screen and the HUD make way for a free camera that
// starts where the view is and flies with the stick (MoveCamera) over the paused level; the
// back key brings the pause screen back.
#include "engine/core/component.h"

namespace cb {

class GameSystem;

class PhotoMode : public ComponentOf<PhotoMode> {
 public:
  static constexpr const char* kTypeName = "PhotoMode";

  Ref<GameSystem> hud;
  ObjectRef PhotoCamera;  // carries a Camera and a MoveCamera; hidden until a photo
  ObjectRef ViewCamera;   // where the level's view is (the follow camera's object)
  ObjectRef HudCanvas;    // hidden while the photo is taken

  void OnPhotoPressed();
  // The back key while a photo is taken: the pause screen again.
  void OnPhotoBack();
  bool shooting() const;

  static void describe(TypeBuilder<PhotoMode>& t);
};

}  // namespace cb
