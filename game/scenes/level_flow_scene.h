#pragma once
// The parts of the gameplay scene the level's flow plays with: the cut-scene cameras, the
// fade, the safe house and its announcement, the checkpoints, the monster form with its
// controls, and the throwable cars and gang vans of the monster's set-piece.
#include <functional>

#include "engine/core/ref.h"
#include "game/scenes/monster_body.h"

namespace cb {

class GameplayHandler;
class GameSystem;
class World;
struct GameplayHud;

// After the director has its records: it takes the cut-scene cameras from them.
void buildLevelFlow(World& world, GameplayHandler& director, GameSystem& hud, const GameplayHud& ui,
                    const MonsterParts& monster);

// Four wheels under a car, each turning as the car drives.
void giveWheels(World& world, GameObject& car);

}  // namespace cb
