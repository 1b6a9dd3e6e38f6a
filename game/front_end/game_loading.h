#pragma once
// The bar of a loading panel: fills on a timer and shows its percentage.
#include "engine/core/component.h"

namespace cb {

class Image;
class Text;

class GameLoading : public ComponentOf<GameLoading> {
 public:
  static constexpr const char* kTypeName = "GameLoading";

  Ref<Image> loadingBar;
  Ref<Text> percentage;

  static constexpr float kFillPerSecond = 0.3f;

  void start() override;
  void update() override;

  static void describe(TypeBuilder<GameLoading>& t);
};

}  // namespace cb
