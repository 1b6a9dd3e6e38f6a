#pragma once
// A widget that holds a named input button down while a finger (or the mouse) is on it,
// the way a key would ("Jump"). Fingers reach it through UiTouches.
#include <string>

#include "engine/core/component.h"

namespace cb {

class OnScreenButton : public ComponentOf<OnScreenButton> {
 public:
  static constexpr const char* kTypeName = "OnScreenButton";

  std::string button = "Jump";

  void hold();
  void release();
  bool held() const { return fingers_ > 0; }

  void onDisable() override;
  void onDestroy() override { onDisable(); }

  static void describe(TypeBuilder<OnScreenButton>& t);

 private:
  int fingers_ = 0;  // two thumbs on one button: it is let go when both are
};

}  // namespace cb
