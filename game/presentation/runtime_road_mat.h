#pragma once
// Gives the streets one of four looks by the level's mode, once, at its start step: the
// material of the mesh on the same object becomes Road1 to Road4.
#include <string>

#include "engine/core/component.h"

namespace cb {

class RuntimeRoadMat : public ComponentOf<RuntimeRoadMat> {
 public:
  static constexpr const char* kTypeName = "RuntimeRoadMat";

  std::string Road1, Road2, Road3, Road4;  // levels 1-10, 11-20, 21-30, 31-40

  void start() override;

  // The road material of a level, or null outside levels 1 to 40.
  const std::string* roadFor(int levelNo) const;

  static void describe(TypeBuilder<RuntimeRoadMat>& t);
};

}  // namespace cb
