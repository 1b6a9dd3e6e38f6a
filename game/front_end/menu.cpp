/*
 * Runs the menu's overlay, wallet and path of screens by switching objects on and off. Play leads
 * to the hero screen, and a pressed mission leads to its level panel; the back method undoes one
 * step, chosen by the name of the screen being left. The chosen mission goes both to the shared
 * game state and to the preferences. The start overlay runs as a sequence beside the per-frame
 * update, which fills its bar.
 */
#include "game/front_end/menu.h"

#include "engine/animation/tweens.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/front_end/loading_bar.h"
#include "game/saved_state/constants.h"
#include "game/saved_state/game_data.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"
#include "game/services/services.h"
#include "game/saved_state/game_state.h"

namespace cb {

void Menu::start() {
  startSequence(loadingOverlay());
  time().setTimeScale(1.0);
  // Card "1" belongs to hero 0, the hero that is always owned, so its key is written at every menu
  // start.
  prefs().setInt(PrefKeys::Card("1"), 1);
  log().info("current mission " + std::to_string(GameData::GetCurrentMission(prefs())));
  if (title) Tweens::of(world()).scale(title, Vec3(kTitlePulse, kTitlePulse, 1.0f), 0.5f).loops(-1, LoopType::PingPong);
}

// The bar fills at 0.5 per second and is therefore full as the two seconds end. It is emptied
// before the panel is hidden, so a later showing starts from zero.
Sequence Menu::loadingOverlay() {
  co_await wait(kOverlaySeconds);
  if (Image* bar = loadingBar.get()) bar->setFill(0.0f);
  show(loadingPanel, false);
}

void Menu::update() {
  // Read from the preferences each frame, so a changed coin count appears without any notice to
  // this class.
  if (Text* w = Wallet.get()) w->setText("$ " + std::to_string(GameData::GetRewardCoin(prefs())));
  const GameObject* overlay = loadingPanel.get();
  // The fill advances only while the overlay is really visible, with its parents active too;
  // otherwise the emptied bar would fill again behind the scenes.
  if (overlay && overlay->activeInHierarchy()) growLoadingBar(loadingBar, loadingText, kOverlayFillPerSecond);
}

void Menu::click() {
  if (AudioSource* s = ButtonClickSound.get()) s->Play();
}

// Hiding menuBG matters beyond looks: MenuSystem::onBackKey takes a visible background as a sign
// that the main menu is on top.
void Menu::OnPlayBtnPressed() {
  click();
  MenuBtnsEnable(false);
  show(menuBG, false);
  show(PlayerSelectionScreen, true);
}

void Menu::MenuBtnsEnable(bool value) {
  for (ObjectRef b : menuBtns) show(b, value);
}

// The name is that of the screen being left, and must match exactly; an unknown name only plays
// the click. MenuSystem::closeTopPanel passes the same three names for the back key.
void Menu::OnBackBtnPressed(std::string panel) {
  click();
  if (panel == "PlayerSelection") {
    show(PlayerSelectionScreen, false);
    MenuBtnsEnable(true);
    show(menuBG, true);
    if (Text* w = Wallet.get()) show(w->object(), true);
  } else if (panel == "MissionSelection") {
    show(MissionSelectionScreen, false);
    show(PlayerSelectionScreen, true);
  } else if (panel == "LevelSelection") {
    show(LevelSelectionScreen, false);
    show(MissionSelectionScreen, true);
  }
}

// The background stays shown here, so OnExitNo only has to restore the buttons.
void Menu::OnExitPressed() {
  click();
  MenuBtnsEnable(false);
  show(exitScreen, true);
}

void Menu::OnExitYes() { Platform::of(engine()).quit(); }

void Menu::OnExitNo() {
  show(exitScreen, false);
  MenuBtnsEnable(true);
}

void Menu::OnRateUs() { openStorePage(engine()); }
void Menu::MoreApps() { Platform::of(engine()).openUrl(Settings::of(engine()).get().developerPage); }
void Menu::OnPrivacyClick() { Platform::of(engine()).openUrl(Settings::of(engine()).get().privacyPolicyPage); }

void Menu::OnOtherGame(int index) {
  const auto& pages = Settings::of(engine()).get().otherGamePages;
  // The index comes from outside and the list from the settings, so a position with no page is
  // ignored.
  if (index < 0 || static_cast<std::size_t>(index) >= pages.size()) return;
  Platform::of(engine()).openUrl(pages[static_cast<std::size_t>(index)]);
}

void Menu::OnStoreclick() { show(StorePanel, true); }

void Menu::OnBackClick() {
  show(menuBG, true);
  show(StorePanel, false);
}

// The value is stored and the screens are switched before the range check. A value outside 1 to 4
// therefore still opens the level screen, but leaves the four panels and the saved mode as they
// were.
void Menu::OnMissionPressed(int value) {
  gameState(*this).constants.selectedMission = value;
  show(LevelSelectionScreen, true);
  show(MissionSelectionScreen, false);
  const ObjectRef panels[4] = {Mission1, Mission2, Mission3, Mission4};
  if (value < 1 || value > 4) return;
  // Only the pressed mission's levels: a mission visited before would otherwise stay
  // under this one's buttons.
  for (int m = 1; m <= 4; ++m) show(panels[m - 1], m == value);
  prefs().setInt(PrefKeys::mode, value);
}

void Menu::describe(TypeBuilder<Menu>& t) {
  t.op("OnPlayBtnPressed", &Menu::OnPlayBtnPressed)
      .op("MenuBtnsEnable", &Menu::MenuBtnsEnable)
      .op("OnBackBtnPressed", &Menu::OnBackBtnPressed)
      .op("OnExitPressed", &Menu::OnExitPressed)
      .op("OnExitYes", &Menu::OnExitYes)
      .op("OnExitNo", &Menu::OnExitNo)
      .op("OnRateUs", &Menu::OnRateUs)
      .op("MoreApps", &Menu::MoreApps)
      .op("OnPrivacyClick", &Menu::OnPrivacyClick)
      .op("OnStoreclick", &Menu::OnStoreclick)
      .op("OnBackClick", &Menu::OnBackClick)
      .op("OnMissionPressed", &Menu::OnMissionPressed)
      .op("OnOtherGame", &Menu::OnOtherGame)
      .field("menuBG", &Menu::menuBG)
      .field("menuBtns", &Menu::menuBtns)
      .field("loadingPanel", &Menu::loadingPanel)
      .field("loadingBar", &Menu::loadingBar)
      .field("loadingText", &Menu::loadingText)
      .field("exitScreen", &Menu::exitScreen)
      .field("PlayerSelectionScreen", &Menu::PlayerSelectionScreen)
      .field("MissionSelectionScreen", &Menu::MissionSelectionScreen)
      .field("LevelSelectionScreen", &Menu::LevelSelectionScreen)
      .field("Mission1", &Menu::Mission1)
      .field("Mission2", &Menu::Mission2)
      .field("Mission3", &Menu::Mission3)
      .field("Mission4", &Menu::Mission4)
      .field("StorePanel", &Menu::StorePanel)
      .field("title", &Menu::title)
      .field("ButtonClickSound", &Menu::ButtonClickSound)
      .field("Wallet", &Menu::Wallet);
}

}  // namespace cb
