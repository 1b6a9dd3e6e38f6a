#pragma once
// The controller of one played level: the HUD (enemy counter, health bar, coins), the win
// with its coins and unlock, the loss, pause and resume, and the ways out of the level with
// their loading panel, delays and interstitial adverts.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/gameplay/level_ending.h"

namespace cb {

class Animator;
class AudioSource;
class Image;
class Text;
class HealthController;

class GameSystem : public ComponentOf<GameSystem> {
 public:
  static constexpr const char* kTypeName = "GameSystem";

  // Kept as the scenes set them; the game's code does not use them.
  ObjectRef levelDef, vHC, LD, HC, carLift;
  static Ref<GameSystem> Instance;  // never set

  ObjectRef pauseScreen;
  ObjectRef levelFailedScreen;
  ObjectRef levelCompleteScreen;
  ObjectRef FeedbackPanel;
  ObjectRef Thankspanel;
  ObjectRef timesUpScreen;
  ObjectRef LoadingPanel;
  ObjectRef LevelCompText;
  ObjectRef LevelFailText;

  Ref<AudioSource> completeSound;
  Ref<AudioSource> failedSound;
  Ref<AudioSource> rewardSound;
  Ref<AudioSource> hitSound;
  Ref<AudioSource> clockTickingSound;
  Ref<AudioSource> heartBeatSound;
  Ref<AudioSource> buttonClickedSound;
  Ref<AudioSource> gameplaySound;

  bool isFeedback = false;
  ObjectRef gameplayUI;
  ObjectRef touchControlsPanel;
  ObjectRef jump;
  bool Check = true;
  Ref<Animator> anim;  // the hero's animation controller
  ObjectRef Player;
  Ref<Image> PlayerHealthBar;
  Ref<Image> timeBar;
  float totalTime = 100.0f;
  float remTime = 0.0f;
  float totalHealth_player = 170.0f;
  Ref<Text> No_of_enemies;
  int reward = 0;
  int levelReward = 0;
  ObjectRef Cracks;
  ObjectRef JumpAnim, AttackAnim, CarFire;
  bool Attack = false;
  ObjectRef CarCrack, Players, LevelsData;
  std::vector<std::string> SkySeries;  // four skies by level group
  ObjectRef Effect;
  bool isFailed = false;
  float TotalCash_ = 0.0f;
  float CompleteCash_ = 1000.0f;
  Ref<Text> TotalCash;
  Ref<Text> CompleteCash;
  bool specialAttackPressed = false;
  bool isPaused = false;
  bool isLevelEnd = false;
  Ref<Text> rewardText;
  // The double-coins button of the level-complete screen; hidden once its video paid.
  ObjectRef doubleCoinsButton;

  static constexpr int kWinCoins = 1000;
  static constexpr int kVideoCoins = 1000;
  static constexpr int kLastLadderLevel = 30;
  static constexpr int kLastLevel = 40;
  static constexpr int kLevelsPerMission = 10;
  static constexpr int kMissions = 4;
  static constexpr float kRevivedHealth = 100.0f;  // what PlayerAlive gives the hero back
  // The level-complete screen: the first values for a beat, then the balance counts up.
  static constexpr double kCountUpDelay = 0.5;
  static constexpr double kCountUpSeconds = 1.0;
  static constexpr double kWinSoundsSeconds = 2.0;  // the jingle and the count, then silence
  static constexpr double kLossSoundSeconds = 1.2;  // the loss's jingle, then silence

  void awake() override;
  void start() override;
  void update() override;

  void LevelComplete();
  void LevelFailed();
  void Failed();
  void UpdateHealthBar(float currentHealth);
  void Paused();
  void OnResumePressed();
  void OnRestart();
  void OnRestartPressed();
  void GotoHome();
  void OnMenuPressed();
  void OnNext();
  void OnNextPressed();
  void Multiplay2();
  void CompleteMethod(bool completed, std::string advertiser);
  void OnFeedBackClick();
  void OnFeedBackClose();
  void OnRateUs();
  void BikeStunt();
  void UpdateScore();
  void PlayerAlive();
  void postScore(int score);
  // The leaderboard button of the level-complete screen: posts the player's progress on the
  // level ladder ("level"), the same score the menu's leaderboard button reports.
  void OnLeaderboardPressed();
  void UpdateTimerBar(float time);

  // The attack buttons: they fire the hero's swings; the special attack also arms the
  // hero's area blow and cracks the ground 1.1 s later (StartCarck).
  void OnPunchPress();
  void OnKickPressed();
  void OnSpecialAttackPressed();
  void StartCarck();
  static constexpr double kCrackDelay = 1.1;

  // The level's one outcome. Every ending calls decide() before it does anything: the first
  // call decides the level and answers true; every later one answers false and its caller
  // changes nothing. A win's own path may finish later (banners, then LevelComplete or End):
  // those pay once, and only while the level stands won.
  bool decide(LevelEnding how);
  LevelState levelState() const { return stateOf(ending_); }
  LevelEnding ending() const { return ending_; }
  // Won, and its coins, progress and screen not yet given: LevelComplete and End still act.
  bool winPending() const { return levelState() != LevelState::Lost && !won_; }
  bool winPaid() const { return won_; }
  bool lossShown() const { return lossShown_; }

  bool levelWon() const { return won_; }

  static void describe(TypeBuilder<GameSystem>& t);

 private:
  Sequence timeUp();
  Sequence countUp(float from, std::int32_t to);
  Sequence silenceAfterLoss();
  Sequence crackSequence();
  void fire(const char* trigger);
  void showLoadingPanel();
  void destroyHero();
  void destroyMonster();
  void stopCountdown();
  void click();

  bool reviveFallenHero(GameObject& hero);
  void payWin(int levelNo);

  LevelEnding ending_ = LevelEnding::None;
  bool won_ = false;        // this load of the scene has paid its win
  bool lossShown_ = false;  // the level-failed screen is up
  bool videoPaid_ = false;  // the double-coins video has paid
};

}  // namespace cb
