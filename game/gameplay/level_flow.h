#pragma once
// What sets the director's flow going in the gameplay scene, and what it watches while the
// level is played: the cut-scene camera and the fade at the start, the first checkpoint of
// an escape level, the monster's button on the levels that have the monster (11 to 30),
// the throwable cars and gang vans placed near the start of a monster level (11 to 20),
// the safe house asked for
// after every defeat, and the monster's health bar.
#include <vector>

#include "engine/core/component.h"

namespace cb {

class GameplayHandler;

class LevelFlow : public ComponentOf<LevelFlow> {
 public:
  static constexpr const char* kTypeName = "LevelFlow";

  Ref<GameplayHandler> director;
  ObjectRef monsterButton;               // the hero form's way into the monster
  std::vector<ObjectRef> throwableCars;  // parked near the start of a monster level
  std::vector<ObjectRef> gangVans;       // "LiftCar" targets near the enemies

  // The levels where the hero can become the monster: the monster levels and the escapes.
  static bool hasMonster(int levelNo);

  void start() override;
  void update() override;

  static void describe(TypeBuilder<LevelFlow>& t);

 private:
  void placeSetPiece(const GameplayHandler& d);
  int defeatsSeen_ = 0;
};

}  // namespace cb
