#pragma once
// The main menu's controller; here its cross-scene toggles and its registered instance.
#include "engine/core/component.h"

namespace cb {

class MenuSystem : public ComponentOf<MenuSystem> {
 public:
  static constexpr const char* kTypeName = "MenuSystem";

  static Ref<MenuSystem> instance;
  static bool IsSound;    // true: the next press of the sound switch turns sound off
  static bool IsMusic;    // true: the next press of the music switch turns audio off
  static bool isQuality;  // unused, kept with its launch value

  void awake() override { instance = this; }
};

}  // namespace cb
