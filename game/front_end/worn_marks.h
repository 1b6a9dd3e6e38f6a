#pragma once
// Marks, on the hats or glasses panel, the one the hero wears: the mark of the worn item
// shows and the others hide, and the "none" button carries the mark when nothing is worn.
// The choice is read from the saves every frame with the rule the heroes are dressed by:
// the "none" key over any item, otherwise the highest item set.
#include <array>

#include "engine/core/component.h"

namespace cb {

class PreferenceStore;

// The worn hat (glasses: true for the glasses), 1 to 4, or 0 for none, as the saves say.
int wornItem(PreferenceStore& prefs, bool glasses);

class WornMarks : public ComponentOf<WornMarks> {
 public:
  static constexpr const char* kTypeName = "WornMarks";

  bool glasses = false;  // false: the hats' keys; true: the glasses' keys
  std::array<ObjectRef, 4> marks;
  ObjectRef noneMark;

  void update() override;

  static void describe(TypeBuilder<WornMarks>& t);
};

}  // namespace cb
