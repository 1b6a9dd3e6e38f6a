#pragma once
// The gameplay director. One half sets the level up: clears the level statics, shows the
// chosen hero at the record's start point and creates one enemy per spawn point. The other
// (gameplay_handler_flow.cpp) runs the level as it is played: the cut-scene camera and the
// fade, the safe house, the change into the monster form and back, the checkpoints.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "game/gameplay/level.h"
#include "game/gameplay/level_data.h"

namespace cb {

class GameSystem;
class GameTimer;
class Slider;

class GameplayHandler : public ComponentOf<GameplayHandler> {
 public:
  static constexpr const char* kTypeName = "GameplayHandler";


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

  // The flow of the level as it is played (gameplay_handler_flow.cpp).
  ObjectRef Effect;                // the burst at each change of form (a template)
  ObjectRef Transform2;            // the monster form's controls, hidden on the way back
  Ref<Slider> MonsterHealth;       // the monster's health bar
  std::vector<ObjectRef> CutCams;  // one cut-scene camera per level, by Level_No - 1
  ObjectRef FadeImg;               // the full-screen veil
  ObjectRef Marker;                // the safe house, with its "SafePlace" volume
  ObjectRef HometextPanel;         // announces the safe house
  ObjectRef HomeText;              // its text, dropped in by a TextAnim
  ObjectRef CheckPoint, CheckPoint2, CheckPoint3;
  // Makes hero `index` anew (the monster form destroyed the one there was); the scene sets it.
  std::function<ObjectRef(int index)> makeHero;
  // Makes the monster form anew once the way back has destroyed it; the scene sets it.
  std::function<ObjectRef()> makeMonster;

  static constexpr double kFadeSeconds = 3.0;
  static constexpr double kVeiledSeconds = 5.0;
  static constexpr double kSafePlaceTextSeconds = 4.0;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void ActivePlayer();
  void ActiveEnemy();
  void ActiveNewPlayer();
  // The level is won: its bonus added, the level controller's win. It goes through the
  // level's outcome (GameSystem::decide): a level already lost, or already won and paid,
  // changes nothing. A path that shows something before it ends the level (banners, a
  // loading panel) decides first with its own LevelEnding and calls End at its end.
  void End();

  void activecutcam();
  void Disactivecutcam();
  void FadeIn();
  void Fadeout();
  void ActiveSafePlace();
  void TextOff();
  void ActiveNewMonster();
  void ReverseMonster();
  void PlayerParent();
  void ActiveCheckPoint();
  void ActiveCheckPoint2();
  void ActiveCheckPoint3();
  void OnClickTarnel();
  void OnClickMireko();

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
  static void describeFlow(TypeBuilder<GameplayHandler>& t);

 private:
  Sequence fadeIn();
  Sequence fadeOut();
  Sequence textOff();
  void placeCheckPoint(ObjectRef GameplayHandler::*slot, ObjectRef Level::*field);
  void takeOverControls(GameObject& body);
  bool activePlayer();
  bool activeEnemy();
  bool showHudAndCamera();
  bool showPart(ObjectRef part, bool shown, const char* name);
};

}  // namespace cb
