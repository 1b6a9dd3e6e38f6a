/*
 * Turns a hero object into one that can be hurt and can strike around itself, starting both health
 * components at the same full value. It adds its components without looking for existing ones, so
 * call it once per hero.
 */
#include "game/scenes/hero_combat.h"

#include "engine/character/character_health.h"
#include "engine/character/mini_map_item.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/combat/health_controller.h"
#include "game/combat/kill_everything.h"
#include "game/gameplay/game_system.h"

namespace cb {
namespace {

constexpr float kBodyRadius = 0.4f;
constexpr float kBodyHeight = 1.8f;
constexpr float kAreaBlowRadius = 3.0f;

}  // namespace

void giveHeroCombat(World& world, GameObject& hero, GameSystem& hud) {
  auto& kit = hero.addComponent<CharacterHealth>();
  kit.maxHealth = kHeroHealth;
  kit.currentHealth = kHeroHealth;
  auto& health = hero.addComponent<HealthController>();
  health.power = kHeroHealth;
  health.total_power = kHeroHealth;
  health.isPlayer = true;
  health.hud = &hud;
  auto& body = hero.addComponent<CapsuleCollider>();
  body.radius = kBodyRadius;
  body.height = kBodyHeight;
  // Half the height up, at 0.9, so the capsule rises from the hero's origin to 1.8 instead of
  // being centred on it.
  body.center = Vec3(0.0f, kBodyHeight * 0.5f, 0.0f);
  body.isTrigger = true;
  hero.addComponent<MiniMapItem>().kind = "hero";
  // A child of its own: on the hero's body the area would also be where enemies' fists
  // land, from metres away.
  GameObject& area = world.createObject("KillEverything", hero.ref());
  auto& volume = area.addComponent<SphereCollider>();
  volume.radius = kAreaBlowRadius;
  volume.center = Vec3(0.0f, kBodyHeight * 0.5f, 0.0f);
  volume.isTrigger = true;
  area.addComponent<KillEverything>();
}

}  // namespace cb
