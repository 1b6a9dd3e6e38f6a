#pragma once
// The recharge cover over the special-attack button: full the frame after a press, then
// draining by a thousandth a frame (frames, not seconds: it drains while paused too).
#include "engine/core/component.h"

namespace cb {

class GameSystem;
class Image;

class SpecialAttackLoading : public ComponentOf<SpecialAttackLoading> {
 public:
  static constexpr const char* kTypeName = "SpecialAttackLoading";
  static constexpr float kDrainPerFrame = 0.001f;

  Ref<Image> loadingCover;
  Ref<GameSystem> hud;  // looked up at start

  void start() override;
  void update() override;

  static void describe(TypeBuilder<SpecialAttackLoading>& t);
};

}  // namespace cb
