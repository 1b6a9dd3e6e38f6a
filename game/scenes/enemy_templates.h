#pragma once
// The enemy templates of the gameplay scene, one per kind, each a full fighter: health with
// its bar and death sound, the brain (the game's EnemyAI, or the character kit's melee AI
// for a brawler), a navigation agent, an animator, a body to be hit, striking limbs and a
// mini-map icon. What tells the kinds apart (reach, health, damage, speed, look) is tabled
// in the source.
#include <array>

#include "engine/core/ref.h"
#include "game/gameplay/level_data.h"

namespace cb {

class GameSystem;
class World;

struct EnemyStats {
  EnemyKind kind;
  float health;
  int reward;
  float damage;           // per blow
  float reach;            // how far in front of the body a blow lands, metres
  float attackThreshold;  // striking distance on the ground
  float followThreshold;  // sighting distance
  float speed;            // metres per second on the streets
};

const EnemyStats& enemyStats(EnemyKind kind);

std::array<ObjectRef, kEnemyKindCount> buildEnemyTemplates(World& world, GameSystem& hud);

}  // namespace cb
