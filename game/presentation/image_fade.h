#pragma once
// Fades an image's opacity to a target over a time, on the game's clock (the pause holds a
// fade) or on real time. A new fade takes over from one still running.
#include "engine/core/component.h"

namespace cb {

class ImageFade : public ComponentOf<ImageFade> {
 public:
  static constexpr const char* kTypeName = "ImageFade";

  void setAlpha(float alpha);
  void crossFadeAlpha(float target, float seconds, bool realTime = false);
  bool fading() const { return left_ > 0.0; }

  void update() override;

 private:
  float from_ = 0.0f;
  float to_ = 0.0f;
  double duration_ = 0.0;
  double left_ = 0.0;
  bool realTime_ = false;
};

}  // namespace cb
