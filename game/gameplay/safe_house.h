#pragma once
// The safe house at the end of an escape: the hero who reaches it in his own form wins the
// way the monster does (the monster's own body reacts to the "SafePlace" volume itself).
#include "engine/core/component.h"

namespace cb {

class SafeHouse : public ComponentOf<SafeHouse> {
 public:
  static constexpr const char* kTypeName = "SafeHouse";

  void onTriggerEnter(Collider& other) override;
};

}  // namespace cb
