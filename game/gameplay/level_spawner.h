#pragma once
// The other set-up path: spawns enemies at the markers of the level's details resource
// ("LevelDetails/Level" + level number) and hands its story lines to the story box.
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "game/gameplay/level.h"
#include "game/gameplay/level_data.h"

namespace cb {

class GameSystem;
class instructions;

class LevelSpawner : public ComponentOf<LevelSpawner> {
 public:
  static constexpr const char* kTypeName = "LevelSpawner";

  std::vector<Level> GameLevel;  // not read
  std::vector<ObjectRef> Player;
  ObjectRef Enemy;  // the template every enemies marker spawns
  ObjectRef Gangster, Monsters, Aliens, SuperHero, Fighter, BGangster, FGangster;  // not read
  std::optional<LevelDetailsData> levelDef;
  Ref<GameSystem> hud;
  ObjectRef finish;
  int selectedLevel = 0;  // not read
  Ref<instructions> ins;

  void awake() override;
  void Spawning();

  static void describe(TypeBuilder<LevelSpawner>& t);
};

}  // namespace cb
