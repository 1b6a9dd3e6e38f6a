#include "game/scenes/menu_hero.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/gameplay/level_data.h"
#include "game/presentation/hero_on_show.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/hero_outfit.h"

namespace cb {

void buildHeroOnShow(World& world, GameObject& stage) {
  GameObject& root = world.createObject("HeroOnShow");
  auto& onShow = root.addComponent<HeroOnShow>();
  onShow.screen = stage.ref();
  // The street where the first level starts: open ground in every layout, with a street's
  // length clear before him for the view.
  const auto records = loadLevelRecords(Resources::of(world.engine()));
  if (!records.empty() && records.front().valid) onShow.feet = records.front().playerPos.position;
  onShow.facingDegrees = 90.0f;  // down the street, facing the light
  for (int i = 0; i < kHeroCount; ++i) {
    GameObject& model = world.createObject(heroName(i), root.ref());
    model.setTag("Player");  // drawn, and dressed, as the hero it is
    model.transform().setPosition(onShow.feet);
    dressFromSaves(model);
    model.setActive(false);
    onShow.heroes.push_back(model.ref());
  }
  GameObject& camera = world.createObject("HeroOnShowCamera", root.ref());
  auto& lens = camera.addComponent<Camera>();
  lens.fieldOfView = 30.0f;  // over the stage's height: the hero stands a little short of it
  lens.frame = stage.ref();
  camera.setActive(false);
  onShow.camera = camera.ref();
}

}  // namespace cb
