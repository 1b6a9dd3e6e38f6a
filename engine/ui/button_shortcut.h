#pragma once
// Presses the button on its object when a named input button goes down (a key, a pad
// button, a script's input): the same press as a tap, so a hidden or disabled button
// ignores its shortcut too.
#include <string>

#include "engine/core/component.h"

namespace cb {

class ButtonShortcut : public ComponentOf<ButtonShortcut> {
 public:
  static constexpr const char* kTypeName = "ButtonShortcut";

  std::string inputButton;

  void update() override;

  static void describe(TypeBuilder<ButtonShortcut>& t);
};

}  // namespace cb
