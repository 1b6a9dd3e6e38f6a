#include "game/gameplay/game_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio/audio.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/advertising_service.h"
#include "engine/render/render_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/character/character_health.h"
#include "game/combat/health_controller.h"
#include "game/combat/kit_health.h"
#include "game/combat/combat_effects.h"
#include "game/combat/kill_everything.h"
#include "game/front_end/level_system.h"
#include "game/gameplay/game_timer.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/gameplay/special_attack_loading.h"
#include "game/saved_state/audio_switch.h"
#include "game/saved_state/constants.h"
#include "game/saved_state/game_data.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"
#include "game/saved_state/saturating_add.h"
#include "game/services/reward_note.h"
#include "game/services/services.h"
#include "game/scenes/scene_names.h"
#include "game/saved_state/game_state.h"

namespace cb {

Ref<GameSystem> GameSystem::Instance;

namespace {

void play(const Ref<AudioSource>& sound) {
  if (AudioSource* s = sound.get()) s->Play();
}

void stop(const Ref<AudioSource>& sound) {
  if (AudioSource* s = sound.get()) s->Stop();
}

void setText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.get()) t->setText(value);
}

// Whole amounts read without a fraction part ("1000", not "1000.0").
std::string amountText(float value) {
  if (std::floor(value) == value && std::fabs(value) < 2e9f) return std::to_string(static_cast<long long>(value));
  std::string s = std::to_string(value);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

void GameSystem::awake() {
  if (!prefs().hasKey(PrefKeys::Addlevel)) prefs().setInt(PrefKeys::Addlevel, 1);
}

void GameSystem::start() {
  time().setTimeScale(1.0);
  GameplayHandler* director = gameState(*this).gameplayHandler.get();
  if (!director) return;
  GameObject* hero = director->chosenHero();
  if (!hero) return;
  Player = hero->ref();
  anim = hero->getComponent<Animator>();
  const int levelNo = gameState(*this).Level_No;
  if (levelNo >= 1 && levelNo <= kLastLevel) {
    const std::size_t group = static_cast<std::size_t>((levelNo - 1) / 10);
    if (group < SkySeries.size()) RenderSettings::of(engine()).skybox = SkySeries[group];
  }
  isLevelEnd = false;
  if (!audioSwitchedOff(prefs())) Audio::of(engine()).setPaused(false);  // the sound switch counts too
  // The saved reward total from the first frame, not only after the first defeat.
  setText(rewardText, std::to_string(GameData::GetRewardCoin(prefs())));
}

void GameSystem::update() {
  setText(No_of_enemies,
          "Enemies: " + std::to_string(gameState(*this).constants.enemiesKilled) + "/" + std::to_string(gameState(*this).constants.totalEnemies));
  TotalCash_ = static_cast<float>(prefs().getInt(PrefKeys::TotalCash, 0));
  if (gameState(*this).isDouble) {
    CompleteCash_ = 2000.0f;
    gameState(*this).isDouble = false;
    // The doubled amount is what the player was paid, so the screen says so.
    setText(CompleteCash, amountText(CompleteCash_));
  }
}

bool GameSystem::decide(LevelEnding how) {
  if (how == LevelEnding::None) return false;
  if (ending_ != LevelEnding::None) {
    log().info(std::string("level already decided by ") + endingName(ending_) + "; " + endingName(how) +
              " changes nothing");
    return false;
  }
  ending_ = how;
  gameState(*this).constants.levelComplete = true;
  isLevelEnd = true;
  // The clock stops with a win, so time-up cannot start over the level-complete screen. A
  // loss leaves it running: a hero revived during his fall plays on against it.
  if (levelState() == LevelState::Won) stopCountdown();
  return true;
}

void GameSystem::LevelComplete() {
  if (levelState() == LevelState::Lost) {
    log().info(std::string("LevelComplete after the level was lost (") + endingName(ending_) + "): no win");
    return;
  }
  // A level pays its win once per load of the scene.
  if (won_) {
    log().info("LevelComplete again in the same level: nothing more to pay");
    return;
  }
  decide(LevelEnding::LevelComplete);  // unless one of the win's own paths decided it already
  won_ = true;
  // The level's own sounds end here; the win's jingle and the count of its coins are heard,
  // and the whole output is paused once they are over (countUp).
  stop(gameplaySound);
  stop(clockTickingSound);
  stop(heartBeatSound);
  play(completeSound);
  show(levelFailedScreen, false);
  show(LoadingPanel, false);
  show(levelCompleteScreen, true);
  // The hero may be gone already (the monster form took over, or a scene event removed it):
  // the win still saves its progress and pays.
  destroyHero();
  const int levelNo = gameState(*this).Level_No;
  payWin(levelNo);
  // First the balance before the win beside the amount won, then the balance counting up.
  setText(TotalCash, amountText(TotalCash_));
  setText(CompleteCash, amountText(CompleteCash_));
  startSequence(countUp(TotalCash_, prefs().getInt(PrefKeys::TotalCash, 0)));
  if (levelNo == 5 || levelNo == 10 || levelNo == 20) show(FeedbackPanel, true);
}

// The level-complete screen's balance counts from what it was to what the win made it, in
// real time so the screen's own pace does not depend on the game's clock.
Sequence GameSystem::countUp(float from, std::int32_t to) {
  co_await waitRealtime(kCountUpDelay);
  play(rewardSound);
  const double start = gameObject().world().time().unscaledTime();
  for (;;) {
    const double f = std::min((gameObject().world().time().unscaledTime() - start) / kCountUpSeconds, 1.0);
    const double shown = static_cast<double>(from) + (static_cast<double>(to) - static_cast<double>(from)) * f;
    setText(TotalCash, amountText(static_cast<float>(std::llround(shown))));
    if (f >= 1.0) break;
    co_await nextFrame();
  }
  setText(TotalCash, std::to_string(to));
  // Past the jingle too: a win leaves the output paused, as a loss does.
  co_await waitRealtime(kWinSoundsSeconds - kCountUpDelay - kCountUpSeconds);
  Audio::of(engine()).setPaused(true);
}

// Everything a win saves goes in one write, so a crash keeps all of it or none: never the
// next level opened without its coins, or the coins without the level.
void GameSystem::payWin(int levelNo) {
  PreferenceStore& store = prefs();
  std::vector<PrefEntry> changes;
  if (levelNo == store.getInt(PrefKeys::Addlevel, 0)) {
    changes.push_back({PrefKeys::level, saturatingAdd(levelNo, 1)});
    changes.push_back({PrefKeys::Addlevel, saturatingAdd(levelNo, 1)});
  }
  changes.push_back({PrefKeys::TotalCash, saturatingAdd(store.getInt(PrefKeys::TotalCash, 0), kWinCoins)});
  // The mission screens follow play: the level after a won one opens on the level index, and
  // the last level of a mission opens the next mission.
  const int nextLevel = saturatingAdd(levelNo, 1);
  if (levelNo >= 1 && nextLevel <= kLastLevel && nextLevel > GameData::GetCurrentLevel(prefs())) {
    changes.push_back({PrefKeys::currentLevel, nextLevel});
  }
  if (levelNo >= kLevelsPerMission && levelNo % kLevelsPerMission == 0) {
    const int nextMission = levelNo / kLevelsPerMission + 1;
    if (nextMission <= kMissions && nextMission > GameData::GetCurrentMission(prefs())) {
      changes.push_back({PrefKeys::currentMission, nextMission});
    }
  }
  if (!store.setMany(changes)) log().warning("the win's progress and coins may not outlive the app: " + store.savingProblem());
}

void GameSystem::stopCountdown() {
  GameplayHandler* director = gameState(*this).gameplayHandler.get();
  if (!director) return;
  if (GameTimer* clock = director->countdown()) {
    clock->setEnabled(false);
    clock->stopSequences();
  }
}

void GameSystem::Failed() {
  if (!decide(LevelEnding::TimeUp)) return;  // a won level has no time-up, a lost one no second
  startSequence(timeUp());
}

Sequence GameSystem::timeUp() {
  if (isFailed) co_return;
  isFailed = true;
  show(LevelFailText, true);
  co_await wait(3.0);
  show(LevelFailText, false);
  show(LoadingPanel, true);
  co_await wait(3.0);
  co_await wait(1.0);
  LevelFailed();
}

void GameSystem::LevelFailed() {
  if (levelState() == LevelState::Won) {
    log().info(std::string("LevelFailed after the level was won (") + endingName(ending_) + "): no loss");
    return;
  }
  if (lossShown_) return;
  decide(LevelEnding::LevelFailed);  // unless the hero's fall or time-up decided it already
  lossShown_ = true;
  show(LoadingPanel, false);
  if (GameplayHandler* director = gameState(*this).gameplayHandler.get()) {
    show(director->VUICanvas, false);
  } else {
    Audio::of(engine()).setPaused(true);
    return;
  }
  // The level's own sounds end; the loss's jingle is heard (it was never played: the output
  // was paused as the screen showed), then the output is paused.
  stop(gameplaySound);
  stop(clockTickingSound);
  stop(heartBeatSound);
  play(failedSound);
  startSequence(silenceAfterLoss());
  show(levelFailedScreen, true);
  destroyHero();
  isFailed = false;
}

Sequence GameSystem::silenceAfterLoss() {
  co_await waitRealtime(kLossSoundSeconds);
  Audio::of(engine()).setPaused(true);
}

void GameSystem::UpdateHealthBar(float currentHealth) {
  if (Image* bar = PlayerHealthBar.get()) {
    bar->setFill(totalHealth_player != 0.0f ? currentHealth / totalHealth_player : 0.0f);
  }
  play(hitSound);
  if (currentHealth > 0.0f && currentHealth < 30.0f) {
    play(heartBeatSound);
  } else {
    stop(heartBeatSound);
  }
}

void GameSystem::click() { play(buttonClickedSound); }

void GameSystem::Paused() {
  Audio::of(engine()).setPaused(true);
  show(pauseScreen, true);
  click();
  time().setTimeScale(0.001);
  isPaused = true;
}

void GameSystem::OnResumePressed() {
  click();
  time().setTimeScale(1.0);
  show(pauseScreen, false);
  if (!audioSwitchedOff(prefs())) Audio::of(engine()).setPaused(false);  // the sound switch counts too
  isPaused = false;
}

void GameSystem::showLoadingPanel() { show(LoadingPanel, true); }

void GameSystem::destroyHero() {
  GameplayHandler* director = gameState(*this).gameplayHandler.get();
  if (!director) return;
  world().destroy(director->chosenHeroRef());
}

void GameSystem::destroyMonster() {
  if (GameplayHandler* director = gameState(*this).gameplayHandler.get()) world().destroy(director->MonsterPlayer);
}

void GameSystem::OnRestart() {
  time().setTimeScale(1.0);
  showLoadingPanel();
  invoke("OnRestartPressed", 3.0);
  advertising().ShowFullScreenAd();
}

void GameSystem::OnRestartPressed() {
  destroyHero();
  destroyMonster();
  time().setTimeScale(1.0);
  showLoadingPanel();
  click();
  engine().scenes().load(SceneNames::Gameplay);
}

void GameSystem::GotoHome() {
  time().setTimeScale(1.0);
  showLoadingPanel();
  if (GameplayHandler* director = gameState(*this).gameplayHandler.get()) show(director->VUICanvas, false);
  destroyHero();
  destroyMonster();
  invoke("OnMenuPressed", 3.0);
  advertising().ShowFullScreenAd();
}

void GameSystem::OnMenuPressed() {
  advertising().ShowFullScreenAd();
  click();
  engine().scenes().load(SceneNames::MenuScene);
}

void GameSystem::OnNext() {
  showLoadingPanel();
  invoke("OnNextPressed", 3.0);
  advertising().ShowFullScreenAd();
}

void GameSystem::OnNextPressed() {
  advertising().ShowFullScreenAd();
  click();
  GameplayHandler* director = gameState(*this).gameplayHandler.get();
  if (!director) return;
  if (GameTimer* clock = director->countdown()) clock->setEnabled(true);
  show(director->Transform1, true);
  const int levelNo = gameState(*this).Level_No;
  if (levelNo == kLastLadderLevel) {
    prefs().setInt(PrefKeys::level, kLastLadderLevel);
    engine().scenes().load(SceneNames::MenuScene);
    return;
  }
  if (levelNo >= kLastLevel) {
    // There is no level after the last one: back to the menu rather than an empty level.
    engine().scenes().load(SceneNames::MenuScene);
    return;
  }
  gameState(*this).Level_No = saturatingAdd(levelNo, 1);
  destroyMonster();
  engine().scenes().load(SceneNames::Gameplay);
}

void GameSystem::Multiplay2() {
  Ref<GameSystem> self(this);
  advertising().ShowRewardedAd([self](bool completed, std::string network) {
    // The level may have been left while the video played.
    if (GameSystem* s = self.get()) s->CompleteMethod(completed, std::move(network));
  });
}

void GameSystem::CompleteMethod(bool completed, std::string advertiser) {
  log().info("rewarded video closed: network " + advertiser + ", completed " + (completed ? "true" : "false"));
  if (!completed || videoPaid_) return;
  videoPaid_ = true;
  prefs().setInt(PrefKeys::TotalCash, saturatingAdd(prefs().getInt(PrefKeys::TotalCash, 0), kVideoCoins));
  gameState(*this).isDouble = true;
  // The button says what it paid, then goes: the level pays its video once.
  notePaid(*this, "Multiplay2", kVideoCoins, true);
  if (GameObject* button = doubleCoinsButton.get(); button && !button->getComponent<RewardNote>()) {
    show(doubleCoinsButton, false);
  }
}

void GameSystem::OnFeedBackClick() { show(Thankspanel, true); }

void GameSystem::OnFeedBackClose() {
  show(FeedbackPanel, false);
  show(Thankspanel, false);
}

void GameSystem::OnRateUs() {
  openStorePage(engine());
  show(FeedbackPanel, false);
}

void GameSystem::BikeStunt() { openStorePage(engine()); }

void GameSystem::UpdateScore() {
  play(rewardSound);
  setText(rewardText, std::to_string(reward));
}

void GameSystem::PlayerAlive() {
  const bool fallen = ending_ == LevelEnding::HeroFell && !lossShown_;
  if (levelState() != LevelState::Playing && !fallen) {
    log().info(std::string("PlayerAlive: the level is over (") + endingName(ending_) + "); nobody to revive");
    return;
  }
  GameplayHandler* director = gameState(*this).gameplayHandler.get();
  if (!director) return;
  GameObject* hero = director->chosenHero();
  if (!hero) return;
  if (fallen) {
    if (!reviveFallenHero(*hero)) return;
  } else if (!KitHealth::revive(*hero, kRevivedHealth)) {
    log().warning("PlayerAlive: the hero carries no kit health component to revive");
    return;
  }
  director->Dead = false;
}

// Back from the hero's fall before the loss shows: he stands and fights on, and the level is
// being played again as if he had never fallen.
bool GameSystem::reviveFallenHero(GameObject& hero) {
  if (!hero.getComponent<CharacterHealth>()) {
    log().warning("PlayerAlive: the hero carries no kit health component to revive");
    return false;
  }
  if (HealthController* health = hero.getComponent<HealthController>()) {
    health->Revive(kRevivedHealth);
  } else {
    KitHealth::revive(hero, kRevivedHealth);
  }
  ending_ = LevelEnding::None;
  gameState(*this).constants.levelComplete = false;
  isLevelEnd = false;
  show(gameplayUI, true);
  show(touchControlsPanel, true);
  if (Image* bar = PlayerHealthBar.get()) bar->setFill(totalHealth_player != 0.0f ? kRevivedHealth / totalHealth_player : 0.0f);
  stop(heartBeatSound);
  // The clock may have run out while he lay there: its time-up comes now.
  GameplayHandler* director = gameState(*this).gameplayHandler.get();
  if (const GameTimer* clock = director ? director->countdown() : nullptr; clock && clock->timeIsUp()) Failed();
  return true;
}

void GameSystem::postScore(int score) {
  log().error("leaderboard working");
  reportLeaderboardScore(engine(), score);
}

void GameSystem::OnLeaderboardPressed() {
  play(buttonClickedSound);
  postScore(prefs().getInt(PrefKeys::level, 0));
}

void GameSystem::UpdateTimerBar(float time) {
  if (Image* bar = timeBar.get()) bar->setFill(totalTime != 0.0f ? time / totalTime : 0.0f);
}

void GameSystem::fire(const char* trigger) {
  if (Animator* a = anim.get()) a->SetTrigger(trigger);
}

void GameSystem::OnPunchPress() {
  log().info("punch pressed");
  fire(random().range(0, 2) == 0 ? "punchL" : "punchR");
}

void GameSystem::OnKickPressed() { fire(random().range(0, 2) == 0 ? "kickL" : "kickR"); }

void GameSystem::OnSpecialAttackPressed() {
  // Under its recharge cover the special is not ready: the press does nothing.
  if (!SpecialAttackLoading::specialReady(*this)) return;
  fire("SpecialAttack");
  specialAttackPressed = true;
  StartCarck();
}

void GameSystem::StartCarck() { startSequence(crackSequence()); }

Sequence GameSystem::crackSequence() {
  const GameObject* hero = Player.get();
  if (!hero) co_return;
  spawnEffect(Effect, hero->transform().position(), kIdentityRotation);
  co_await wait(kCrackDelay);
  hero = Player.get();
  if (!hero) co_return;
  KillEverything* blow = hero->getComponentInChildren<KillEverything>(true);
  if (!blow) co_return;
  blow->attack = true;
  GameObject* cracks = Cracks.get();
  if (!cracks) co_return;
  cracks->transform().setPosition(hero->transform().position());
  playEffect(Effect);
  cracks->setActive(true);
  Attack = true;
}

void GameSystem::describe(TypeBuilder<GameSystem>& t) {
  t.op("LevelComplete", &GameSystem::LevelComplete)
      .op("LevelFailed", &GameSystem::LevelFailed)
      .op("Failed", &GameSystem::Failed)
      .op("UpdateHealthBar", &GameSystem::UpdateHealthBar)
      .op("Paused", &GameSystem::Paused)
      .op("OnResumePressed", &GameSystem::OnResumePressed)
      .op("OnRestart", &GameSystem::OnRestart)
      .op("OnRestartPressed", &GameSystem::OnRestartPressed)
      .op("GotoHome", &GameSystem::GotoHome)
      .op("OnMenuPressed", &GameSystem::OnMenuPressed)
      .op("OnNext", &GameSystem::OnNext)
      .op("OnNextPressed", &GameSystem::OnNextPressed)
      .op("Multiplay2", &GameSystem::Multiplay2)
      .op("CompleteMethod", &GameSystem::CompleteMethod)
      .op("OnFeedBackClick", &GameSystem::OnFeedBackClick)
      .op("OnFeedBackClose", &GameSystem::OnFeedBackClose)
      .op("OnRateUs", &GameSystem::OnRateUs)
      .op("BikeStunt", &GameSystem::BikeStunt)
      .op("UpdateScore", &GameSystem::UpdateScore)
      .op("PlayerAlive", &GameSystem::PlayerAlive)
      .op("postScore", &GameSystem::postScore)
      .op("OnLeaderboardPressed", &GameSystem::OnLeaderboardPressed)
      .op("UpdateTimerBar", &GameSystem::UpdateTimerBar)
      .op("OnPunchPress", &GameSystem::OnPunchPress)
      .op("OnKickPressed", &GameSystem::OnKickPressed)
      .op("OnSpecialAttackPressed", &GameSystem::OnSpecialAttackPressed)
      .op("StartCarck", &GameSystem::StartCarck)
      .field("pauseScreen", &GameSystem::pauseScreen)
      .field("levelFailedScreen", &GameSystem::levelFailedScreen)
      .field("levelCompleteScreen", &GameSystem::levelCompleteScreen)
      .field("FeedbackPanel", &GameSystem::FeedbackPanel)
      .field("Thankspanel", &GameSystem::Thankspanel)
      .field("timesUpScreen", &GameSystem::timesUpScreen)
      .field("LoadingPanel", &GameSystem::LoadingPanel)
      .field("LevelCompText", &GameSystem::LevelCompText)
      .field("LevelFailText", &GameSystem::LevelFailText)
      .field("completeSound", &GameSystem::completeSound)
      .field("failedSound", &GameSystem::failedSound)
      .field("rewardSound", &GameSystem::rewardSound)
      .field("hitSound", &GameSystem::hitSound)
      .field("clockTickingSound", &GameSystem::clockTickingSound)
      .field("heartBeatSound", &GameSystem::heartBeatSound)
      .field("buttonClickedSound", &GameSystem::buttonClickedSound)
      .field("gameplaySound", &GameSystem::gameplaySound)
      .field("isFeedback", &GameSystem::isFeedback)
      .field("gameplayUI", &GameSystem::gameplayUI)
      .field("touchControlsPanel", &GameSystem::touchControlsPanel)
      .field("jump", &GameSystem::jump)
      .field("Check", &GameSystem::Check)
      .field("anim", &GameSystem::anim)
      .field("Player", &GameSystem::Player)
      .field("PlayerHealthBar", &GameSystem::PlayerHealthBar)
      .field("timeBar", &GameSystem::timeBar)
      .field("totalTime", &GameSystem::totalTime)
      .field("remTime", &GameSystem::remTime)
      .field("totalHealth_player", &GameSystem::totalHealth_player)
      .field("No_of_enemies", &GameSystem::No_of_enemies)
      .field("reward", &GameSystem::reward)
      .field("levelReward", &GameSystem::levelReward)
      .field("Cracks", &GameSystem::Cracks)
      .field("Attack", &GameSystem::Attack)
      .field("SkySeries", &GameSystem::SkySeries)
      .field("Effect", &GameSystem::Effect)
      .field("isFailed", &GameSystem::isFailed)
      .field("_TotalCash", &GameSystem::TotalCash_)
      .field("_CompleteCash", &GameSystem::CompleteCash_)
      .getter("isDouble", [](const Component& c) { return gameState(c).isDouble; })
      .field("TotalCash", &GameSystem::TotalCash)
      .field("CompleteCash", &GameSystem::CompleteCash)
      .field("specialAttackPressed", &GameSystem::specialAttackPressed)
      .field("isPaused", &GameSystem::isPaused)
      .field("isLevelEnd", &GameSystem::isLevelEnd)
      .field("rewardText", &GameSystem::rewardText)
      .field("doubleCoinsButton", &GameSystem::doubleCoinsButton);
}

}  // namespace cb
