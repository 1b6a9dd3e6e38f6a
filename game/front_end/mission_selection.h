#pragma once
// The mission screen: opens as many missions as the saved current mission allows.
#include <vector>

#include "engine/core/component.h"

namespace cb {

class MissionSelection : public ComponentOf<MissionSelection> {
 public:
  static constexpr const char* kTypeName = "MissionSelection";

  int MissionOpen = 1;
  std::vector<ObjectRef> levelsContent;  // mission buttons in order; child 0 is the lock

  void awake() override;
  void update() override;

  static void describe(TypeBuilder<MissionSelection>& t);
};

// Switches a button on and hides its child at `lockChild` (its lock overlay). A missing
// button or child ends the step.
void openLockedButton(ObjectRef button, std::size_t lockChild);
// Shows the child at `index` of an object.
void showChild(ObjectRef parent, std::size_t index, bool shown);

}  // namespace cb
