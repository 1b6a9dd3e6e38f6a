#pragma once
// The main menu's controller: its panels, the coin displays, the sound and music switches,
// the back key and the quit sequence, the top banner, and the start of a level.
#include <vector>

#include "engine/core/component.h"
#include "game/saved_state/game_state.h"

namespace cb {

class Image;
class Menu;
class Text;

class MenuSystem : public ComponentOf<MenuSystem> {
 public:
  static constexpr const char* kTypeName = "MenuSystem";


  ObjectRef MainCamera;
  ObjectRef MenuPanel;
  ObjectRef LevelSelectionPanel;
  ObjectRef QuitPanel;
  ObjectRef LoadingPanel;
  ObjectRef StorePanel;
  ObjectRef SettingPanel;
  ObjectRef PrivecyPanel;
  ObjectRef FeedBackPanel;
  ObjectRef HatsPanel;
  ObjectRef Shadespanel;
  ObjectRef StoreElements;
  // The hero store's message dialogue, which the back key closes (empty until the store is
  // in the scene).
  ObjectRef StoreMessage;
  // The How to Play panel, and the menu's second controller with its screens and exit
  // dialogue: the back key closes those too (either may be empty).
  ObjectRef HelpPanel;
  Ref<Menu> menu;
  float TotalCash_ = 0.0f;
  Ref<Text> TotalCash;
  Ref<Text> TotalCash2;
  Ref<Image> Soundbtn;
  Ref<Image> Musicdbtn;
  std::vector<Ref<Image>> SoundOnOff;  // 0: the on look, 1: the off look
  std::vector<Ref<Image>> MusicOnOff;

  static constexpr double kQuitDelay = 4.0;
  static constexpr double kGameplayDelay = 2.0;
  static constexpr int kGameplaySceneIndex = 2;

  void awake() override { gameState(*this).menuSystem = this; }
  void start() override;
  void update() override;

  void PanelActivity(bool isMenu, bool isSetting, bool isLevelSelection, bool isQuit, bool isLoading, bool isStore);
  void MainMunuCalling();
  void StartLoading();
  void ShowLevelSelection();
  void OnclickPlay();
  void OnclickStore();
  void OnClickSetting();
  void OnSettingClose();
  void OnClickPrivecyB();
  void OnPrivacyCloss();
  void cross();
  void OnFeedBackClose();
  void OnHatsClick();
  void OnHatsCross();
  void OnShadesClick();
  void OnShadesCross();
  void OnClickSound();
  void OnClicMusic();
  void ShowQuit();
  void forQuit();
  void OnClickYES();
  void OnClickNO();
  void LoadGamePlay();
  void OnClickRateUs();
  void OnClickprivecy();
  void OnClickLeaderboard();

  static void describe(TypeBuilder<MenuSystem>& t);

 private:
  void LoadGamePlayNow();
  void onBackKey();
  bool closeTopPanel();
  void closeHelp();
  void showAudio(bool on);
  void switchAudio(bool on);
};

}  // namespace cb
