/*
 * Chooses the street material from the level number in the shared game state and sets it on the
 * mesh beside this component. With no level chosen, or an empty name, the mesh keeps its material.
 */
#include "game/presentation/runtime_road_mat.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/front_end/level_system.h"
#include "game/saved_state/game_state.h"

namespace cb {

const std::string* RuntimeRoadMat::roadFor(int levelNo) const {
  if (levelNo < 1 || levelNo > 40) return nullptr;
  const std::string* roads[] = {&Road1, &Road2, &Road3, &Road4};
  // Integer division groups the levels in tens: level 10 gives 9 / 10 = 0, level 11 gives 1 and
  // level 40 gives 3.
  return roads[(levelNo - 1) / 10];
}

void RuntimeRoadMat::start() {
  const std::string* road = roadFor(gameState(*this).Level_No);
  if (!road || road->empty()) return;
  if (auto* mesh = gameObject().getComponent<MeshRenderer>()) mesh->material = *road;
}

void RuntimeRoadMat::describe(TypeBuilder<RuntimeRoadMat>& t) {
  t.field("Road1", &RuntimeRoadMat::Road1)
      .field("Road2", &RuntimeRoadMat::Road2)
      .field("Road3", &RuntimeRoadMat::Road3)
      .field("Road4", &RuntimeRoadMat::Road4);
}

}  // namespace cb
