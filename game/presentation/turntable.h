#pragma once
// Turns its object slowly about the vertical axis: the showroom's stand.
#include "engine/core/component.h"

namespace cb {

class Turntable : public ComponentOf<Turntable> {
 public:
  static constexpr const char* kTypeName = "Turntable";

  float degreesPerSecond = 30.0f;

  void update() override;

  static void describe(TypeBuilder<Turntable>& t);

 private:
  float angle_ = 0.0f;
};

}  // namespace cb
