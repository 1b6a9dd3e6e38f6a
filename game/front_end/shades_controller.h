#pragma once
// Switches the four glasses of a preview model; stores nothing.
#include "engine/core/component.h"

namespace cb {

class ShadesController : public ComponentOf<ShadesController> {
 public:
  static constexpr const char* kTypeName = "ShadesController";

  ObjectRef Shades1, Shades2, Shades3, Shades4;

  void OnClickOne() { only(1); }
  void OnClickTwo() { only(2); }
  void OnClickThree() { only(3); }
  void OnClickFour() { only(4); }
  void None() { only(0); }

  static void describe(TypeBuilder<ShadesController>& t);

 private:
  void only(int k);
};

}  // namespace cb
