#pragma once
// The monster form: a fighter about twice the hero's size with the hero's motor, health and
// blows grown to match, the crush of its jumps and the reaction to the safe house. It is
// made hidden; the change of form shows it where the hero stood.
#include "engine/core/ref.h"
#include "game/presentation/fight_feedback.h"
#include "game/scenes/hero_rig.h"

namespace cb {

class GameObject;
class GameSystem;
class World;

inline constexpr float kMonsterHealth = 400.0f;
inline constexpr float kMonsterHeight = 3.6f;
inline constexpr float kMonsterRunSpeed = 10.0f;  // twice the hero's stride

struct MonsterParts {
  FightCues cues;
  HeroEffects effects;
  ObjectRef camera;      // the view its stick is relative to
  ObjectRef crackBurst;  // copied at each crack of its jumps (a template)
  ObjectRef crackMark;   // the crack left in the street
};

GameObject& buildMonsterBody(World& world, GameSystem& hud, const MonsterParts& parts);

}  // namespace cb
