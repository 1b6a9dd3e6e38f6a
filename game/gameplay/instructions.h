#pragma once
// The story box of the first level of each mode.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace cb {

class instructions : public ComponentOf<instructions> {
 public:
  static constexpr const char* kTypeName = "instructions";

  std::vector<std::string> mainString;
  ObjectRef text;
  ObjectRef gamescreen;
  ObjectRef BG;

  static void describe(TypeBuilder<instructions>& t) {
    t.field("mainString", &instructions::mainString)
        .field("text", &instructions::text)
        .field("gamescreen", &instructions::gamescreen)
        .field("BG", &instructions::BG);
  }
};

}  // namespace cb
