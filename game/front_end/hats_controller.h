#pragma once
// Switches the four hats of a preview model; stores nothing.
#include "engine/core/component.h"

namespace cb {

class HatsController : public ComponentOf<HatsController> {
 public:
  static constexpr const char* kTypeName = "HatsController";

  ObjectRef Hat1, Hat2, Hat3, Hat4;

  void OnClickOne() { only(1); }
  void OnClickTwo() { only(2); }
  void OnClickThree() { only(3); }
  void OnClickFour() { only(4); }
  void None() { only(0); }

  static void describe(TypeBuilder<HatsController>& t);

 private:
  void only(int k);
};

}  // namespace cb
