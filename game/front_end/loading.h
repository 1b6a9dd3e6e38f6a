#pragma once
// A loading overlay's bar: fills on a timer and shows its percentage.
#include "engine/core/component.h"

namespace cb {

class Image;
class Text;

class Loading : public ComponentOf<Loading> {
 public:
  static constexpr const char* kTypeName = "Loading";

  Ref<Image> loadingBar;
  Ref<Text> loadingText;

  static constexpr float kFillPerSecond = 0.5f;

  void update() override;

  static void describe(TypeBuilder<Loading>& t);
};

}  // namespace cb
