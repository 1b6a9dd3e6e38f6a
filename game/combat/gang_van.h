#pragma once
// A gang's van, parked where its gang waits on a monster level: a thrown car that wrecks it
// (its health at 0) blows it up and pays the van's coins like a defeated enemy. It leaves
// nothing in the street to walk round, and it is no enemy: the level's count never sees it.
#include "engine/core/component.h"

namespace cb {

class GangVan : public ComponentOf<GangVan> {
 public:
  static constexpr const char* kTypeName = "GangVan";

  ObjectRef explosion;  // the blast (an effect template)
  int reward = 250;

  void update() override;

  static void describe(TypeBuilder<GangVan>& t);
};

}  // namespace cb
