/*
 * Creates the sky and road objects and dresses fighters, filling their look components with asset
 * names only; no choice among those names is made here.
 */
#include "game/scenes/level_looks.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/presentation/runtime_mat.h"
#include "game/presentation/runtime_road_mat.h"
#include "game/presentation/sky_box_runtime.h"

namespace cb {

void buildModeSky(World& world) {
  auto& sky = world.createObject("ModeSky").addComponent<skyBoxRuntime>();
  sky.SkyBox1 = "sky_day";
  sky.SkyBox2 = "sky_dusk";
  sky.SkyBox3 = "sky_storm";
  sky.SkyBox4 = "sky_night";
}

void buildRoadLook(World& world) {
  GameObject& roads = world.createObject("Roads");
  roads.addComponent<MeshRenderer>();
  auto& look = roads.addComponent<RuntimeRoadMat>();
  look.Road1 = "road_1";
  look.Road2 = "road_2";
  look.Road3 = "road_3";
  look.Road4 = "road_4";
}

void giveLevelLook(GameObject& fighter) {
  // A renderer the fighter already has is kept, while the look component below is added without
  // such a check, so call this once per fighter.
  if (!fighter.getComponent<SkinnedMeshRenderer>()) fighter.addComponent<SkinnedMeshRenderer>();
  auto& look = fighter.addComponent<RuntimeMat>();
  // Gives fighter_look_0 to fighter_look_5, in that order.
  for (int k = 0; k < 6; ++k) look.NewMaterial.push_back("fighter_look_" + std::to_string(k));
}

}  // namespace cb
