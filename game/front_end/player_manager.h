#pragma once
// On every hero of a level: dresses it each frame from the saved hat and glasses flags,
// which the showroom stores for every hero alike.
#include <array>

#include "engine/core/component.h"

namespace cb {

class PlayerManager : public ComponentOf<PlayerManager> {
 public:
  static constexpr const char* kTypeName = "PlayerManager";

  ObjectRef Glass1, Glass2, Glass3, Glass4;
  ObjectRef RealHat;  // the hero's own headgear
  ObjectRef Hat1, Hat2, Hat3, Hat4;

  void update() override;

  static void describe(TypeBuilder<PlayerManager>& t);

 private:
  std::array<ObjectRef, 4> glasses() const { return {Glass1, Glass2, Glass3, Glass4}; }
  std::array<ObjectRef, 4> hats() const { return {Hat1, Hat2, Hat3, Hat4}; }
};

}  // namespace cb
