#pragma once
// Gives the scene the sky of the chosen mode, once, at its start step. In the gameplay
// scene it starts before the level controller, whose sky by level then stands: a level
// opened straight away (the chosen mode still at its default) looks like the level it is,
// and one opened from its mode gets the same sky either way.
#include <string>

#include "engine/core/component.h"

namespace cb {

class skyBoxRuntime : public ComponentOf<skyBoxRuntime> {
 public:
  static constexpr const char* kTypeName = "skyBoxRuntime";

  std::string SkyBox1, SkyBox2, SkyBox3, SkyBox4;  // modes 1 to 4

  void start() override;

  // The sky of a mode, or null for any other value.
  const std::string* skyFor(int mission) const;

  static void describe(TypeBuilder<skyBoxRuntime>& t);
};

}  // namespace cb
