#pragma once
// Keeps a canvas's top strip clear while the house advert's top banner shows. The banner
// stays on once the menu asks for it, over the levels too: a level's HUD and panels lay out
// under it, so nothing a player needs (the pause button most of all) lies beneath it.
#include "engine/core/component.h"

namespace cb {

class BannerClearance : public ComponentOf<BannerClearance> {
 public:
  static constexpr const char* kTypeName = "BannerClearance";

  void awake() override { keepClear(); }
  void update() override { keepClear(); }

  static void describe(TypeBuilder<BannerClearance>&) {}

 private:
  // Sets the canvas on this object to leave the banner's height at the top, or nothing.
  void keepClear();
};

}  // namespace cb
