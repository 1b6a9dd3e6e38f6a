#pragma once
// Sets every wreck the traffic leaves burning: a blast where the car went up, then fire and
// smoke over the wreck for as long as it stays. Wrecks are found by their tag, a few times
// a second, so the traffic code only has to mark them.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/presentation/fight_effects.h"

namespace cb {

class WreckFires : public ComponentOf<WreckFires> {
 public:
  static constexpr const char* kTypeName = "WreckFires";

  std::string wreckTag = "Wreck";
  ObjectRef explosion;
  ObjectRef fire;
  float lookEvery = 0.25f;  // seconds of game time between looks for new wrecks

  void update() override;

  static void describe(TypeBuilder<WreckFires>& t);

 private:
  std::vector<ObjectId> burning_;
  double nextLook_ = 0.0;
};

}  // namespace cb
