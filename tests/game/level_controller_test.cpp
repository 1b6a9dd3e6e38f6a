/*
 * Plays levels through the real scene and checks what the player would see, hear and own after a
 * win, a loss, a pause, an advert, a running clock or a story. The base fixture looks objects up
 * by path or type, and the fixtures derived from it add set-up for adverts, the countdown and the
 * story box. Tests store preferences or set the level, load the scene, call the HUD as a button
 * would, then step time with frames() and seconds(). Timed steps are checked just before and just
 * after they are due, so a changed delay in the game shows up here.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/advertising_service.h"
#include "engine/platform/leaderboard.h"
#include "engine/platform/platform.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/game_timer.h"
#include "game/gameplay/gameplay_handler.h"
#include "game/gameplay/instructions.h"
#include "game/services/reward_note.h"
#include "tests/game/game_fixture.h"
#include "game/saved_state/game_state.h"

namespace cb::test {
namespace {

class LevelController : public GameTest {
 protected:
  // Looked up anew on each call, so it also works after a reload has replaced the scene. A level
  // must be loaded first.
  GameSystem& hud() { return *world().findComponent<GameSystem>(true); }
  // A missing object or one without a Text yields a marker string, so a failed comparison prints
  // the reason instead of crashing.
  std::string text(const char* path) {
    GameObject* o = find(path);
    if (!o) return "<missing " + std::string(path) + ">";
    auto* t = o->getComponent<Text>();
    return t ? t->text : "<no text>";
  }
  // An object under a hidden parent counts as hidden, and so does a path that finds nothing.
  bool shown(const char* path) {
    GameObject* o = find(path);
    return o && o->activeInHierarchy();
  }
  bool playing(const Ref<AudioSource>& s) { return s.get() && s->isPlaying(); }
  int cash() { return engine.prefs().getInt("TotalCash", 0); }
};

TEST_F(LevelController, FirstWinOnAFreshInstall) {
  engine.prefs().setInt("level", 1);  // the level-selection screen creates it
  playLevel(1);
  EXPECT_EQ(engine.prefs().getInt("Addlevel", 0), 1);  // created by the level controller
  frames(1);
  hud().LevelComplete();
  EXPECT_EQ(engine.prefs().getInt("level", 0), 2);
  EXPECT_EQ(engine.prefs().getInt("Addlevel", 0), 2);
  EXPECT_EQ(cash(), 1000);
  EXPECT_EQ(text("PanelsCanvas/LevelCompleteScreen/TotalCash"), "0");  // the balance before the payment
  EXPECT_EQ(text("PanelsCanvas/LevelCompleteScreen/CompleteCash"), "1000");
  EXPECT_TRUE(shown("PanelsCanvas/LevelCompleteScreen"));
  EXPECT_FALSE(shown("PanelsCanvas/FeedbackPanel"));
  EXPECT_TRUE(playing(hud().completeSound));
  EXPECT_FALSE(playing(hud().gameplaySound));
  // The hero's removal is checked one frame after the win, while the coins and panels above must
  // be right at once.
  frames(1);
  EXPECT_FALSE(gameState(engine).gameplayHandler->Player[0]);  // the hero is gone
}

// The first values stand for a beat, then the balance counts up to what the win made it,
// with a sound, and the output falls silent once the win's sounds are over.
TEST_F(LevelController, TheWinsBalanceCountsUpToTheNewBalance) {
  engine.prefs().setInt("TotalCash", 250);
  playLevel(2);
  frames(1);
  hud().LevelComplete();
  const char* balance = "PanelsCanvas/LevelCompleteScreen/TotalCash";
  // The checks fall at 0.4, 1.0, 1.6 and 2.1 s after the win: still the old 250, somewhere on the
  // way, the full 250 + 1000 = 1250, then silence.
  seconds(0.4);
  EXPECT_EQ(text(balance), "250");
  EXPECT_EQ(hud().rewardSound->playCount(), 0);
  seconds(0.6);
  EXPECT_EQ(hud().rewardSound->playCount(), 1);
  const int midway = std::stoi(text(balance));
  EXPECT_GT(midway, 250);
  EXPECT_LT(midway, 1250);
  EXPECT_FALSE(audio().paused());
  seconds(0.6);
  EXPECT_EQ(text(balance), "1250");
  seconds(0.5);
  EXPECT_TRUE(audio().paused());
  EXPECT_EQ(text("PanelsCanvas/LevelCompleteScreen/CompleteCash"), "1000");
}

// Each balance on the level's screens is one of the menu's two, and says which.
TEST_F(LevelController, TheCoinCounterShowsTheSavedRewardsFromTheFirstFrameAndEveryBalanceItsName) {
  // Stored before the level loads, because the counter must be right without any further frames()
  // call.
  engine.prefs().setInt("TotalReward", 350);
  playLevel(2);
  EXPECT_EQ(text("VUICanvas/GameScreen/RewardText"), "350");
  EXPECT_EQ(text("VUICanvas/GameScreen/RewardLabel"), "REWARDS");
  EXPECT_EQ(text("PanelsCanvas/LevelCompleteScreen/TotalCashLabel"), "COINS");
  EXPECT_EQ(text("PanelsCanvas/LevelCompleteScreen/CompleteCashLabel"), "COINS WON");
}

TEST_F(LevelController, RateUsShowsOnlyAfterLevels5_10_20) {
  // 11 and 30 rule out "every level from 10 on" and "every tenth level"; each case plays a newly
  // loaded level.
  const std::pair<int, bool> cases[] = {{5, true}, {10, true}, {20, true}, {11, false}, {30, false}, {1, false}};
  for (auto [level, rateUs] : cases) {
    SCOPED_TRACE("level " + std::to_string(level));
    playLevel(level);
    hud().LevelComplete();
    EXPECT_EQ(shown("PanelsCanvas/FeedbackPanel"), rateUs);
  }
}

TEST_F(LevelController, ReplayBelowTheFrontierPaysButUnlocksNothing) {
  // Level 3 lies below the stored 7, so both progress keys must stay as they are while the usual
  // 1000 is still added to 250.
  engine.prefs().setInt("Addlevel", 7);
  engine.prefs().setInt("level", 7);
  engine.prefs().setInt("TotalCash", 250);
  playLevel(3);
  hud().LevelComplete();
  EXPECT_EQ(engine.prefs().getInt("level", 0), 7);
  EXPECT_EQ(engine.prefs().getInt("Addlevel", 0), 7);
  EXPECT_EQ(cash(), 1250);
}

TEST_F(LevelController, ASecondWinInTheSameLevelPaysNothing) {
  playLevel(1);
  hud().LevelComplete();
  hud().LevelComplete();
  // A second payment would make this 2000.
  EXPECT_EQ(cash(), 1000);
  EXPECT_EQ(engine.prefs().getInt("Addlevel", 0), 2);
}

TEST_F(LevelController, AWinOpensTheNextLevelAndAfterAMissionsLastTheNextMission) {
  struct Case {
    int won;
    int levelBefore, missionBefore;  // "currentLevel", "currentMission"; 0: never stored
    int levelAfter, missionAfter;
  };
  // All rows share one preference store and run in order. The fresh install must come first, since
  // a 0 only skips the storing and wouldn't remove what an earlier row left behind. In the row for
  // level 20 the mission goes from 1 straight to 3: the result follows from the level won, not
  // from the stored mission plus one.
  const Case cases[] = {
      {1, 0, 0, 2, 1},      // fresh install
      {9, 9, 1, 10, 1},
      {10, 10, 1, 11, 2},   // the last of mission 1 opens mission 2
      {20, 5, 1, 21, 3},
      {30, 30, 3, 31, 4},
      {5, 20, 2, 20, 2},    // a replay lowers nothing
      {40, 40, 4, 40, 4},   // nothing lies beyond the last level and mission
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.won));
    for (const auto& [key, value] : {std::pair{"currentLevel", c.levelBefore}, {"currentMission", c.missionBefore}}) {
      if (value) engine.prefs().setInt(key, value);
    }
    playLevel(c.won);
    hud().LevelComplete();
    // The default of 1 stands in for a key that was never stored, as a fresh install has neither.
    EXPECT_EQ(engine.prefs().getInt("currentLevel", 1), c.levelAfter);
    EXPECT_EQ(engine.prefs().getInt("currentMission", 1), c.missionAfter);
  }
}

TEST_F(LevelController, NextAfterLevel30GoesToTheMenuAndAfter12LoadsLevel13) {
  engine.prefs().setInt("Addlevel", 30);
  playLevel(30);
  hud().LevelComplete();
  EXPECT_EQ(engine.prefs().getInt("level", 0), 31);
  hud().OnNext();
  EXPECT_TRUE(shown("PanelsCanvas/LoadingPanel"));
  // The change of scene is due 3 s after Next, so it is checked at 2.9 s and again at 3.1 s.
  seconds(2.9);
  EXPECT_EQ(engine.scenes().activeScene(), "Gameplay");
  seconds(0.2);
  EXPECT_EQ(engine.scenes().activeScene(), "MenuScene");
  // The win had raised this to 31; leaving for the menu puts it back to 30, while Addlevel keeps
  // the 31.
  EXPECT_EQ(engine.prefs().getInt("level", 0), 30);
  EXPECT_EQ(engine.prefs().getInt("Addlevel", 0), 31);

  // Addlevel is 31 by now, so this is a replay, and Next must still lead to 13, the level after
  // the one played.
  playLevel(12);
  hud().LevelComplete();
  hud().OnNext();
  seconds(3.1);
  EXPECT_EQ(gameState(engine).Level_No, 13);
  EXPECT_EQ(engine.scenes().activeScene(), "Gameplay");
  frames(1);
  // The total is compared with the enemies really present in the new scene, so a count left over
  // from level 12 would show.
  EXPECT_EQ(gameState(engine).constants.totalEnemies, static_cast<int>(world().findAllWithTag("Enemy").size()));
}

TEST_F(LevelController, NextAfterTheLastLevelGoesToTheMenu) {
  playLevel(40);
  hud().LevelComplete();
  hud().OnNext();
  seconds(3.1);
  EXPECT_EQ(engine.scenes().activeScene(), "MenuScene");
  // There is no level 41 to move on to, so the number must not be raised.
  EXPECT_EQ(gameState(engine).Level_No, 40);
}

TEST_F(LevelController, TimeUpTimeline) {
  playLevel(2);
  GameSystem& h = hud();
  ASSERT_TRUE(playing(h.gameplaySound));
  // Started by hand so that the loss has something to silence; both are checked again at the end.
  h.clockTickingSound->Play();
  h.heartBeatSound->Play();
  h.Failed();
  h.Failed();  // ignored while the sequence runs
  EXPECT_TRUE(shown("PanelsCanvas/LevelFailText"));
  // The text stands for 3 s and the loading panel for 4 s more, so the failed screen is due at 7
  // s. The checks come at 2.9, 3.1, 6.9 and 7.1 s.
  seconds(2.9);
  EXPECT_TRUE(shown("PanelsCanvas/LevelFailText"));
  EXPECT_FALSE(shown("PanelsCanvas/LoadingPanel"));
  seconds(0.2);
  EXPECT_FALSE(shown("PanelsCanvas/LevelFailText"));
  EXPECT_TRUE(shown("PanelsCanvas/LoadingPanel"));
  seconds(3.8);
  EXPECT_FALSE(shown("PanelsCanvas/LevelFailedScreen"));
  seconds(0.2);
  EXPECT_TRUE(shown("PanelsCanvas/LevelFailedScreen"));
  EXPECT_FALSE(shown("PanelsCanvas/LoadingPanel"));
  EXPECT_FALSE(shown("VUICanvas"));
  EXPECT_TRUE(playing(h.failedSound)) << "the loss is heard";
  EXPECT_FALSE(audio().paused());
  seconds(GameSystem::kLossSoundSeconds);
  EXPECT_TRUE(audio().paused()) << "then all is quiet";
  EXPECT_FALSE(playing(h.gameplaySound));
  EXPECT_FALSE(playing(h.clockTickingSound));
  EXPECT_FALSE(playing(h.heartBeatSound));
  // The flag is up only while the sequence runs, which is also when a second Failed() is ignored.
  EXPECT_FALSE(h.isFailed);
  EXPECT_EQ(engine.prefs().getInt("level", 0), 0);  // a loss stores nothing
}

TEST_F(LevelController, HealthBarAndHeartbeat) {
  playLevel(1);
  GameSystem& h = hud();
  // The heart beats below 30 but not at 30 itself, and not at 0, where the hero is dead. The order
  // makes the sound start and stop twice.
  const std::pair<float, bool> beats[] = {{29.9f, true}, {30.0f, false}, {10.0f, true}, {0.0f, false}};
  for (auto [health, beating] : beats) {
    SCOPED_TRACE(health);
    h.UpdateHealthBar(health);
    EXPECT_EQ(playing(h.heartBeatSound), beating);
    EXPECT_TRUE(playing(h.hitSound));
  }
  h.UpdateHealthBar(85.0f);
  // A bar half full at 85 puts the full one at 170.
  EXPECT_FLOAT_EQ(h.PlayerHealthBar->fillAmount, 0.5f);
}

TEST_F(LevelController, PauseThenResumeWithMusicOffKeepsTheAudioPaused) {
  // A stored 1 means the music is off and 0 means it is on, so resuming may lift the audio pause
  // only in the second half of the test.
  engine.prefs().setInt("music", 1);
  playLevel(1);
  hud().Paused();
  // Game time is slowed to a thousandth, not stopped, so code that waits on it still creeps
  // forward.
  EXPECT_DOUBLE_EQ(engine.time().timeScale(), 0.001);
  EXPECT_TRUE(shown("PanelsCanvas/PauseScreen"));
  hud().OnResumePressed();
  EXPECT_DOUBLE_EQ(engine.time().timeScale(), 1.0);
  EXPECT_FALSE(shown("PanelsCanvas/PauseScreen"));
  EXPECT_TRUE(audio().paused());
  engine.prefs().setInt("music", 0);
  hud().Paused();
  hud().OnResumePressed();
  EXPECT_FALSE(audio().paused());
}

TEST_F(LevelController, EnemyCounterAndSkyFollowTheLevel) {
  playLevel(14);
  // Set by hand after loading, so the text must come from these numbers and not from the enemies
  // in the scene.
  gameState(engine).constants.enemiesKilled = 3;
  gameState(engine).constants.totalEnemies = 7;
  frames(1);
  EXPECT_EQ(text("VUICanvas/GameScreen/EnemyCounter"), "Enemies: 3/7");
  EXPECT_EQ(RenderSettings::of(engine).skybox, hud().SkySeries[1]);
}

TEST_F(LevelController, AWinStopsTheCountdown) {
  // Loaded by hand because the Timer must change between the load and the first frame. Level 1 has
  // record 0.
  gameState(engine).Level_No = 1;
  engine.scenes().loadNow("Gameplay");
  gameState(engine).gameplayHandler->GameLevel[0].Timer = 3;
  engine.frame(kFrame);
  seconds(1.5);
  hud().LevelComplete();
  // With 1.5 s gone before the win, a clock that still ran would reach its 3 s and finish the
  // whole 7 s loss sequence in this time.
  seconds(10.0);
  EXPECT_FALSE(shown("PanelsCanvas/LevelFailText"));
  EXPECT_FALSE(shown("PanelsCanvas/LevelFailedScreen"));
  // The log shows that the failure never even began, which the hidden panels alone wouldn't prove.
  EXPECT_EQ(engine.log().countContaining("Level Failed///////////////"), 0u);
}

class Adverts : public LevelController {
 protected:
  // Mode and consent are set before the service starts. Call this before playing the level.
  void startAds(AdMode mode) {
    advertising().setMode(mode);
    advertising().SetConsent(true);
    advertising().StartService();
  }
  int shownInterstitials() {
    int n = 0;
    // Records include requests that were never shown, so both the kind and the shown flag are
    // needed; each match adds 1.
    for (const auto& r : advertising().records()) n += r.kind == AdKind::Interstitial && r.shown;
    return n;
  }
};

TEST_F(Adverts, WatchedVideoPaysOnceShowsTheDoubleAndHidesTheButton) {
  startAds(AdMode::Complete);
  playLevel(2);
  frames(1);
  hud().LevelComplete();
  ASSERT_EQ(cash(), 1000);
  hud().Multiplay2();
  // Long enough for the video and for the note on the button that follows it, after which the
  // button must be gone.
  seconds(10.0);
  EXPECT_EQ(cash(), 2000);
  EXPECT_EQ(text("PanelsCanvas/LevelCompleteScreen/CompleteCash"), "2000");
  EXPECT_FALSE(shown("PanelsCanvas/LevelCompleteScreen/DoubleCoinsButton"));
  hud().CompleteMethod(true, "house");  // a stray second answer pays nothing more
  EXPECT_EQ(cash(), 2000);
}

TEST_F(Adverts, VideoClosedEarlyPaysNothingAndLeavesTheButton) {
  startAds(AdMode::Skip);
  playLevel(2);
  hud().LevelComplete();
  hud().Multiplay2();
  seconds(10.0);
  EXPECT_EQ(cash(), 1000);
  EXPECT_EQ(text("PanelsCanvas/LevelCompleteScreen/CompleteCash"), "1000");
  // The button stays so that the player can try again for the double.
  EXPECT_TRUE(shown("PanelsCanvas/LevelCompleteScreen/DoubleCoinsButton"));
}

TEST_F(Adverts, HomePathAsksTwiceAndTheCapShowsOne) {
  engine.prefs().setInt("levelPlayedThrough", 1);  // a player who has finished a level before
  startAds(AdMode::Complete);
  playLevel(2);
  seconds(61.0);  // past the quiet start of the run
  hud().GotoHome();
  EXPECT_DOUBLE_EQ(engine.time().timeScale(), 1.0);
  EXPECT_FALSE(shown("VUICanvas"));
  // The interstitial holds play for its 2 s; the 3 s to the menu count play time after it.
  seconds(3.1);
  EXPECT_EQ(engine.scenes().activeScene(), "Gameplay");
  // Now 5.1 s in: 2 s held by the interstitial and 3.1 s of play, just past the 3 s wait.
  seconds(2.0);
  EXPECT_EQ(engine.scenes().activeScene(), "MenuScene");
  int asked = 0;  // the menu also asks for its banner
  // Counts every interstitial asked for, shown or not, and leaves the banner out.
  for (const auto& r : advertising().records()) asked += r.kind == AdKind::Interstitial;
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(shownInterstitials(), 1);
}

TEST_F(Adverts, RestartReloadsTheSameLevelAfterThreeSeconds) {
  playLevel(4);
  // Paused first, so that the restart has a slowed clock to set right.
  hud().Paused();
  hud().OnRestart();
  EXPECT_DOUBLE_EQ(engine.time().timeScale(), 1.0);  // or the 3 s would take an hour
  seconds(2.9);
  // Taken just before the reload is due, so exactly one load must fall within the next 0.2 s.
  const int loads = engine.scenes().loadsCompleted();
  seconds(0.2);
  EXPECT_EQ(engine.scenes().loadsCompleted(), loads + 1);
  EXPECT_EQ(engine.scenes().activeScene(), "Gameplay");
  EXPECT_EQ(gameState(engine).Level_No, 4);
}

TEST_F(Adverts, RateUsOpensTheStorePageAndLeaderboardNeedsASignedInPlayer) {
  engine.prefs().setInt(PrefKeys::Addlevel, 10);  // level 10 is the frontier: its win opens 11
  playLevel(10);
  hud().LevelComplete();
  hud().OnRateUs();
  ASSERT_EQ(platform().openedUrls().size(), 1u);
  EXPECT_EQ(platform().openedUrls()[0], "https://play.google.com/store/apps/details?id=com.citybrawl.game");
  EXPECT_FALSE(shown("PanelsCanvas/FeedbackPanel"));
  hud().BikeStunt();
  EXPECT_EQ(platform().openedUrls().size(), 2u);

  hud().postScore(500);
  frames(2);
  EXPECT_EQ(engine.log().countContaining("leaderboard working"), 1u);
  // Signed out, the post is logged but nothing reaches the leaderboard.
  EXPECT_TRUE(leaderboard().reports().empty());
  leaderboard().setSignedIn(true);
  hud().postScore(700);
  frames(2);
  ASSERT_EQ(leaderboard().reports().size(), 1u);
  EXPECT_EQ(engine.log().countContaining("Score post Success"), 1u);

  // The level-complete screen's leaderboard button posts the progress the win just made.
  std::string error;
  ASSERT_TRUE(find("PanelsCanvas/LevelCompleteScreen/LeaderboardButton")->getComponent<Button>()->press(error)) << error;
  frames(2);
  ASSERT_EQ(leaderboard().reports().size(), 2u);
  // The score is the level the win opened: 10 was the frontier, so 11.
  EXPECT_EQ(leaderboard().reports()[1].score, 11);
  // Three posts in all, counting the one made while signed out.
  EXPECT_EQ(engine.log().countContaining("leaderboard working"), 3u);
}

TEST_F(Adverts, RewardedCardCountsDownAndItsCloseButtonEndsItEarly) {
  startAds(AdMode::Interactive);
  playLevel(2);
  hud().LevelComplete();
  hud().Multiplay2();
  frames(1);
  ASSERT_TRUE(shown("AdCanvas/Card"));
  EXPECT_EQ(text("AdCanvas/Card/Countdown"), "Reward in 5 s");
  seconds(2.0);
  EXPECT_EQ(text("AdCanvas/Card/Countdown"), "Reward in 3 s");
  std::string error;
  ASSERT_TRUE(find("AdCanvas/Card/CloseButton")->getComponent<Button>()->press(error)) << error;
  frames(2);
  EXPECT_FALSE(shown("AdCanvas/Card"));
  EXPECT_EQ(cash(), 1000);  // closed early: no extra coins
}

TEST_F(Adverts, RewardedCardWatchedToTheEndPaysWhenClosed) {
  startAds(AdMode::Interactive);
  playLevel(2);
  hud().LevelComplete();
  hud().Multiplay2();
  // The card counts 5 s, so at 6 s the reward is earned while the card still waits to be closed.
  seconds(6.0);
  EXPECT_EQ(text("AdCanvas/Card/Countdown"), "Reward earned!");
  EXPECT_EQ(cash(), 1000);  // paid when the video closes
  std::string error;
  ASSERT_TRUE(find("AdCanvas/Card/CloseButton")->getComponent<Button>()->press(error)) << error;
  frames(2);
  EXPECT_EQ(cash(), 2000);
  EXPECT_EQ(text("PanelsCanvas/LevelCompleteScreen/DoubleCoinsButton/Label"), "+1000 coins");
  // The button first shows what was paid for this long and hides only then.
  seconds(RewardNote::kSeconds);
  EXPECT_FALSE(shown("PanelsCanvas/LevelCompleteScreen/DoubleCoinsButton"));
}

// The countdown, with the level record's Timer set per case.
class Countdown : public LevelController {
 protected:
  // The Timer goes in after the load, which creates the record, and before the first frame, which
  // starts the clock. Level 2 has record 1.
  void start(int timer) {
    gameState(engine).Level_No = 2;
    engine.scenes().loadNow("Gameplay");
    gameState(engine).gameplayHandler->GameLevel[1].Timer = timer;
    engine.frame(kFrame);
  }
  GameTimer& clock() { return *world().findComponent<GameTimer>(true); }
  std::string shownTime() { return text("VUICanvas/Timer"); }
};

TEST_F(Countdown, ShowsMinutesAndSecondsFallingEverySecond) {
  start(125);
  // 125 s are 2 min 5 s, and the first frame already shows one second less.
  EXPECT_EQ(shownTime(), "02:04");
  seconds(1.0);
  frames(1);  // the second is due within this frame
  EXPECT_EQ(shownTime(), "02:03");
  EXPECT_EQ(GameTimer::format(600.0f), "10:00");
  EXPECT_EQ(GameTimer::format(5.0f), "00:05");
}

TEST_F(Countdown, TwelveSecondsTickElevenTimesAndFailOnce) {
  start(12);
  auto& tick = hud().clockTickingSound;
  seconds(1.05);
  // The second that shows 11 ends without a tick; ticking starts with the one that shows 10.
  EXPECT_EQ(tick->playCount(), 0);
  seconds(10.5);  // 11.55 s: the ends of the seconds showing 10 down to 1
  EXPECT_EQ(tick->playCount(), 10);
  EXPECT_EQ(engine.log().countContaining("Level Failed///////////////"), 0u);
  seconds(1.0);
  // The eleventh tick comes as the second showing 0 ends, together with the failure at 12 s.
  EXPECT_EQ(tick->playCount(), 11);
  EXPECT_EQ(engine.log().countContaining("Level Failed///////////////"), 1u);
  EXPECT_TRUE(hud().isFailed);
  // Long enough for the whole loss sequence, in which the clock must neither tick nor fail again.
  seconds(20.0);
  EXPECT_EQ(tick->playCount(), 11);
  EXPECT_EQ(engine.log().countContaining("Level Failed///////////////"), 1u);
  EXPECT_TRUE(shown("PanelsCanvas/LevelFailedScreen"));
}

TEST_F(Countdown, AThreeMinuteLevelRunsOutAtThreeMinutesOfGameTime) {
  start(180);
  const double started = engine.time().time();
  seconds(179.0);
  frames(1);
  // The display is already at zero here, but the level isn't lost until this last second has been
  // played.
  EXPECT_EQ(shownTime(), "00:00");
  while (engine.log().countContaining("Level Failed///////////////") == 0 && engine.time().time() < started + 200.0) frames(1);
  // The loop looks once per frame, so the time may be off by one frame; the 1e-6 allows for
  // rounding in the summed frame times.
  EXPECT_NEAR(engine.time().time() - started, 180.0, kFrame + 1e-6);
  EXPECT_TRUE(hud().isFailed);
}

// A Timer of 0 means a level without a clock, not one that is lost at once.
TEST_F(Countdown, ZeroNeverRunsAndNeverFails) {
  start(0);
  const std::string before = shownTime();
  seconds(5.0);
  EXPECT_EQ(shownTime(), before);
  EXPECT_FALSE(hud().isFailed);
  EXPECT_FLOAT_EQ(clock().finalcountdown, 0.0f);
}

TEST_F(Countdown, PauseHoldsTheClock) {
  start(40);
  seconds(10.0);
  const std::string before = shownTime();
  hud().Paused();
  // At a time scale of 0.001 these ten seconds are a hundredth of a second of game time, too
  // little to move the display.
  seconds(10.0);
  EXPECT_EQ(shownTime(), before);
  hud().OnResumePressed();
  seconds(1.0);
  EXPECT_NE(shownTime(), before);
}

// The story box, with lines of the test's own.
class Story : public LevelController {
 protected:
  // The lines are replaced between the load and the first frame, so the typing starts on texts of
  // known length.
  void start(int level) {
    gameState(engine).Level_No = level;
    engine.scenes().loadNow("Gameplay");
    world().findComponent<instructions>(true)->mainString = {"One.", "Two lines later.", "Three."};
    engine.frame(kFrame);
  }
  std::string typed() { return text("StoryCanvas/Story/StoryBox/Text"); }
  bool boxShown() { return shown("StoryCanvas/Story/StoryBox"); }
};

TEST_F(Story, FirstLevelsOfTheFirstThreeModesTypeTheirLines) {
  // The box opens on a 0.5 s wait and each line has 9 s, so lines start at 0.5, 9.5 and 18.5 s and
  // the box closes at 27.5 s.
  for (int level : {1, 11, 21}) {
    SCOPED_TRACE("level " + std::to_string(level));
    start(level);
    seconds(0.5);
    EXPECT_TRUE(boxShown());
    seconds(0.3);
    EXPECT_EQ(typed(), "One.");
    seconds(9.0);  // 9.8 s: second line, typed since 9.5 s
    EXPECT_EQ(typed().substr(0, 3), "Two");
    // Only 0.3 s into the line it must be partly typed, which shows that the letters come one
    // after another.
    EXPECT_LT(typed().size(), std::string("Two lines later.").size());
    seconds(9.0);  // 18.8 s
    EXPECT_EQ(typed().substr(0, 3), "Thr");
    EXPECT_TRUE(shown("StoryCanvas/Story/StoryBox/BG"));
    seconds(8.6);  // 27.4 s
    EXPECT_TRUE(boxShown());
    seconds(0.2);  // 27.6 s
    EXPECT_FALSE(boxShown());
    EXPECT_FALSE(shown("StoryCanvas/Story/StoryBox/BG"));  // goes with the box
    EXPECT_TRUE(shown("VUICanvas/GameScreen"));
  }
}

TEST_F(Story, OtherLevelsHideTheBoxAfterHalfASecond) {
  // Level 31 also follows a multiple of ten, yet it has no story.
  for (int level : {2, 31}) {
    SCOPED_TRACE("level " + std::to_string(level));
    start(level);
    seconds(0.45);
    EXPECT_TRUE(boxShown());
    seconds(0.1);
    EXPECT_FALSE(boxShown());
    EXPECT_EQ(typed(), "");
  }
  EXPECT_TRUE(instructions::isStoryLevel(21));
  EXPECT_FALSE(instructions::isStoryLevel(22));
  // A negative number is no story level, even though 11 is one.
  EXPECT_FALSE(instructions::isStoryLevel(-11));
}

}  // namespace
}  // namespace cb::test
