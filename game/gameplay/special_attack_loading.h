#pragma once
// The recharge cover over the special-attack button: full the frame after a press, then
// draining by a thousandth a frame (frames, not seconds: it drains while paused too). While
// it shows the special is recharging, and a press of it does nothing.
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

  // Whether the special is charged: its cover is not showing, and no press is still waiting
  // for the cover to take it. A level without a cover has nothing to wait for.
  static bool specialReady(const GameSystem& hud);
  bool covering() const;

  static void describe(TypeBuilder<SpecialAttackLoading>& t);
};

}  // namespace cb
