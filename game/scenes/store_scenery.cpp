#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/gameplay/level_data.h"
#include "game/presentation/turntable.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/hero_outfit.h"
#include "game/scenes/store_panel_builders.h"

namespace cb::store_panels {

Scenery buildScenery(World& world) {
  Scenery s;
  GameObject& root = world.createObject("StoreElements");
  root.setActive(false);
  s.root = root.ref();
  // On the street where the first level starts, which is open ground in every layout.
  Vec3 spot(0.0f);
  const auto records = loadLevelRecords(Resources::of(world.engine()));
  if (!records.empty() && records.front().valid) spot = records.front().playerPos.position;
  const Vec3 feet = spot + Vec3(0.0f, 0.3f, 0.0f);  // on top of the pedestal
  for (int i = 0; i < kHeroes; ++i) {
    GameObject& model = world.createObject(heroName(i), root.ref());
    model.setTag("Player");  // drawn, and dressed, as the hero it is
    model.transform().setPosition(feet);
    model.addComponent<Turntable>();
    // Dressed from the saves like a hero in a level, so the stand shows what is worn.
    s.outfits[static_cast<std::size_t>(i)] = dressFromSaves(model);
    model.setActive(i == 0);
    s.models[static_cast<std::size_t>(i)] = model.ref();
  }
  GameObject& camera = world.createObject("StoreCamera", root.ref());
  camera.addComponent<Camera>().fieldOfView = 40.0f;
  // Far enough in front for the model to stand clear between the panel's upper and lower
  // rows, a little above its waist, looking slightly down.
  camera.transform().setPosition(feet + Vec3(0.0f, 1.21f, 13.2f));
  camera.transform().setRotation(quatFromEulerDegrees({0.0f, 180.0f, 0.0f}) * quatFromEulerDegrees({3.0f, 0.0f, 0.0f}));
  return s;
}

}  // namespace cb::store_panels
