/*
 * Picks a fighter's material by level number: start reads the level from the shared game state,
 * lookFor turns it into an index, and the renderer beside this component gets that entry.
 */
#include "game/presentation/runtime_mat.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/front_end/level_system.h"
#include "game/saved_state/game_state.h"

namespace cb {
namespace {

// The look of levels 1 to 40, in order.
constexpr std::array<unsigned char, 40> kLookByLevel{
    0, 1, 2, 2, 3, 3, 4, 4, 5, 5,  // 1-10
    3, 3, 0, 0, 1, 1, 2, 2, 3, 3,  // 11-20
    4, 4, 5, 5, 1, 1, 0, 0, 1, 1,  // 21-30
    2, 2, 3, 3, 4, 4, 5, 5, 0, 0,  // 31-40
};

}  // namespace

std::optional<std::size_t> RuntimeMat::lookFor(int levelNo) {
  // The range is checked before the cast, since level 0 would otherwise wrap to a huge index.
  // Level 13 reads entry 12, which is look 0.
  if (levelNo < 1 || levelNo > static_cast<int>(kLookByLevel.size())) return std::nullopt;
  return kLookByLevel[static_cast<std::size_t>(levelNo - 1)];
}

void RuntimeMat::start() {
  const auto k = lookFor(gameState(*this).Level_No);
  // A list that is too short or an empty name leaves the figure's material as it was.
  if (!k || *k >= NewMaterial.size() || NewMaterial[*k].empty()) return;
  if (auto* mesh = gameObject().getComponent<SkinnedMeshRenderer>()) mesh->material = NewMaterial[*k];
}

void RuntimeMat::describe(TypeBuilder<RuntimeMat>& t) { t.field("NewMaterial", &RuntimeMat::NewMaterial); }

}  // namespace cb
