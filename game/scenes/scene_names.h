#pragma once
// Scene names as the game loads them, in scene-list order: the menu loads the gameplay
// scene by its position (2), so the order is part of the game.

namespace cb {

struct SceneNames {
  static constexpr const char* Splash = "SplashScene";
  static constexpr const char* MenuScene = "MenuScene";
  static constexpr const char* Gameplay = "Gameplay";
  static constexpr const char* LoadingScene = "LoadingScene";
  static constexpr const char* HomeScene = "HomeScene";
  static constexpr const char* MainMenu = "MainMenu";
  static constexpr const char* ConsentGate = "ConsentScene";  // counts launches, then "HomeScene"
};

}  // namespace cb
