#pragma once
// A gang's van, parked where its gang waits on a monster level: a thrown car that wrecks it
// (its health at 0) leaves a burning wreck and pays the van's coins like a defeated enemy.
// It is no enemy: the level's count never sees it.
#include "engine/core/component.h"

namespace cb {

class GangVan : public ComponentOf<GangVan> {
 public:
  static constexpr const char* kTypeName = "GangVan";

  ObjectRef wreck;  // what is left of it (a template)
  int reward = 250;

  void update() override;

  static void describe(TypeBuilder<GangVan>& t);
};

}  // namespace cb
