#pragma once
// The gameplay director. This half sets the level up: clears the level statics, shows the
// chosen hero at the record's start point and creates one enemy per spawn point.
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "game/gameplay/level.h"
#include "game/gameplay/level_data.h"

namespace cb {

class GameSystem;
class GameTimer;

class GameplayHandler : public ComponentOf<GameplayHandler> {
 public:
  static constexpr const char* kTypeName = "GameplayHandler";

  static Ref<GameplayHandler> instance;

  Ref<GameSystem> hud;
  std::vector<Level> GameLevel;
  std::optional<LevelDetailsData> levelDef;  // only ActiveNewPlayer reads it
  std::vector<ObjectRef> Player;             // one hero object per hero, by "SelectedPlayer"
  ObjectRef PlayerCamera;
  ObjectRef VUICanvas;
  ObjectRef Transform1;
  ObjectRef finish;
  ObjectRef Timer;
  ObjectRef GameTimer;
  ObjectRef MonsterPlayer;
  bool Dead = false;  // the hero has fallen (the level flow reads it)
  bool isActive = true;  // the hero form is in play (false once the monster form takes over)

  void awake() override;
  void start() override;

  void ActivePlayer();
  void ActiveEnemy();
  void ActiveNewPlayer();
  // The level is won: its bonus added, the level controller's win. It goes through the
  // level's outcome (GameSystem::decide): a level already lost, or already won and paid,
  // changes nothing. A path that shows something before it ends the level (banners, a
  // loading panel) decides first with its own LevelEnding and calls End at its end.
  void End();

  // The record of the level being played, or null (with a log line naming the level).
  const Level* currentLevel() const;
  // The chosen hero object, or null (with a log line naming the index): for the set-up and
  // whatever needs the hero to be there.
  GameObject* chosenHero() const;
  // The chosen hero's reference, quietly empty when it is gone: a won or lost level has
  // already destroyed the hero by the time the ways out of the level destroy it again.
  ObjectRef chosenHeroRef() const;
  // The countdown component on the GameTimer object, or null.
  cb::GameTimer* countdown() const;

  static void describe(TypeBuilder<GameplayHandler>& t);

 private:
  bool activePlayer();
  bool activeEnemy();
  bool showHudAndCamera();
  static bool showPart(ObjectRef part, bool shown, const char* name);
};

}  // namespace cb
