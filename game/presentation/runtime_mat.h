#pragma once
// Gives a fighter one of six looks by level, once, at its start step: the material of the
// figure on the same object becomes an entry of NewMaterial.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace cb {

class RuntimeMat : public ComponentOf<RuntimeMat> {
 public:
  static constexpr const char* kTypeName = "RuntimeMat";

  std::vector<std::string> NewMaterial;  // six looks; further entries are never used

  void start() override;

  // The entry of NewMaterial a level wears, or none outside levels 1 to 40.
  static std::optional<std::size_t> lookFor(int levelNo);

  static void describe(TypeBuilder<RuntimeMat>& t);
};

}  // namespace cb
