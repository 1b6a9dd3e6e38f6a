#pragma once
// Builders of the front-end scenes: the splash, the menu (also loaded as "HomeScene"), the
// loading screen of the mission path, "MainMenu" and the consent gate.

namespace cb {

class World;

void buildSplashScene(World& world);
void buildMenuScene(World& world);
void buildLoadingScreenScene(World& world);
void buildMainMenuScene(World& world);
void buildConsentGateScene(World& world);

}  // namespace cb
