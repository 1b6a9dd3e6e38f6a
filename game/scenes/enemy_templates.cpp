#include "game/scenes/enemy_templates.h"

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/character/character_health.h"
#include "engine/character/melee_ai.h"
#include "engine/character/mini_map_item.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "game/combat/enemy_ai.h"
#include "game/combat/health_controller.h"
#include "game/combat/hit_stop.h"
#include "game/combat/melee_enemy_death.h"
#include "game/combat/weapon_damage.h"
#include "game/gameplay/game_system.h"
#include "game/presentation/kit_enemy_flinch.h"
#include "game/scenes/fighter_animators.h"

namespace cb {
namespace {

// Gangsters are many and weak; fighters quicker and longer in the arm; brutes slow, broad
// and heavy-handed; the boss has the most of everything. Brawlers guard and side-step.
// The hero's hit gate lets one blow a second land however many crowd it, so a blow's
// damage is what a second of being surrounded costs. Even the boss, fought alone, falls
// before a fresh hero is two thirds down: hard, never hopeless.
constexpr std::array<EnemyStats, kEnemyKindCount> kStats{{
    {EnemyKind::Gangster, 100.0f, 50, 5.0f, 0.55f, 1.5f, 14.0f, 3.2f},
    {EnemyKind::Fighter, 150.0f, 75, 6.0f, 0.7f, 1.7f, 16.0f, 4.0f},
    {EnemyKind::Brute, 250.0f, 100, 8.0f, 0.85f, 2.0f, 12.0f, 2.6f},
    {EnemyKind::Boss, 300.0f, 200, 9.0f, 0.95f, 2.2f, 20.0f, 3.4f},
    {EnemyKind::Brawler, 180.0f, 0, 6.0f, 0.6f, 1.6f, 16.0f, 3.6f},
}};

constexpr float kBodyRadius = 0.4f;
constexpr float kSquareUpDistance = 1.1f;
constexpr float kBodyHeight = 1.8f;
constexpr float kLimbRadius = 0.25f;

ObjectRef limb(World& world, GameObject& enemy, const char* name, Vec3 at, float damage) {
  GameObject& o = world.createObject(name, enemy.ref());
  o.transform().localPosition = at;
  auto& c = o.addComponent<SphereCollider>();
  c.radius = kLimbRadius;
  c.isTrigger = true;
  c.setEnabled(false);  // on only during a swing
  auto& w = o.addComponent<WeaponDamage>();
  w.OtherTag = "Player";
  w.damage = damage;
  return o.ref();
}

GameObject& fighterBody(World& world, const EnemyStats& s, GameSystem& hud) {
  GameObject& enemy = world.createTemplate(enemyKindName(s.kind));
  enemy.setTag("Enemy");
  auto& body = enemy.addComponent<CapsuleCollider>();
  body.radius = kBodyRadius;
  body.height = kBodyHeight;
  body.center = Vec3(0.0f, kBodyHeight * 0.5f, 0.0f);
  body.isTrigger = true;  // hit by blows, never in anyone's way

  auto& agent = enemy.addComponent<NavMeshAgent>();
  agent.speed = s.speed;
  agent.acceleration = 12.0f;
  agent.angularSpeed = 360.0f;
  // Every kind squares up a step away, where the hero's fists reach it too; the longer
  // arms strike from further off only at a hero backing away.
  agent.stoppingDistance = std::min(s.attackThreshold * 0.7f, kSquareUpDistance);
  agent.radius = 0.4f;
  agent.height = kBodyHeight;

  GameObject& bar = world.createObject("HealthBar", enemy.ref());
  bar.transform().localPosition = Vec3(0.0f, kBodyHeight + 0.45f, 0.0f);
  bar.transform().localScale = Vec3(1.0f, HealthController::kBarDepth, HealthController::kBarDepth);
  GameObject& voice = world.createObject("DeathSound", enemy.ref());
  auto& death = voice.addComponent<AudioSource>();
  death.clip = "hit";

  auto& health = enemy.addComponent<HealthController>();
  health.power = s.health;
  health.total_power = s.health;
  health.reward = s.reward;
  health.hud = &hud;
  health.healthBar = bar.ref();
  health.deathSound = &death;

  enemy.addComponent<MiniMapItem>().kind = "enemy";
  return enemy;
}

void addOwnBrain(World& world, GameObject& enemy, const EnemyStats& s) {
  auto& anim = enemy.addComponent<Animator>();
  // Heavier fighters wind up longer.
  const float windUp = 0.2f + 0.1f * (s.reach - 0.5f) * 4.0f;
  anim.controller = enemyAnimator({0.8f, windUp, windUp + 0.25f}, {0.95f, windUp + 0.1f, windUp + 0.4f}, world.log());
  enemy.getComponent<HealthController>()->anim = &anim;

  GameObject& mouth = world.createObject("Mouth", enemy.ref());
  mouth.transform().localPosition = Vec3(0.0f, kBodyHeight - 0.2f, 0.15f);
  auto& ai = enemy.addComponent<EnemyAI>();
  ai.followThreshold = s.followThreshold;
  ai.attackThreshold = s.attackThreshold;
  ai.mouth = mouth.ref();
  const float shoulder = kBodyHeight * 0.72f;
  ai.L_Arm = limb(world, enemy, "L_Arm", Vec3(-0.2f, shoulder, s.reach), s.damage);
  ai.R_Arm = limb(world, enemy, "R_Arm", Vec3(0.2f, shoulder, s.reach), s.damage);
  ai.Leg = limb(world, enemy, "Leg", Vec3(0.0f, kBodyHeight * 0.4f, s.reach + 0.1f), s.damage * 1.25f);
  if (GameObject* leg = ai.Leg.get()) leg->getComponent<WeaponDamage>()->weight = BlowWeight::Heavy;
}

void addKitBrain(GameObject& enemy, const EnemyStats& s) {
  auto& anim = enemy.addComponent<Animator>();
  anim.controller = brawlerAnimator(enemy.world().log());
  enemy.getComponent<HealthController>()->anim = &anim;
  auto& kit = enemy.addComponent<CharacterHealth>();
  kit.maxHealth = s.health;
  kit.currentHealth = s.health;
  auto& ai = enemy.addComponent<MeleeAI>();
  ai.sightRange = s.followThreshold;
  ai.strikeDistance = s.attackThreshold;
  ai.strikeDamage = s.damage;
  // As close as every other kind squares up, and back there after a knock-back.
  ai.closeDistance = enemy.getComponent<NavMeshAgent>()->stoppingDistance;
  // The brawler's blows go through the same damage rules as every other blow.
  ai.dealDamage = [](MeleeAI& attacker, GameObject& target, float damage) {
    HealthController* h = target.getComponent<HealthController>();
    if (h && h->takeBlow(damage)) blowLanded(&attacker.gameObject(), target, BlowWeight::Light);
  };
  enemy.addComponent<MeleeEnemyDeath>();
  enemy.addComponent<KitEnemyFlinch>();
}

}  // namespace

const EnemyStats& enemyStats(EnemyKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  return kStats[i < kStats.size() ? i : 0];
}

std::array<ObjectRef, kEnemyKindCount> buildEnemyTemplates(World& world, GameSystem& hud) {
  std::array<ObjectRef, kEnemyKindCount> templates;
  for (const EnemyStats& s : kStats) {
    GameObject& enemy = fighterBody(world, s, hud);
    if (s.kind == EnemyKind::Brawler) {
      addKitBrain(enemy, s);
    } else {
      addOwnBrain(world, enemy, s);
    }
    templates[static_cast<std::size_t>(s.kind)] = enemy.ref();
  }
  return templates;
}

}  // namespace cb
