#pragma once
// Shows a button's lock while the button is not pressable, so opening a level (which only
// switches the button on) also takes its lock away.
#include "engine/core/component.h"

namespace cb {

class LockOverlay : public ComponentOf<LockOverlay> {
 public:
  static constexpr const char* kTypeName = "LockOverlay";

  ObjectRef lockImage;

  void update() override;

  static void describe(TypeBuilder<LockOverlay>& t) { t.field("lockImage", &LockOverlay::lockImage); }
};

}  // namespace cb
