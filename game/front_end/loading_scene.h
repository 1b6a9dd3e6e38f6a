#pragma once
// The "LoadingScene" screen: a timed bar, then the asynchronous load of "MainMenu". Like every
// loading bar here it follows a timer, not the real progress of a load.
#include "engine/core/component.h"

namespace cb {

class Image;
class Text;

class LoadingScene : public ComponentOf<LoadingScene> {
 public:
  static constexpr const char* kTypeName = "LoadingScene";

  Ref<Image> loadingBar;
  Ref<Text> percentage;

  static constexpr double kLoadDelay = 3.0;
  static constexpr float kFillPerSecond = 0.5f;

  void start() override;
  void update() override;
  void LoadMainMenu();

  static void describe(TypeBuilder<LoadingScene>& t);
};

}  // namespace cb
