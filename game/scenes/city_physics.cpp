/*
 * Adds the ground plane and, under one root object, a box collider for each block; an invalid
 * layout adds neither.
 */
#include "game/scenes/city_physics.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "game/gameplay/level_data.h"

namespace cb {

void buildCityColliders(World& world, const CityLayout& city) {
  if (!city.valid) return;
  const float ground = city.groundHeight();
  PhysicsWorld::of(world).addGroundPlane(ground);
  GameObject& root = world.createObject("CityBlocks");
  int n = 0;
  for (const BlockFootprint& block : city.blocks()) {
    GameObject& b = world.createObject("Block" + std::to_string(n++), root.ref());
    const Vec2 mid = (block.min + block.max) * 0.5f;
    // The box is centred on its object, so it is raised by half its height: a block 10 high on
    // ground 0 sits at 5.
    b.transform().setPosition(Vec3(mid.x, ground + block.height * 0.5f, mid.y));
    b.addComponent<BoxCollider>().size = Vec3(block.max.x - block.min.x, block.height, block.max.y - block.min.y);
  }
}

}  // namespace cb
