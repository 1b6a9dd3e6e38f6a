#include <array>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/front_end/controls_help.h"
#include "game/front_end/desktop_settings.h"
#include "game/front_end/game_loading.h"
#include "game/front_end/level_index.h"
#include "game/front_end/level_system.h"
#include "game/front_end/lock_overlay.h"
#include "game/front_end/menu.h"
#include "game/front_end/menu_system.h"
#include "game/front_end/mission_selection.h"
#include "game/front_end/ui_manager.h"
#include "engine/input/input.h"
#include "game/scenes/button_clicks.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/front_end_widgets.h"
#include "game/scenes/menu_hero.h"
#include "game/scenes/menu_store_panels.h"
#include "game/scenes/panel_entrance.h"
#include "game/services/in_app_controler.h"
#include "game/services/share_app_link.h"

namespace cb {
namespace {

constexpr const char* kModeNames[3] = {"Street Fights", "Monster Rampage", "Great Escape"};
constexpr const char* kMissionNames[4] = {"Street Fights", "Monster Rampage", "Great Escape", "City Showdown"};

// Where the ten buttons of a level grid sit: two rows of five.
Vec2 gridSpot(int i, float top, float rowGap) {
  return {-440.0f + 220.0f * static_cast<float>(i % 5), top - rowGap * static_cast<float>(i / 5)};
}

// On a portrait screen: two columns of five.
Vec2 portraitGridSpot(int i) { return {i % 2 == 0 ? -110.0f : 110.0f, 260.0f - 170.0f * static_cast<float>(i / 2)}; }

Placement centred(Vec2 position, Vec2 size) { return Placement::at({0.5f, 0.5f}, position, size); }

// A portrait place given on the 720x1280 reference that keeps its share of the height: on a
// phone taller than that (1080x2400) the rows spread out evenly instead of leaving empty
// bands above and below a block in the middle.
Placement spread(Vec2 position, Vec2 size) {
  Placement p;
  p.anchorMin = p.anchorMax = Vec2(0.5f, 0.5f + position.y / 1280.0f);
  p.pivot = Vec2(0.5f);
  p.position = Vec2(position.x, 0.0f);
  p.size = size;
  return p;
}

// A portrait box between two heights of the 720x1280 reference that grows with a taller
// phone, so a column of big buttons fills the height there as it does on the reference.
Placement spreadBetween(float x, float top, float bottom, float width) {
  Placement p;
  p.anchorMin = Vec2(0.5f, 0.5f + bottom / 1280.0f);
  p.anchorMax = Vec2(0.5f, 0.5f + top / 1280.0f);
  p.position = Vec2(x, 0.0f);
  p.size = Vec2(width, 0.0f);
  return p;
}

GameObject& boxOf(GameObject& dialogueShade) { return dialogueBox(dialogueShade); }

// Portrait screens keep their top strip for the advert banner and the row under it for the
// coin displays; a screen's title comes next.
constexpr float kPortraitTitleY = 400.0f;

// A screen's title: at the top of the landscape layout, higher up on a portrait screen.
Text& screenTitle(GameObject& parent, const std::string& text, float landscapeY, float size) {
  Text& t = label(parent, "Title", text, centred({0, landscapeY}, {1100, 90}), size, look::kAccent);
  portrait(t.gameObject(), spread({0, kPortraitTitleY}, {kPortraitWidth, 90}));
  return t;
}

// The coin display of a screen: the label over the amount, in the top corner beside the
// banner on a landscape screen and just under it on a portrait one.
Text& coinDisplay(GameObject& parent, const char* labelName, const char* labelText, const char* valueName,
                  const char* valueText, bool right) {
  const float anchorX = right ? 1.0f : 0.0f;
  const float x = right ? -30.0f : 30.0f;
  const TextAlign align = right ? TextAlign::Right : TextAlign::Left;
  Text& caption = label(parent, labelName, labelText, Placement::at({anchorX, 1}, {x, -16}, {300, 36}), 24, look::kDim);
  caption.align = align;
  portrait(caption.gameObject(), Placement::at({anchorX, 1}, {x, -110}, {300, 36}));
  Text& value = label(parent, valueName, valueText, Placement::at({anchorX, 1}, {x, -52}, {300, 50}), 42, look::kAccent);
  value.align = align;
  portrait(value.gameObject(), Placement::at({anchorX, 1}, {x, -146}, {300, 50}));
  return value;
}

// A lock drawn over a button while the button is not pressable.
GameObject& lockOver(Button& button) {
  GameObject& lock = UiBuilder::panel(button.gameObject(), "Lock", Placement::stretch(), look::kLock);
  label(lock, "Text", "LOCKED", Placement::at({0.5f, 0.0f}, {0, 10}, {170, 36}), 24, look::kDim);
  button.gameObject().addComponent<LockOverlay>().lockImage = lock.ref();
  return lock;
}

// A button's label added after its first children, whose places the screens rely on.
void addLabel(Button& button, const std::string& text, float fontSize, const Placement& place = Placement::stretch()) {
  label(button.gameObject(), "Label", text, place, fontSize, Vec4(0.04f, 0.05f, 0.10f, 1.0f));
}

// A round icon at the left end of a button, so the player reads the button at a glance;
// it lets taps through to the button.
void iconOn(Button& button, const char* sprite) {
  GameObject& icon = UiBuilder::panel(button.gameObject(), "Icon", Placement::at({0, 0.5f}, {12, 0}, {52, 52}), look::kPanel);
  Image* image = icon.getComponent<Image>();
  image->sprite = sprite;
  image->raycastTarget = false;
  // The label keeps to the rest of the button, so a long one never runs under the icon.
  if (GameObject* label = button.transform().find("Label").get()) {
    if (auto* rt = label->getComponent<RectTransform>()) {
      rt->anchoredPosition.x += 32.0f;
      rt->sizeDelta.x -= 64.0f;
    }
  }
}

struct Controllers {
  GameObject* system = nullptr;  // MenuSystem and LevelSystem
  MenuSystem* menuSystem = nullptr;
  LevelSystem* levels = nullptr;
  GameObject* menuObject = nullptr;
  Menu* menu = nullptr;
  GameObject* rewards = nullptr;
  GameObject* share = nullptr;
};

void buildTopBar(GameObject& parent, Controllers& c) {
  c.menuSystem->TotalCash = &coinDisplay(parent, "CoinsLabel", "COINS", "TotalCash", "0", false);
  c.menu->Wallet = &coinDisplay(parent, "WalletLabel", "REWARDS", "Wallet", "$ 100", true);
}

void buildMainPanel(GameObject& canvas, Controllers& c, const MenuStoreParts& store) {
  GameObject& panel = UiBuilder::group(canvas, "MenuPanel", Placement::stretch());
  c.menuSystem->MenuPanel = panel.ref();
  GameObject& bg = UiBuilder::group(panel, "MenuBG", Placement::stretch());
  c.menu->menuBG = bg.ref();
  // Low enough that its pulse stays clear of the banner over it, and small enough that at
  // its largest it stays between the side columns (and on a portrait screen).
  Text& title = label(bg, "Title", "CITY BRAWL", centred({0, 210}, {1000, 130}), 80, look::kAccent);
  portrait(title.gameObject(), spread({0, 380}, {kPortraitWidth, 130}));
  c.menu->title = title.object();
  // Where the hero on show stands: beside the main column, under the title, clear of the side
  // columns and the row at the foot; on an upright screen its box keeps its share of the height.
  GameObject& stage = UiBuilder::group(bg, "HeroStage", centred({190, -64}, {220, 400}));
  Placement upright;
  upright.anchorMin = Vec2(0.5f, 0.5f - 85.0f / 1280.0f);
  upright.anchorMax = Vec2(0.5f, 0.5f + 300.0f / 1280.0f);
  upright.position = Vec2(-215.0f, 0.0f);
  upright.size = Vec2(260.0f, 0.0f);
  portrait(stage, upright);
  buildHeroOnShow(panel.world(), stage);

  const ObjectRef sys = c.system->ref();
  const ObjectRef menu = c.menuObject->ref();
  // The main column stands off the middle, to the left on a wide screen and to the right on
  // an upright one, leaving the hero on show his place beside it.
  auto mainButton = [&](const char* name, const char* text, float y, Vec4 color, float font) -> Button& {
    const float height = y == 80.0f ? 96.0f : 80.0f;
    Button& b = menuButton(panel, name, text, centred({-110, y}, {340, height}), color, font);
    portrait(b.gameObject(), spread({140, y == 80.0f ? 250.0f : 160.0f + y}, {400, height}));
    c.menu->menuBtns.push_back(b.object());
    return b;
  };
  Button& play = mainButton("PlayButton", "Play", 80, look::kGo, 46);
  play.firstFocus = true;  // Enter or A plays straight away
  if (store.storePanel) {
    play.bind(sys, MenuSystem::kTypeName, "OnclickPlay");
  } else {
    play.bind(sys, MenuSystem::kTypeName, "ShowLevelSelection");  // the saved hero plays
  }
  Button& missions = mainButton("MissionsButton", "Missions", -20, look::kNeutral, 34);
  if (store.playerSelectionScreen) {
    missions.bind(menu, Menu::kTypeName, "OnPlayBtnPressed");
  } else {
    missions.bind(menu, Menu::kTypeName, "MenuBtnsEnable", {Value(false)});
    missions.bind(c.menu->menuBG, "GameObject", "SetActive", {Value(false)});
    missions.bind(c.menu->MissionSelectionScreen, "GameObject", "SetActive", {Value(true)});
  }
  mainButton("SettingsButton", "Settings", -110, look::kNeutral, 34).bind(sys, MenuSystem::kTypeName, "OnClickSetting");
  mainButton("QuitButton", "Quit", -200, look::kWarn, 34).bind(menu, Menu::kTypeName, "OnExitPressed");

  auto side = [&](const char* name, const char* text, float anchorX, float y, Vec4 color) -> Button& {
    const float x = anchorX == 0.0f ? 30.0f : -30.0f;
    Button& b = menuButton(panel, name, text, Placement{{anchorX, 0.5f}, {anchorX, 0.5f}, {anchorX, 0.5f}, {x, y}, {300, 72}},
                           color, 26);
    // Portrait: two columns under the main buttons, in the same rows.
    const float row = (150.0f - y) / 90.0f;
    portrait(b.gameObject(), spread({anchorX == 0.0f ? -175.0f : 175.0f, -130.0f - 85.0f * row}, {330, 72}));
    c.menu->menuBtns.push_back(b.object());
    return b;
  };
  Button& rate = side("RateButton", "Rate Us", 0, 150, look::kNeutral);
  rate.bind(sys, MenuSystem::kTypeName, "OnClickRateUs");
  iconOn(rate, "rate");
  Button& moreGames = side("MoreGamesButton", "More Games", 0, 60, look::kNeutral);
  moreGames.bind(menu, Menu::kTypeName, "MoreApps");
  iconOn(moreGames, "games");
  Button& privacy = side("PrivacyButton", "Privacy", 0, -30, look::kNeutral);
  privacy.bind(sys, MenuSystem::kTypeName, "OnClickPrivecyB");
  iconOn(privacy, "privacy");
  iconOn(side("HelpButton", "How to Play", 0, -120, look::kNeutral), "help");  // wired with its panel
  Button& leaderboard = side("LeaderboardButton", "Leaderboard", 0, -210, look::kNeutral);
  leaderboard.bind(sys, MenuSystem::kTypeName, "OnClickLeaderboard");
  iconOn(leaderboard, "leaderboard");
  Button& freeCoins = side("FreeCoinsButton", "Watch to Get Cash", 1, 150, look::kAccent);
  freeCoins.bind(c.rewards->ref(), InAppControler::kTypeName, "watchVideoToGet500Coins");
  iconOn(freeCoins, "video");
  Button& share = side("ShareButton", "Share", 1, 60, look::kSocial);
  share.bind(c.share->ref(), ShareAppLink::kTypeName, "shareText");
  iconOn(share, "share");
  Button& shareReward = side("ShareRewardButton", "Share & Get 500", 1, -30, look::kAccent);
  shareReward.bind(c.rewards->ref(), InAppControler::kTypeName, "OnClickShareApp");
  iconOn(shareReward, "coins");
  Button& facebook = side("FacebookButton", "Facebook", 1, -120, look::kSocial);
  facebook.bind(c.rewards->ref(), InAppControler::kTypeName, "OnClickFaceBook");
  iconOn(facebook, "facebook");
  Button& twitter = side("TwitterButton", "Twitter", 1, -210, look::kSocial);
  twitter.bind(c.rewards->ref(), InAppControler::kTypeName, "OnClickTwitter");
  iconOn(twitter, "twitter");

  for (int i = 0; i < 2; ++i) {
    Button& b = menuButton(panel, i == 0 ? "StreetRacerButton" : "SkyHeistButton",
                           i == 0 ? "Street Racer" : "Sky Heist",
                           Placement::at({0.5f, 0.0f}, {i == 0 ? -170.0f : 170.0f, 24.0f}, {300, 64}), look::kNeutral,
                           26);
    portrait(b.gameObject(), spread({i == 0 ? -170.0f : 170.0f, -640.0f + 24.0f + 32.0f}, {300, 64}));
    b.bind(menu, Menu::kTypeName, "OnOtherGame", {Value(i)});
    c.menu->menuBtns.push_back(b.object());
  }
  buildTopBar(panel, c);
}

// One row of the settings, in its landscape and its portrait place.
Button& settingButton(GameObject& box, const char* name, const char* text, Vec2 position, Vec2 portraitAt,
                      Vec2 size = {500, 72}) {
  Button& b = menuButton(box, name, text, centred(position, size), look::kNeutral, 28);
  portrait(b.gameObject(), centred(portraitAt, size));
  return b;
}

// Portrait rows of the settings, top to bottom, in one column.
float settingsRow(int row) { return 430.0f - 90.0f * static_cast<float>(row); }

void buildSettings(GameObject& canvas, Controllers& c) {
  GameObject& panel = dialogue(canvas, "SettingPanel", {1160, 600}, false, {700, 1160});
  c.menuSystem->SettingPanel = panel.ref();
  GameObject& box = boxOf(panel);
  // Below the advert banner, which stays on over the menu.
  if (auto* rt = box.getComponent<RectTransform>()) {
    rt->anchoredPosition.y = -50.0f;
    rt->portraitPosition.y = -50.0f;
  }
  label(box, "Title", "Settings", Placement::at({0.5f, 1}, {0, -20}, {500, 70}), 52, look::kAccent);
  const ObjectRef sys = c.system->ref();
  menuButton(box, "CloseButton", "X", Placement::at({1, 1}, {-20, -20}, {84, 84}), look::kWarn, 40)
      .bind(sys, MenuSystem::kTypeName, "OnSettingClose");

  auto looks = [&](const char* prefix, std::vector<Ref<Image>>& out) {
    for (int i = 0; i < 2; ++i) {
      GameObject& l = UiBuilder::panel(box, std::string(prefix) + (i == 0 ? "On" : "Off"), centred({0, 0}, {10, 10}),
                                       i == 0 ? look::kGo : look::kWarn);
      Image* image = l.getComponent<Image>();
      image->sprite = std::string(prefix) == "Sound" ? (i == 0 ? "sound_on" : "sound_off") : (i == 0 ? "music_on" : "music_off");
      l.setActive(false);
      out.push_back(image);
    }
  };
  looks("Sound", c.menuSystem->SoundOnOff);
  looks("Music", c.menuSystem->MusicOnOff);
  auto switchRow = [&](const char* name, const char* text, float y, int row, const char* op, Ref<Image>& icon,
                       const std::vector<Ref<Image>>& lookList) {
    Button& b = settingButton(box, name, text, {-290, y}, {0, settingsRow(row)});
    b.bind(sys, MenuSystem::kTypeName, op);
    GameObject& i = UiBuilder::panel(b.gameObject(), "Icon", Placement::at({1, 0.5f}, {-14, 0}, {48, 48}), look::kGo);
    Image* image = i.getComponent<Image>();
    if (const Image* on = lookList[0].get()) image->sprite = on->sprite;
    icon = image;
  };
  switchRow("SoundButton", "Sound", 170, 0, "OnClickSound", c.menuSystem->Soundbtn, c.menuSystem->SoundOnOff);
  switchRow("MusicButton", "Music", 85, 1, "OnClicMusic", c.menuSystem->Musicdbtn, c.menuSystem->MusicOnOff);

  auto& settings = panel.addComponent<DesktopSettings>();
  const ObjectRef self = panel.ref();
  auto stepper = [&](const char* name, float y, int row, const char* down, const char* up) -> Ref<Text> {
    const float py = settingsRow(row);
    Button& minus = menuButton(box, std::string(name) + "Down", "-", centred({-490, y}, {100, 72}), look::kNeutral, 40);
    minus.bind(self, DesktopSettings::kTypeName, down);
    portrait(minus.gameObject(), centred({-200, py}, {100, 72}));
    Button& plus = menuButton(box, std::string(name) + "Up", "+", centred({-90, y}, {100, 72}), look::kNeutral, 40);
    plus.bind(self, DesktopSettings::kTypeName, up);
    portrait(plus.gameObject(), centred({200, py}, {100, 72}));
    Text& t = label(box, std::string(name) + "Text", "", centred({-290, y}, {280, 60}), 28);
    portrait(t.gameObject(), centred({0, py}, {280, 60}));
    return &t;
  };
  settings.musicVolumeText = stepper("MusicVolume", 0, 2, "MusicVolumeDown", "MusicVolumeUp");
  settings.effectsVolumeText = stepper("EffectsVolume", -85, 3, "EffectsVolumeDown", "EffectsVolumeUp");
  auto toggleRow = [&](const char* name, Vec2 at, int row, const char* op) -> Ref<Text> {
    Button& b = settingButton(box, name, "", at, {0, settingsRow(row)}, {row == 6 ? 400.0f : 500.0f, 72.0f});
    b.bind(self, DesktopSettings::kTypeName, op);
    Text& t = label(b.gameObject(), "Label", "", Placement::stretch(), 28, Vec4(0.04f, 0.05f, 0.10f, 1.0f));
    return &t;
  };
  settings.qualityText = toggleRow("QualityButton", {-290, -170}, 4, "ToggleQuality");
  settings.frameCapText = toggleRow("FrameCapButton", {-290, -255}, 5, "ToggleFrameCap");
  settings.fullscreenText = toggleRow("FullscreenButton", {240, 170}, 6, "ToggleFullscreen");
  Text& keysTitle = label(box, "KeysTitle", "Keys (press one, then the new key)", centred({290, 95}, {560, 50}), 26, look::kDim);
  portrait(keysTitle.gameObject(), centred({0, -180}, {560, 50}));
  const auto& actions = Input::keyActions();
  // Three to a row, so every action's key fits the panel in both shapes.
  for (std::size_t i = 0; i < actions.size(); ++i) {
    const float column = static_cast<float>(i % 3);
    const float row = static_cast<float>(i / 3);
    Button& b = menuButton(box, "Key" + actions[i], "", centred({110.0f + 185.0f * column, 15.0f - 80.0f * row}, {176, 70}),
                           look::kNeutral, 22);
    portrait(b.gameObject(), centred({-220.0f + 220.0f * column, -260.0f - 90.0f * row}, {210, 72}));
    b.bind(self, DesktopSettings::kTypeName, "RemapKey", {Value(actions[i])});
    settings.keyTexts.push_back(&label(b.gameObject(), "Label", "", Placement::stretch(), 22, Vec4(0.04f, 0.05f, 0.10f, 1.0f)));
  }
}

GameObject& yesNo(GameObject& canvas, const char* name, const char* question, ObjectRef target, const char* type,
                  const char* yes, const char* no) {
  GameObject& panel = dialogue(canvas, name, {820, 420});
  GameObject& box = boxOf(panel);
  label(box, "Question", question, centred({0, 90}, {760, 80}), 48, look::kAccent);
  menuButton(box, "YesButton", "Yes", centred({-170, -80}, {280, 90}), look::kWarn, 38).bind(target, type, yes);
  menuButton(box, "NoButton", "No", centred({170, -80}, {280, 90}), look::kGo, 38).bind(target, type, no);
  return panel;
}

void buildDialogues(GameObject& canvas, Controllers& c) {
  const ObjectRef sys = c.system->ref();
  GameObject& quit = yesNo(canvas, "QuitPanel", "Quit City Brawl?", sys, MenuSystem::kTypeName, "OnClickYES", "OnClickNO");
  givePanelEntrance(quit, boxOf(quit), boxOf(quit).transform().find("NoButton").get());
  c.menuSystem->QuitPanel = quit.ref();
  // The back key's quit and the Quit button's ask the same question.
  c.menu->exitScreen =
      yesNo(canvas, "ExitScreen", "Quit City Brawl?", c.menuObject->ref(), Menu::kTypeName, "OnExitYes", "OnExitNo")
          .ref();

  GameObject& privacy = dialogue(canvas, "PrivecyPanel", {900, 460});
  c.menuSystem->PrivecyPanel = privacy.ref();
  GameObject& pbox = boxOf(privacy);
  label(pbox, "Title", "Privacy", centred({0, 150}, {700, 70}), 50, look::kAccent);
  label(pbox, "Body", "We keep your progress on this device only.", centred({0, 60}, {840, 50}), 30);
  label(pbox, "Body2", "Adverts follow the consent you gave.", centred({0, 10}, {840, 50}), 30, look::kDim);
  Button& read = menuButton(pbox, "ReadButton", "Read the policy", centred({-190, -130}, {340, 84}), look::kNeutral);
  read.bind(sys, MenuSystem::kTypeName, "OnClickprivecy");
  portrait(read.gameObject(), centred({-165, -130}, {300, 84}));
  Button& close = menuButton(pbox, "CloseButton", "Close", centred({190, -130}, {300, 84}), look::kGo);
  close.bind(sys, MenuSystem::kTypeName, "OnPrivacyCloss");
  portrait(close.gameObject(), centred({165, -130}, {300, 84}));

  GameObject& feedback = dialogue(canvas, "FeedBackPanel", {900, 420});
  c.menuSystem->FeedBackPanel = feedback.ref();
  GameObject& fbox = boxOf(feedback);
  label(fbox, "Title", "Enjoying City Brawl?", centred({0, 100}, {800, 80}), 48, look::kAccent);
  Button& rate = menuButton(fbox, "RateButton", "Rate Us", centred({-190, -90}, {320, 90}), look::kGo);
  rate.bind(sys, MenuSystem::kTypeName, "OnClickRateUs");
  portrait(rate.gameObject(), centred({-165, -90}, {300, 90}));
  Button& later = menuButton(fbox, "LaterButton", "Later", centred({190, -90}, {320, 90}), look::kNeutral);
  later.bind(sys, MenuSystem::kTypeName, "OnFeedBackClose");
  portrait(later.gameObject(), centred({165, -90}, {300, 90}));
  givePanelEntrance(feedback, fbox, &later.gameObject());

  GameObject& help = dialogue(canvas, "HelpPanel", {1000, 620}, false, {680, 900});
  c.menuSystem->HelpPanel = help.ref();
  GameObject& hbox = boxOf(help);
  // Below the advert banner, which stays on over the menu.
  if (auto* rt = hbox.getComponent<RectTransform>()) rt->anchoredPosition.y = -30.0f;
  Text& helpTitle = label(hbox, "Title", "How to Play", centred({0, 250}, {800, 70}), 50, look::kAccent);
  portrait(helpTitle.gameObject(), centred({0, 385}, {620, 70}));
  // Every control, with the keys the player has given them.
  auto& controls = help.addComponent<ControlsHelp>();
  for (int i = 0; i < ControlsHelp::kLines; ++i) {
    const float y = 185.0f - 46.0f * static_cast<float>(i);
    Text& line = label(hbox, "Line" + std::to_string(i), "", centred({0, y}, {940, 44}), 28);
    portrait(line.gameObject(), centred({0, 310.0f - 68.0f * static_cast<float>(i)}, {640, 62}));
    controls.lines.push_back(&line);
  }
  GameObject& helpHost = c.system->world().createObject("UIManager");
  auto& manager = helpHost.addComponent<UIManager>();
  manager.panelMenu = help.ref();
  Button& helpClose = menuButton(hbox, "CloseButton", "Close", centred({0, -255}, {300, 84}), look::kGo);
  helpClose.bind(helpHost.ref(), UIManager::kTypeName, "HideMenu");
  portrait(helpClose.gameObject(), centred({0, -360}, {300, 84}));
  if (GameObject* helpButton = c.system->world().findByPath("MenuCanvas/MenuPanel/HelpButton").get()) {
    helpButton->getComponent<Button>()->bind(helpHost.ref(), UIManager::kTypeName, "ShowMenu");
  }
}

void buildLevelSelection(GameObject& canvas, Controllers& c) {
  GameObject& panel = screenPanel(canvas, "LevelSelectionPanel", look::kBackdrop);
  c.menuSystem->LevelSelectionPanel = panel.ref();
  LevelSystem& levels = *c.levels;
  const ObjectRef sys = c.system->ref();

  GameObject& chooser = UiBuilder::group(panel, "Modespanle", Placement::stretch());
  levels.Modespanle = chooser.ref();
  screenTitle(chooser, "Choose your fight", 230, 64);
  c.menuSystem->TotalCash2 = &coinDisplay(chooser, "CoinsLabel", "COINS", "TotalCash2", "0", false);
  const char* modeButtons[3] = {"Mode1Button", "Mode2B", "Mode3B"};
  const char* ranges[3] = {"Levels 1-10", "Levels 11-20", "Levels 21-30"};
  for (int m = 0; m < 3; ++m) {
    Button& b = menuButton(chooser, modeButtons[m], kModeNames[m], centred({-400.0f + 400.0f * static_cast<float>(m), 10}, {360, 240}),
                           m == 0 ? look::kGo : m == 1 ? look::kWarn : look::kSocial, 34);
    // Under the title and over the Back row, with even gaps between.
    const float top = 300.0f - 285.0f * static_cast<float>(m);
    portrait(b.gameObject(), spreadBetween(0, top, top - 220.0f, 360));
    label(b.gameObject(), "Range", ranges[m], Placement::at({0.5f, 0.0f}, {0, 52}, {320, 40}), 26,
          Vec4(0.04f, 0.05f, 0.10f, 1.0f));
    b.bind(sys, LevelSystem::kTypeName, "OnClickMode" + std::to_string(m + 1));
    if (m > 0) {
      b.interactable = false;  // opened by progress
      lockOver(b);
      (m == 1 ? levels.Mode2B : levels.Mode3B) = &b;
    }
  }
  menuButton(chooser, "BackButton", "Back", Placement::at({0, 0}, {30, 30}, {240, 84}), look::kNeutral)
      .bind(sys, LevelSystem::kTypeName, "onClickBack");
  menuButton(chooser, "NextButton", "Play", Placement::at({1, 0}, {-30, 30}, {300, 84}), look::kGo, 38)
      .bind(sys, LevelSystem::kTypeName, "OnClickNext");

  ObjectRef* grids[3] = {&levels.LevelsButton1, &levels.LevelsButton2, &levels.LevelsButton3};
  ObjectRef* modes[3] = {&levels.Mode1, &levels.Mode2, &levels.Mode3};
  for (int m = 0; m < 3; ++m) {
    GameObject& mode = screenPanel(panel, "Mode" + std::to_string(m + 1), look::kBackdrop);
    *modes[m] = mode.ref();
    screenTitle(mode, kModeNames[m], 240, 64);
    GameObject& grid = UiBuilder::group(mode, "LevelsButton" + std::to_string(m + 1), Placement::stretch());
    *grids[m] = grid.ref();
    const int first = 10 * m + 1;
    // Positions below the grid's own range exist and are switched with it; they stay hidden.
    for (int n = 0; n < first; ++n) {
      GameObject& spare = UiBuilder::group(grid, "Slot" + std::to_string(n), centred({0, 0}, {10, 10}));
      spare.addComponent<Button>().interactable = false;
      spare.setActive(false);
    }
    for (int n = first; n < first + 10; ++n) {
      Button& b = menuButton(grid, "Level" + std::to_string(n), std::to_string(n), centred(gridSpot(n - first, 90, 200), {180, 160}),
                             look::kNeutral, 52);
      portrait(b.gameObject(), spread(portraitGridSpot(n - first), {180, 160}));
      b.interactable = false;
      b.bind(sys, LevelSystem::kTypeName, "onClickLevel", {Value(n)});
      lockOver(b);
    }
    menuButton(mode, "BackButton", "Back", Placement::at({0, 0}, {30, 30}, {240, 84}), look::kNeutral)
        .bind(sys, LevelSystem::kTypeName, "OnClickLevelsBack");
  }
}

void buildMissionPath(GameObject& canvas, Controllers& c, const MenuStoreParts& store) {
  const ObjectRef menu = c.menuObject->ref();
  GameObject& missions = screenPanel(canvas, "MissionSelectionScreen", look::kBackdrop);
  c.menu->MissionSelectionScreen = missions.ref();
  screenTitle(missions, "Missions", 240, 64);
  auto& selection = missions.addComponent<MissionSelection>();
  for (int k = 0; k < 4; ++k) {
    const Vec2 at(k % 2 == 0 ? -260.0f : 260.0f, k < 2 ? 80.0f : -120.0f);
    Button& b = menuButton(missions, "Mission" + std::to_string(k + 1) + "Button", "", centred(at, {480, 170}));
    const float top = 315.0f - 210.0f * static_cast<float>(k);
    portrait(b.gameObject(), spreadBetween(0, top, top - 170.0f, 480));
    b.interactable = false;
    // Child 0 is the lock the screen hides when the mission opens.
    GameObject& lock = UiBuilder::panel(b.gameObject(), "Lock", Placement::stretch(), look::kLock);
    label(lock, "Text", "LOCKED", Placement::at({0.5f, 0.0f}, {0, 10}, {300, 36}), 26, look::kDim);
    // Top to bottom: the number, the name, and the lock's text at the foot.
    addLabel(b, "Mission " + std::to_string(k + 1), 38, Placement::at({0.5f, 1.0f}, {0, -20}, {440, 60}));
    label(b.gameObject(), "Name", kMissionNames[k], Placement::at({0.5f, 0.0f}, {0, 48}, {440, 40}), 28,
          Vec4(0.04f, 0.05f, 0.10f, 1.0f));
    b.bind(menu, Menu::kTypeName, "OnMissionPressed", {Value(k + 1)});
    selection.levelsContent.push_back(b.object());
  }
  Button& back = menuButton(missions, "BackButton", "Back", Placement::at({0, 0}, {30, 30}, {240, 84}), look::kNeutral);
  back.bind(menu, Menu::kTypeName, "OnBackBtnPressed", {Value(std::string("MissionSelection"))});
  if (!store.playerSelectionScreen) {
    // Without a hero screen the mission screen goes straight back to the menu.
    back.bind(menu, Menu::kTypeName, "OnBackBtnPressed", {Value(std::string("PlayerSelection"))});
  }

  GameObject& index = screenPanel(canvas, "LevelSelectionScreen", look::kBackdrop);
  c.menu->LevelSelectionScreen = index.ref();
  auto& levelIndex = index.addComponent<LevelIndex>();
  ObjectRef* panels[4] = {&c.menu->Mission1, &c.menu->Mission2, &c.menu->Mission3, &c.menu->Mission4};
  ObjectRef* unlocks[4] = {&levelIndex.Level1button, &levelIndex.Level2button, &levelIndex.Level3button,
                           &levelIndex.Level4button};
  for (int m = 0; m < 4; ++m) {
    GameObject& mission = UiBuilder::group(index, "Mission" + std::to_string(m + 1), Placement::stretch());
    mission.setActive(false);
    *panels[m] = mission.ref();
    screenTitle(mission, std::string("Mission ") + std::to_string(m + 1) + ": " + kMissionNames[m], 240, 48);
    for (int i = 0; i < 10; ++i) {
      const int level = 10 * m + i + 1;
      Button& b = menuButton(mission, "Level" + std::to_string(level), "", centred(gridSpot(i, 90, 190), {180, 150}));
      portrait(b.gameObject(), spread(portraitGridSpot(i), {180, 150}));
      b.interactable = false;
      // Child 0: the current-level marker; child 1: the lock.
      GameObject& marker = UiBuilder::panel(b.gameObject(), "Marker", Placement::at({0.5f, 1}, {0, 0}, {180, 14}), look::kAccent);
      marker.setActive(false);
      GameObject& lock = UiBuilder::panel(b.gameObject(), "Lock", Placement::stretch(), look::kLock);
      label(lock, "Text", "LOCKED", Placement::at({0.5f, 0.0f}, {0, 8}, {170, 34}), 24, look::kDim);
      addLabel(b, std::to_string(level), 50);
      b.bind(index.ref(), LevelIndex::kTypeName, "LevelSelect", {Value(level)});
      levelIndex.levels.push_back(b.object());
    }
    Button& unlock = menuButton(mission, "UnlockButton", "Open all 10", Placement::at({1, 0}, {-30, 30}, {300, 84}),
                                look::kAccent, 30);
    unlock.bind(index.ref(), LevelIndex::kTypeName, "UnlocklevelsMode" + std::to_string(m + 1));
    *unlocks[m] = unlock.object();
  }
  menuButton(index, "BackButton", "Back", Placement::at({0, 0}, {30, 30}, {240, 84}), look::kNeutral)
      .bind(menu, Menu::kTypeName, "OnBackBtnPressed", {Value(std::string("LevelSelection"))});
}

void buildLoadingPanels(World& world, GameObject& canvas, Controllers& c) {
  GameObject& loading = screenPanel(canvas, "LoadingPanel", look::kBackdrop);
  c.menuSystem->LoadingPanel = loading.ref();
  label(loading, "Title", "Loading...", centred({0, 60}, {800, 90}), 60, look::kAccent);
  const LoadingBarParts bar = loadingBar(loading, "LoadingBar", centred({0, -60}, {800, 34}), true);
  auto& gameLoading = loading.addComponent<GameLoading>();
  gameLoading.loadingBar = bar.bar;
  gameLoading.percentage = bar.percentage;

  // The short overlay of the scene's start lies over everything, the store included.
  GameObject& top = menuCanvas(world, "MenuLoadingCanvas", 50);
  GameObject& overlay = screenPanel(top, "LoadingOverlay", look::kBackdrop, true);
  c.menu->loadingPanel = overlay.ref();
  label(overlay, "Title", "CITY BRAWL", centred({0, 80}, {1000, 130}), 104, look::kAccent);
  const LoadingBarParts overlayBar = loadingBar(overlay, "LoadingBar", centred({0, -80}, {800, 34}), true);
  c.menu->loadingBar = overlayBar.bar;
  c.menu->loadingText = overlayBar.percentage;
}

}  // namespace

void buildMenuScene(World& world) {
  Controllers c;
  GameObject& system = world.createObject("MenuSystem");
  c.system = &system;
  c.menuSystem = &system.addComponent<MenuSystem>();
  c.levels = &system.addComponent<LevelSystem>();
  GameObject& menuObject = world.createObject("Menu");
  c.menuObject = &menuObject;
  c.menu = &menuObject.addComponent<Menu>();
  c.menuSystem->menu = c.menu;
  c.rewards = &world.createObject("InAppControler");
  c.rewards->addComponent<InAppControler>();
  c.share = &world.createObject("ShareAppLink");
  c.share->addComponent<ShareAppLink>();
  GameObject& click = world.createObject("ButtonClickSound");
  auto& clickSound = click.addComponent<AudioSource>();
  clickSound.clip = "click";
  c.menu->ButtonClickSound = &clickSound;
  // A loop under the menu; the music switch pauses it with every other sound.
  auto& music = world.createObject("MenuMusic").addComponent<AudioSource>();
  music.clip = "menu_music";
  music.loop = true;
  music.playOnAwake = true;

  GameObject& canvas = menuCanvas(world, "MenuCanvas");
  // The menu's own view: play switches it off for the store's stand, the way back on.
  c.menuSystem->MainCamera = screenPanel(canvas, "Backdrop", look::kCityVeil, true).ref();
  const MenuStoreParts store = buildStorePanels(world, canvas, *c.menuSystem, *c.menu);
  // Screens built before the main panel so its buttons can point at them; drawn after it.
  buildMissionPath(canvas, c, store);
  buildMainPanel(canvas, c, store);
  buildLevelSelection(canvas, c);
  buildSettings(canvas, c);
  buildDialogues(canvas, c);
  buildLoadingPanels(world, canvas, c);

  if (store.storePanel) c.menuSystem->StorePanel = store.storePanel->ref();
  if (store.storeElements) c.menuSystem->StoreElements = store.storeElements->ref();
  if (store.hatsPanel) c.menuSystem->HatsPanel = store.hatsPanel->ref();
  if (store.shadesPanel) c.menuSystem->Shadespanel = store.shadesPanel->ref();
  if (store.storeMessage) c.menuSystem->StoreMessage = store.storeMessage->ref();
  if (store.playerSelectionScreen) c.menu->PlayerSelectionScreen = store.playerSelectionScreen->ref();
  if (store.playerSelectionScreen) {
    // The mission screen and the wallet are built after the store.
    StorePanelLinks links;
    links.missionSelectionScreen = c.menu->MissionSelectionScreen;
    if (Text* wallet = c.menu->Wallet.get()) links.menuWallet = wallet->object();
    links.menu = c.menuObject->ref();
    linkCarousel(*store.playerSelectionScreen, links);
  }
  clickOnEveryButton(world, &clickSound);
}

}  // namespace cb
