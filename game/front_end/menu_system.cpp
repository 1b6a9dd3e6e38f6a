/*
 * Controls the main menu's panels, audio switches, back key and the way into gameplay.
 * PanelActivity sets the six main panels together, while smaller dialogues are shown and hidden
 * over them one by one. On start a saved flag picks the first panel and the saved switches decide
 * whether audio plays; each frame then refreshes the cash texts and checks the back key. Quitting
 * and entering gameplay both show the loading panel first and finish in a second method called by
 * name after a delay. The back key also steers the screens of the separate Menu component.
 */
#include "game/front_end/menu_system.h"

#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/advertising_service.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/front_end/loading_bar.h"
#include "game/front_end/menu.h"
#include "game/saved_state/audio_switch.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"
#include "game/services/services.h"
#include "game/saved_state/game_state.h"

namespace cb {
namespace {

// An unset reference counts as not shown, so closeTopPanel passes over panels a scene does not
// have.
bool shown(ObjectRef ref) {
  const GameObject* o = ref.get();
  return o && o->activeInHierarchy();
}

// Puts one of a switch's two looks on its button image.
void putLook(const Ref<Image>& button, const std::vector<Ref<Image>>& looks, std::size_t index) {
  // A missing button, list entry or look leaves the current picture unchanged. Colour and sprite
  // are copied together because a look consists of both.
  Image* target = button.get();
  if (!target || index >= looks.size()) return;
  const Image* look = looks[index].get();
  if (!look) return;
  target->color = look->color;
  target->sprite = look->sprite;
}

}  // namespace

// Both switches drive the one pause of all audio, so both show, and both keys keep, what
// actually plays: a switch that looked on over silent audio (or off while all played) would
// tell the player the wrong thing.
void MenuSystem::showAudio(bool on) {
  // Entry 0 of each list is the look for on and entry 1 the look for off.
  putLook(Soundbtn, SoundOnOff, on ? 0 : 1);
  putLook(Musicdbtn, MusicOnOff, on ? 0 : 1);
  gameState(*this).IsSound = on;
  gameState(*this).IsMusic = on;
}

// The keys store the reverse of the flag: 0 means on and 1 means off. Both are written together so
// that neither switch can contradict the other at the next start.
void MenuSystem::switchAudio(bool on) {
  Audio::of(engine()).setPaused(!on);
  const int stored = on ? 0 : 1;
  prefs().setMany({{PrefKeys::sound, stored}, {PrefKeys::music, stored}});
  showAudio(on);
}

// A missing flag or music key is filled with 0, which means main menu first and music on. The
// audio state is applied and shown here without being saved; only switchAudio writes both keys.
void MenuSystem::start() {
  if (!prefs().hasKey(PrefKeys::isLevelSelection)) prefs().setInt(PrefKeys::isLevelSelection, 0);
  if (prefs().getInt(PrefKeys::isLevelSelection) == 1) {
    PanelActivity(false, false, true, false, false, false);
    // The request to open level selection holds for one start: it is cleared at once, so the next
    // start shows the main menu unless the flag is set again.
    prefs().setInt(PrefKeys::isLevelSelection, 0);
  } else {
    PanelActivity(true, false, false, false, false, false);
  }
  if (!prefs().hasKey(PrefKeys::music)) prefs().setInt(PrefKeys::music, 0);
  // Either switch left off keeps the menu silent, the sound switch too.
  const bool on = !audioSwitchedOff(prefs());
  Audio::of(engine()).setPaused(!on);
  showAudio(on);
  advertising().ShowTopBanner();
}

void MenuSystem::update() {
  // Reads the saved amount each frame, so spending or earning shows at once. Both texts are
  // optional and get the same whole number, without decimals.
  TotalCash_ = static_cast<float>(prefs().getInt(PrefKeys::TotalCash, 0));
  const std::string cash = std::to_string(static_cast<long long>(TotalCash_));
  if (Text* t = TotalCash.get()) t->setText(cash);
  if (Text* t = TotalCash2.get()) t->setText(cash);
  if (Input::of(engine()).backPressed()) onBackKey();
}

// The back key closes what lies on top, one thing a press, the way its own close or back
// button would; only the main menu itself, with nothing open over it, starts the quit
// sequence (under an open panel its dialogue could not be seen).
void MenuSystem::onBackKey() {
  // True means this press has already closed something, so it must not start the quit sequence as
  // well.
  if (closeTopPanel()) return;
  const Menu* screens = menu.get();
  // Without a Menu component or a background set in it, the visible menu panel alone is enough to
  // quit.
  if (shown(MenuPanel) && (!screens || !screens->menuBG || shown(screens->menuBG))) ShowQuit();
}

// Checks run from the topmost layer down and stop at the first hit, so the order decides what one
// press closes. With the store message open over a setting panel, the first press hides the
// message and the second the setting panel. Returns false when nothing was open.
bool MenuSystem::closeTopPanel() {
  if (shown(StoreMessage)) {
    show(StoreMessage, false);
    return true;
  }
  if (shown(QuitPanel)) {
    // Goes through the No button's method, which brings the menu panel back; merely hiding the
    // quit panel would leave none of the six main panels shown.
    OnClickNO();
    return true;
  }
  Menu* screens = menu.get();
  if (screens && shown(screens->exitScreen)) {
    screens->OnExitNo();
    return true;
  }
  // Pairs each dialogue with the method that closes it. If several are open, the earlier entry
  // goes first, so a new dialogue belongs at the place that matches its layer.
  const struct {
    ObjectRef panel;
    void (MenuSystem::*close)();
  } dialogues[] = {{FeedBackPanel, &MenuSystem::OnFeedBackClose}, {PrivecyPanel, &MenuSystem::OnPrivacyCloss},
                   {HelpPanel, &MenuSystem::closeHelp},           {SettingPanel, &MenuSystem::OnSettingClose},
                   {HatsPanel, &MenuSystem::OnHatsCross},         {Shadespanel, &MenuSystem::OnShadesCross}};
  for (const auto& d : dialogues) {
    if (shown(d.panel)) {
      (this->*d.close)();
      return true;
    }
  }
  if (!screens) return false;
  // The screens of the missions path lie over the main menu's panel: back goes one back.
  if (shown(screens->LevelSelectionScreen)) {
    screens->OnBackBtnPressed("LevelSelection");
    return true;
  }
  if (shown(screens->MissionSelectionScreen)) {
    // This hides the missions and shows the hero screen. If that screen is not set, the second
    // call goes on to restore the menu's buttons and background.
    screens->OnBackBtnPressed("MissionSelection");
    // Without a hero screen the missions are the first screen of the path.
    if (!screens->PlayerSelectionScreen) screens->OnBackBtnPressed("PlayerSelection");
    return true;
  }
  if (shown(screens->PlayerSelectionScreen)) {
    screens->OnBackBtnPressed("PlayerSelection");
    return true;
  }
  return false;
}

// Gives the help panel a method of the form that the table in closeTopPanel needs.
void MenuSystem::closeHelp() { show(HelpPanel, false); }

// Sets all six panels on every call, so a panel not asked for is hidden. Dialogues such as
// PrivecyPanel and HatsPanel are not touched. The arguments are easily swapped: level selection is
// the third, loading the fifth.
void MenuSystem::PanelActivity(bool isMenu, bool isSetting, bool isLevelSelection, bool isQuit, bool isLoading,
                               bool isStore) {
  show(MenuPanel, isMenu);
  show(LevelSelectionPanel, isLevelSelection);
  show(SettingPanel, isSetting);
  show(QuitPanel, isQuit);
  show(LoadingPanel, isLoading);
  show(StorePanel, isStore);
}

// Also restores normal time and the main camera, which OnclickPlay switches off.
void MenuSystem::MainMunuCalling() {
  PanelActivity(true, false, false, false, false, false);
  time().setTimeScale(1.0);
  show(MainCamera, true);
}

void MenuSystem::StartLoading() { PanelActivity(true, false, false, false, false, false); }

void MenuSystem::ShowLevelSelection() { PanelActivity(false, false, true, false, false, false); }

// Play opens the store panel in place of the menu, whereas OnclickStore leaves the menu panel and
// camera as they are.
void MenuSystem::OnclickPlay() {
  show(MenuPanel, false);
  show(StorePanel, true);
  show(StoreElements, true);
  show(MainCamera, false);
}

void MenuSystem::OnclickStore() {
  show(LoadingPanel, false);
  show(StorePanel, true);
  show(StoreElements, true);
}

void MenuSystem::OnClickSetting() { show(SettingPanel, true); }
void MenuSystem::OnSettingClose() { show(SettingPanel, false); }
void MenuSystem::OnClickPrivecyB() { show(PrivecyPanel, true); }
void MenuSystem::OnPrivacyCloss() { show(PrivecyPanel, false); }

// Unlike OnPrivacyCloss, this also brings the menu panel back.
void MenuSystem::cross() {
  show(PrivecyPanel, false);
  show(MenuPanel, true);
}

void MenuSystem::OnFeedBackClose() { show(FeedBackPanel, false); }
void MenuSystem::OnHatsClick() { show(HatsPanel, true); }
void MenuSystem::OnHatsCross() { show(HatsPanel, false); }
void MenuSystem::OnShadesClick() { show(Shadespanel, true); }
void MenuSystem::OnShadesCross() { show(Shadespanel, false); }

// Both switches flip the same state, since showAudio keeps IsSound and IsMusic equal.
void MenuSystem::OnClickSound() { switchAudio(!gameState(*this).IsSound); }
void MenuSystem::OnClicMusic() { switchAudio(!gameState(*this).IsMusic); }

// The loading panel covers the wait, and forQuit then puts the quit dialogue in its place. The
// menu panel stays shown meanwhile.
void MenuSystem::ShowQuit() {
  show(LoadingPanel, true);
  invoke("forQuit", kQuitDelay);
  advertising().ShowFullScreenAd();
}

void MenuSystem::forQuit() {
  // A second back press during the wait can queue this again; with the dialogue already open there
  // is nothing to do.
  if (shown(QuitPanel)) return;
  PanelActivity(false, false, false, true, false, false);
  show(LoadingPanel, false);
}

void MenuSystem::OnClickYES() { Platform::of(engine()).quit(); }
void MenuSystem::OnClickNO() { MainMunuCalling(); }

// The level must already be in the game state, as LevelSystem::OnClickNext ensures, because
// nothing here passes it on.
void MenuSystem::LoadGamePlay() {
  PanelActivity(false, false, false, false, true, false);
  invoke("LoadGamePlayNow", kGameplayDelay);
}

void MenuSystem::LoadGamePlayNow() {
  // Repeated because another panel call during the delay, such as MainMunuCalling, may have hidden
  // the loading panel.
  PanelActivity(false, false, false, false, true, false);
  engine().scenes().loadAsync(kGameplaySceneIndex);
}

void MenuSystem::OnClickRateUs() { openStorePage(engine()); }
void MenuSystem::OnClickprivecy() { Platform::of(engine()).openUrl(Settings::of(engine()).get().privacyPolicyPage); }

void MenuSystem::OnClickLeaderboard() {
  // The leaderboard's score is the player's progress on the level ladder.
  log().error("leaderboard working");
  // The fallback of 0 applies only while no level has been saved; LevelSystem::awake saves 1 when
  // the key is missing.
  reportLeaderboardScore(engine(), prefs().getInt(PrefKeys::level, 0));
}

void MenuSystem::describe(TypeBuilder<MenuSystem>& t) {
  // The names forQuit and LoadGamePlayNow are also the strings given to invoke, so both places
  // must agree. IsSound and IsMusic are getters because they live in the game state, not in this
  // component.
  t.op("PanelActivity", &MenuSystem::PanelActivity)
      .op("MainMunuCalling", &MenuSystem::MainMunuCalling)
      .op("StartLoading", &MenuSystem::StartLoading)
      .op("ShowLevelSelection", &MenuSystem::ShowLevelSelection)
      .op("OnclickPlay", &MenuSystem::OnclickPlay)
      .op("OnclickStore", &MenuSystem::OnclickStore)
      .op("OnClickSetting", &MenuSystem::OnClickSetting)
      .op("OnSettingClose", &MenuSystem::OnSettingClose)
      .op("OnClickPrivecyB", &MenuSystem::OnClickPrivecyB)
      .op("OnPrivacyCloss", &MenuSystem::OnPrivacyCloss)
      .op("cross", &MenuSystem::cross)
      .op("OnFeedBackClose", &MenuSystem::OnFeedBackClose)
      .op("OnHatsClick", &MenuSystem::OnHatsClick)
      .op("OnHatsCross", &MenuSystem::OnHatsCross)
      .op("OnShadesClick", &MenuSystem::OnShadesClick)
      .op("OnShadesCross", &MenuSystem::OnShadesCross)
      .op("OnClickSound", &MenuSystem::OnClickSound)
      .op("OnClicMusic", &MenuSystem::OnClicMusic)
      .op("ShowQuit", &MenuSystem::ShowQuit)
      .op("forQuit", &MenuSystem::forQuit)
      .op("OnClickYES", &MenuSystem::OnClickYES)
      .op("OnClickNO", &MenuSystem::OnClickNO)
      .op("LoadGamePlay", &MenuSystem::LoadGamePlay)
      .op("LoadGamePlayNow", &MenuSystem::LoadGamePlayNow)
      .op("OnClickRateUs", &MenuSystem::OnClickRateUs)
      .op("OnClickprivecy", &MenuSystem::OnClickprivecy)
      .op("OnClickLeaderboard", &MenuSystem::OnClickLeaderboard)
      .getter("IsSound", [](const Component& c) { return gameState(c).IsSound; })
      .getter("IsMusic", [](const Component& c) { return gameState(c).IsMusic; })
      .field("MainCamera", &MenuSystem::MainCamera)
      .field("MenuPanel", &MenuSystem::MenuPanel)
      .field("LevelSelectionPanel", &MenuSystem::LevelSelectionPanel)
      .field("QuitPanel", &MenuSystem::QuitPanel)
      .field("LoadingPanel", &MenuSystem::LoadingPanel)
      .field("StorePanel", &MenuSystem::StorePanel)
      .field("SettingPanel", &MenuSystem::SettingPanel)
      .field("PrivecyPanel", &MenuSystem::PrivecyPanel)
      .field("FeedBackPanel", &MenuSystem::FeedBackPanel)
      .field("HatsPanel", &MenuSystem::HatsPanel)
      .field("Shadespanel", &MenuSystem::Shadespanel)
      .field("StoreElements", &MenuSystem::StoreElements)
      .field("StoreMessage", &MenuSystem::StoreMessage)
      .field("HelpPanel", &MenuSystem::HelpPanel)
      .field("menu", &MenuSystem::menu)
      .field("_TotalCash", &MenuSystem::TotalCash_)
      .field("TotalCash", &MenuSystem::TotalCash)
      .field("TotalCash2", &MenuSystem::TotalCash2)
      .field("Soundbtn", &MenuSystem::Soundbtn)
      .field("Musicdbtn", &MenuSystem::Musicdbtn)
      .field("SoundOnOff", &MenuSystem::SoundOnOff)
      .field("MusicOnOff", &MenuSystem::MusicOnOff);
}

}  // namespace cb
