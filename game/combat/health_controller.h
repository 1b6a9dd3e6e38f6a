#pragma once
// The health of every fighter, hero and enemy alike.
#include "engine/core/component.h"

namespace cb {

class GameSystem;

class HealthController : public ComponentOf<HealthController> {
 public:
  static constexpr const char* kTypeName = "HealthController";

  float power = 100.0f;        // current health
  float total_power = 100.0f;  // full health
  Ref<GameSystem> hud;

  static void describe(TypeBuilder<HealthController>& t) {
    t.field("power", &HealthController::power).field("total_power", &HealthController::total_power);
  }
};

}  // namespace cb
