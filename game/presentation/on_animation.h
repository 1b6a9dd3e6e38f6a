#pragma once
// The entrance of a pop-up panel: it shows at once, its backdrop shrinks to 0.8 over 2 s,
// wobbles (four 0.2 s turns) and then its close button grows to full size over 3 s of real
// time, so the button still arrives while the game is paused. 5.8 s in all.
#include "engine/core/component.h"

namespace cb {

class OnAnimation : public ComponentOf<OnAnimation> {
 public:
  static constexpr const char* kTypeName = "OnAnimation";

  static constexpr float kShrinkSeconds = 2.0f;
  static constexpr float kShrunkScale = 0.8f;
  static constexpr float kWobbleSeconds = 0.2f;
  static constexpr float kGrowSeconds = 3.0f;

  ObjectRef Panel;  // the panel to show
  ObjectRef cross;  // its close button, grown in at the end
  ObjectRef BG;     // its backdrop, shrunk and wobbled
  // On the panel itself: the entrance plays whenever the panel is shown, by whatever shows it.
  bool playWhenShown = false;

  void OnPanelClick();
  void onEnable() override {
    if (playWhenShown) OnPanelClick();
  }

  static void describe(TypeBuilder<OnAnimation>& t);

 private:
  void wobble(int step);
  void growCross();
};

}  // namespace cb
