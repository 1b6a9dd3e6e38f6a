#pragma once
// Marks, among the showroom's direct hero buttons, the one of the hero on show, whichever
// way it came on show (its button, next or previous).
#include <vector>

#include "engine/core/component.h"

namespace cb {

class StoreSystem;

class ShownHeroMarks : public ComponentOf<ShownHeroMarks> {
 public:
  static constexpr const char* kTypeName = "ShownHeroMarks";

  Ref<StoreSystem> showroom;
  std::vector<ObjectRef> marks;  // one per entry, in showroom order

  void update() override;

  static void describe(TypeBuilder<ShownHeroMarks>& t);
};

}  // namespace cb
