/*
 * Builds the level's interface and wires it up: three canvases, one above the other, and the
 * level's sounds. The HUD canvas lies lowest at order 0, the story box above it at 5 and the
 * panels on top at 10. References to the parts go into the GameSystem, the GameTimer and the story
 * component, and buttons call the GameSystem back by operation name. Nearly all of it starts
 * inactive, so showing a part means switching on the object and the parents above it. The HUD must
 * be built before the story, which is handed the HUD's game screen.
 */
#include "game/scenes/gameplay_hud.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/gameplay/game_system.h"
#include "game/gameplay/game_timer.h"
#include "game/gameplay/instructions.h"
#include "game/services/first_level_gate.h"
#include "game/presentation/mini_map_view.h"
#include "game/presentation/screen_fade.h"
#include "game/scenes/button_icons.h"
#include "game/scenes/gameplay_controls.h"
#include "game/services/banner_clearance.h"

namespace cb {
namespace {

// The palette of the level screens.
const Vec4 kShade{0.02f, 0.03f, 0.06f, 0.78f};
// The fourth number is opacity: at 0.96 this all but hides what lies behind it, while kShade at
// 0.78 only darkens it.
const Vec4 kPanel{0.10f, 0.12f, 0.20f, 0.96f};
// Green marks the button that carries on: Resume, Next, Retry and Love it.
const Vec4 kGo{0.18f, 0.62f, 0.30f, 1.0f};
const Vec4 kWarn{0.85f, 0.32f, 0.20f, 1.0f};
const Vec4 kNeutral{0.28f, 0.34f, 0.50f, 1.0f};
const Vec4 kGold{0.96f, 0.76f, 0.20f, 1.0f};
const Vec4 kHealth{0.86f, 0.16f, 0.18f, 1.0f};
const Vec4 kClock{0.25f, 0.70f, 0.95f, 1.0f};

// Fills its parent and starts switched off. The children are added afterwards, while it is
// inactive, so a caller never has to hide them one by one.
GameObject& hiddenPanel(GameObject& parent, const char* name, Vec4 color) {
  GameObject& p = UiBuilder::panel(parent, name, Placement::stretch(), color);
  p.setActive(false);
  return p;
}

// The position is measured from the parent's centre to suit the pop-up panels. The operation is
// looked up by its text, so renaming one in GameSystem means changing the string here too; the
// compiler will not point it out.
Button& actionButton(GameObject& parent, GameSystem& hud, const char* name, const char* label, const char* op,
                     Vec2 position, Vec4 color, float width = 300.0f) {
  Button& b = UiBuilder::button(parent, name, label, Placement::at({0.5f, 0.5f}, position, {width, 84}), color);
  b.bind(hud.object(), GameSystem::kTypeName, op);
  return b;
}

// Each sound gets an object of its own under the parent, and the caller keeps only a reference to
// its source. With the defaults it plays once, and only when something asks for it.
Ref<AudioSource> sound(World& world, GameObject& parent, const char* name, const char* clip, bool loop = false,
                       bool playOnAwake = false) {
  GameObject& o = world.createObject(name, parent.ref());
  auto& s = o.addComponent<AudioSource>();
  s.clip = clip;
  s.loop = loop;
  s.playOnAwake = playOnAwake;
  return &s;
}

// The HUD lays out in a frame of at least 1280 by 720 units sideways and 720 by 1280 upright:
// the hero's bars and the clock top left, pause, counters and the map top right, and the
// bottom corners left to the stick and the attack buttons. While the advert banner shows, that
// frame fits under it.
GameObject& gameplayCanvas(World& world, const char* name, int order) {
  // All three canvases come through here, so the HUD, the story and the panels share one frame and
  // make room for the banner in the same way.
  GameObject& canvas = UiBuilder::canvas(world, name, order);
  auto* layout = canvas.getComponent<Canvas>();
  layout->fitInside = true;
  layout->portraitResolution = {720.0f, 1280.0f};
  canvas.addComponent<BannerClearance>();
  return canvas;
}

// A box across the parent's width, `margin` in from each side, centred at `y` from the middle.
Placement across(float y, float height, float margin) {
  // The anchors sit on both side edges, so the width in size is added to the parent's: a margin of
  // 20 gives -40, and a parent 720 wide leaves a box of 680.
  Placement p;
  p.anchorMin = {0.0f, 0.5f};
  p.anchorMax = {1.0f, 0.5f};
  p.position = {0.0f, y};
  p.size = {-2.0f * margin, height};
  return p;
}

void buildHudCanvas(World& world, GameSystem& hud, GameTimer& countdown, GameplayHud& out) {
  GameObject& canvas = gameplayCanvas(world, "VUICanvas", 0);
  canvas.setActive(false);  // the set-up shows it with the hero
  out.canvas = &canvas;

  // Two switches guard this group: it is seen only when both the canvas and the group itself are
  // active.
  GameObject& screen = UiBuilder::group(canvas, "GameScreen", Placement::stretch());
  screen.setActive(false);  // the story shows it when it is over
  out.gameScreen = &screen;

  // Top left: the hero's health and the time left, each with its name beside it.
  const Vec2 topLeft{0, 1};
  UiBuilder::text(screen, "HealthLabel", "HP", Placement::at(topLeft, {HudLayout::kMargin, -HudLayout::kMargin}, {60, 30}),
                  26, TextAlign::Left);
  // The back and the bar share one placement, so they cover each other exactly. The back is made
  // first to lie underneath, and only the bar is handed to the controller. It ends at 84 + 260 =
  // 344, which on a frame 720 wide stays clear of the enemy counter, whose box starts at 720 - 20
  // - 300 = 400.
  const Placement healthBar = Placement::at(topLeft, {HudLayout::kBarLeft, -HudLayout::kMargin}, {HudLayout::kBarWidth, 30});
  UiBuilder::fillImage(screen, "HealthBarBack", healthBar, kShade);
  Image& health = UiBuilder::fillImage(screen, "HealthBar", healthBar, kHealth);
  hud.PlayerHealthBar = &health;
  UiBuilder::text(screen, "TimeLabel", "TIME", Placement::at(topLeft, {HudLayout::kMargin, -60}, {60, 20}), 17,
                  TextAlign::Left);
  const Placement timePlace = Placement::at(topLeft, {HudLayout::kBarLeft, -62}, {HudLayout::kBarWidth, 16});
  UiBuilder::fillImage(screen, "TimeBarBack", timePlace, kShade);
  hud.timeBar = &UiBuilder::fillImage(screen, "TimeBar", timePlace, kClock);

  // Top right: pause in the corner, the counters under it, the map under them.
  const Vec2 topRight{1, 1};
  // Down from the top edge, pause takes 20 to 96, the enemy counter 108 to 148 and the rewards 150
  // to 184, and the map starts at 196. Making one of them taller means moving those below it, and
  // kMapTop with them.
  Button& pause = UiBuilder::button(screen, "PauseButton", "",
                                    Placement::at(topRight, {-HudLayout::kMargin, -HudLayout::kMargin}, {76, 76}), kNeutral);
  iconAboveLabel(pause.gameObject(), "pause");
  pause.bind(hud.object(), GameSystem::kTypeName, "Paused");
  hud.No_of_enemies = &UiBuilder::text(screen, "EnemyCounter", "Enemies: 0/0",
                                       Placement::at(topRight, {-HudLayout::kMargin, -108}, {300, 40}), 30, TextAlign::Right);
  // The label's right edge is 150 in from the side; the number beside it takes 20 to 140, which
  // leaves a gap of 10.
  Text& coins = UiBuilder::text(screen, "RewardLabel", "REWARDS", Placement::at(topRight, {-150, -150}, {130, 34}), 26,
                                TextAlign::Right);
  coins.color = kGold;
  hud.rewardText = &UiBuilder::text(screen, "RewardText", "0",
                                    Placement::at(topRight, {-HudLayout::kMargin, -150}, {120, 34}), 28, TextAlign::Right);
  buildMiniMapWidget(screen, Placement::at(topRight, {-HudLayout::kMargin, -HudLayout::kMapTop},
                                           {HudLayout::kMapSize, HudLayout::kMapSize}));

  // The controls' layers; the stick and the attack buttons fill the bottom corners.
  GameObject& controls = UiBuilder::group(screen, "GameplayUI", Placement::stretch());
  // This group gets no children here; the stick and the attack buttons go into TouchControls. The
  // two are siblings, so the controller can switch one without the other.
  hud.gameplayUI = controls.ref();
  GameObject& touch = UiBuilder::group(screen, "TouchControls", Placement::stretch());
  hud.touchControlsPanel = touch.ref();
  buildGameplayControls(world, hud, touch);

  // An empty group the size of the canvas. It hangs outside GameScreen, so it stays active while
  // that is hidden.
  GameObject& transform1 = UiBuilder::group(canvas, "Transform1", Placement::stretch());
  out.transform1 = &transform1;

  // The clock's digits sit under the time bar they belong to.
  Text& clock = UiBuilder::text(canvas, "Timer", "00:00", Placement::at(topLeft, {HudLayout::kBarLeft, -86}, {150, 44}), 36,
                                TextAlign::Left);
  clock.gameObject().setActive(false);  // shown once the level is set up
  // The countdown gets the text itself, while the returned struct carries its object, which the
  // scene builder passes to the director. The clock is a child of the canvas, so hiding GameScreen
  // does not hide it.
  countdown.TimerUI = &clock;
  out.timer = &clock.gameObject();
}

void buildPanels(World& world, GameSystem& hud) {
  // Above the HUD, and still there when the HUD canvas is switched off on a loss.
  GameObject& canvas = gameplayCanvas(world, "PanelsCanvas", 10);

  GameObject& pause = hiddenPanel(canvas, "PauseScreen", kShade);
  UiBuilder::text(pause, "Title", "Paused", Placement::at({0.5f, 0.5f}, {0, 220}, {600, 90}), 64);
  // The focus waits on Resume, so a pad's A (or Enter) plays on at once.
  actionButton(pause, hud, "ResumeButton", "Resume", "OnResumePressed", {0, 60}, kGo).firstFocus = true;
  actionButton(pause, hud, "RestartButton", "Restart", "OnRestart", {0, -40}, kNeutral);
  actionButton(pause, hud, "HomeButton", "Home", "GotoHome", {0, -140}, kNeutral);
  pause.addComponent<FadesIn>();
  hud.pauseScreen = pause.ref();

  GameObject& complete = hiddenPanel(canvas, "LevelCompleteScreen", kShade);
  complete.addComponent<PlayedThroughMark>();
  UiBuilder::text(complete, "Title", "Level Complete", across(250, 90, 20), 60);
  UiBuilder::text(complete, "CompleteCashLabel", "COINS WON", Placement::at({0.5f, 0.5f}, {-140, 140}, {240, 56}), 36);
  hud.CompleteCash = &UiBuilder::text(complete, "CompleteCash", "1000",
                                      Placement::at({0.5f, 0.5f}, {140, 140}, {240, 56}), 40);
  UiBuilder::text(complete, "TotalCashLabel", "COINS", Placement::at({0.5f, 0.5f}, {-140, 80}, {240, 56}), 36);
  hud.TotalCash = &UiBuilder::text(complete, "TotalCash", "0", Placement::at({0.5f, 0.5f}, {140, 80}, {240, 56}), 40);
  // Paired buttons are 290 wide and centred 165 to either side, so they span 20 to 310 each way: a
  // gap of 40 between them and 620 in all, which fits an upright frame of 720.
  Button& twice = actionButton(complete, hud, "DoubleCoinsButton", "Double coins", "Multiplay2", {-165, -10}, kGold, 290);
  actionButton(complete, hud, "LeaderboardButton", "Leaderboard", "OnLeaderboardPressed", {165, -10}, kNeutral, 290);
  hud.doubleCoinsButton = twice.object();
  actionButton(complete, hud, "NextButton", "Next", "OnNext", {0, -110}, kGo);
  actionButton(complete, hud, "RestartButton", "Restart", "OnRestart", {-165, -210}, kNeutral, 290);
  actionButton(complete, hud, "HomeButton", "Home", "GotoHome", {165, -210}, kNeutral, 290);
  complete.addComponent<FadesIn>();
  hud.levelCompleteScreen = complete.ref();

  GameObject& failed = hiddenPanel(canvas, "LevelFailedScreen", kShade);
  failed.addComponent<PlayedThroughMark>();
  UiBuilder::text(failed, "Title", "Level Failed", across(200, 90, 20), 60);
  // Retry runs the same operation as Restart on the other panels; only the label differs.
  actionButton(failed, hud, "RestartButton", "Retry", "OnRestart", {0, 20}, kGo);
  actionButton(failed, hud, "HomeButton", "Home", "GotoHome", {0, -80}, kNeutral);
  failed.addComponent<FadesIn>();
  hud.levelFailedScreen = failed.ref();

  // A box of fixed size, so it is hidden by hand instead of through hiddenPanel, which stretches
  // over the parent. Its lower edge is 230 below the centre and the Later button reaches down to
  // 180 + 42 = 222, so there is no room for another row.
  GameObject& feedback = UiBuilder::panel(canvas, "FeedbackPanel",
                                          Placement::at({0.5f, 0.5f}, {0, 0}, {680, 460}), kPanel);
  feedback.setActive(false);
  UiBuilder::text(feedback, "Question", "Enjoying City Brawl?", Placement::at({0.5f, 1}, {0, -70}, {640, 70}), 42);
  actionButton(feedback, hud, "RateButton", "Rate us", "OnRateUs", {0, 20}, kGold);
  actionButton(feedback, hud, "StarsButton", "Love it", "OnFeedBackClick", {0, -80}, kGo);
  actionButton(feedback, hud, "LaterButton", "Later", "OnFeedBackClose", {0, -180}, kNeutral);
  // A child of the feedback box, made after the question and its buttons so that it covers them.
  // It can be seen only while the box itself is active, and its Close button runs the same
  // operation as Later.
  GameObject& thanks = hiddenPanel(feedback, "Thankspanel", kPanel);
  UiBuilder::text(thanks, "Thanks", "Thank you!", Placement::at({0.5f, 0.5f}, {0, 60}, {600, 80}), 52);
  actionButton(thanks, hud, "CloseButton", "Close", "OnFeedBackClose", {0, -100}, kNeutral);
  hud.FeedbackPanel = feedback.ref();
  hud.Thankspanel = thanks.ref();

  // Only a shade, without text or buttons. The words that go with a loss on time are in
  // LevelFailText below.
  GameObject& timesUp = hiddenPanel(canvas, "TimesUpScreen", kShade);
  hud.timesUpScreen = timesUp.ref();

  // Both banners hang on the canvas and not in a panel, so each can be shown while every panel is
  // still hidden.
  Text& won = UiBuilder::text(canvas, "LevelCompText", "LEVEL COMPLETE", across(0, 120, 20), 64);
  won.color = kGold;
  won.gameObject().setActive(false);
  hud.LevelCompText = won.object();
  Text& lost = UiBuilder::text(canvas, "LevelFailText", "TIME'S UP", across(0, 120, 20), 64);
  lost.color = kWarn;
  lost.gameObject().setActive(false);
  hud.LevelFailText = lost.object();

  // Last, so it covers everything while a scene change is on its way.
  GameObject& loading = hiddenPanel(canvas, "LoadingPanel", Vec4(0.01f, 0.01f, 0.02f, 1.0f));
  UiBuilder::text(loading, "Label", "Loading...", Placement::at({0.5f, 0.5f}, {0, 0}, {600, 80}), 52);
  hud.LoadingPanel = loading.ref();
}

void buildStory(World& world, instructions& story, GameObject& gameScreen) {
  GameObject& canvas = gameplayCanvas(world, "StoryCanvas", 5);
  // The story component's object moves under this canvas and the box becomes its child, so hiding
  // the box leaves the component's own object active.
  story.gameObject().transform().setParent(canvas.ref(), false);
  // The whole story box: hiding it takes the backdrop, the frame and the text together.
  GameObject& box = UiBuilder::group(story.gameObject(), "StoryBox", Placement::stretch());
  GameObject& backdrop = hiddenPanel(box, "BG", Vec4(0.0f, 0.0f, 0.0f, 0.55f));
  backdrop.addComponent<FadesIn>();
  story.BG = backdrop.ref();
  // Across the bottom, 20 in from either side, however wide the screen.
  Placement frame;
  frame.anchorMin = {0.0f, 0.0f};
  frame.anchorMax = {1.0f, 0.0f};
  frame.pivot = {0.5f, 0.0f};
  frame.position = {0.0f, 40.0f};
  frame.size = {-40.0f, 220.0f};
  UiBuilder::panel(box, "Frame", frame, kPanel);
  Placement inside = frame;
  // The text keeps 24 clear of the frame on every side. The size shrinks by 48 each way, and as
  // the pivot is on the lower edge, the box must also rise by 24: the frame spans 40 to 260 and
  // the text 64 to 236.
  inside.size -= Vec2(48.0f, 48.0f);
  inside.position += Vec2(0.0f, 24.0f);
  story.text = &UiBuilder::text(box, "Text", "", inside, 34, TextAlign::Left);
  story.gamescreen = gameScreen.ref();
}

void buildSounds(World& world, GameSystem& hud) {
  GameObject& root = world.createObject("Sounds");
  hud.completeSound = sound(world, root, "Complete", "complete");
  hud.failedSound = sound(world, root, "Failed", "failed");
  hud.rewardSound = sound(world, root, "Reward", "reward");
  hud.hitSound = sound(world, root, "Hit", "hit");
  hud.clockTickingSound = sound(world, root, "ClockTick", "clock_tick");
  hud.heartBeatSound = sound(world, root, "HeartBeat", "heartbeat");
  hud.buttonClickedSound = sound(world, root, "ButtonClick", "click");
  // The only sound that loops and starts by itself.
  hud.gameplaySound = sound(world, root, "GameplayMusic", "gameplay_music", true, true);
}

}  // namespace

// The struct holds plain pointers to objects that belong to the world. Whoever keeps one beyond
// the scene's building should store its ref() instead, as the director's fields do.
GameplayHud buildGameplayHud(World& world, GameSystem& hud, GameTimer& countdown, instructions& story) {
  GameplayHud out;
  buildHudCanvas(world, hud, countdown, out);
  buildPanels(world, hud);
  buildStory(world, story, *out.gameScreen);
  buildSounds(world, hud);
  hud.SkySeries = {"sky_day", "sky_dusk", "sky_storm", "sky_night"};
  return out;
}

}  // namespace cb
