#pragma once
// The menu's second controller: the title, the short loading overlay of the scene start,
// the reward wallet, the hero, mission and level-index screens with their back buttons,
// the exit screen and the store-page and privacy links.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace cb {

class AudioSource;
class Image;
class Text;

class Menu : public ComponentOf<Menu> {
 public:
  static constexpr const char* kTypeName = "Menu";

  ObjectRef menuBG;
  std::vector<ObjectRef> menuBtns;
  ObjectRef loadingPanel;
  Ref<Image> loadingBar;
  Ref<Text> loadingText;
  ObjectRef exitScreen;
  ObjectRef PlayerSelectionScreen;
  ObjectRef MissionSelectionScreen;
  ObjectRef LevelSelectionScreen;
  ObjectRef Mission1, Mission2, Mission3, Mission4;
  ObjectRef StorePanel;
  ObjectRef title;
  Ref<AudioSource> ButtonClickSound;
  Ref<Text> Wallet;

  static constexpr double kOverlaySeconds = 2.0;
  static constexpr float kOverlayFillPerSecond = 0.5f;
  static constexpr float kTitlePulse = 1.2f;  // the title's largest scale

  void start() override;
  void update() override;

  void OnPlayBtnPressed();
  void MenuBtnsEnable(bool value);
  void OnBackBtnPressed(std::string panel);
  void OnExitPressed();
  void OnExitYes();
  void OnExitNo();
  void OnRateUs();
  void MoreApps();
  void OnPrivacyClick();
  void OnStoreclick();
  void OnBackClick();
  void OnMissionPressed(int value);
  // The other games of the studio, by their place in the settings' list.
  void OnOtherGame(int index);

  static void describe(TypeBuilder<Menu>& t);

 private:
  Sequence loadingOverlay();
  void click();
};

}  // namespace cb
