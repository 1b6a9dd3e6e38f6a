#pragma once
// The menu's hero screens: the hero carousel (reached from the play button of the second
// menu path), and the store panel with the showroom, its hats and glasses panels and the
// hero store with its message dialogue, plus the store scenery (the stand with the six hero
// models and the camera before it). Laid out with anchors only, so they fit a phone held
// either way and a desktop window.
#include "engine/core/ref.h"

namespace cb {

class GameObject;
class Menu;
class World;

class MenuSystem;

// What the menu hands in besides its controller.
struct StorePanelLinks {
  ObjectRef missionSelectionScreen;  // where the carousel's select buttons lead
  ObjectRef menuWallet;              // the menu's reward-wallet display, shown with the carousel
  ObjectRef menu;                    // the object of `Menu`, whose back buttons the carousel uses
};

// What the menu gets back to show and hide.
struct MenuStoreParts {
  GameObject* storePanel = nullptr;             // MenuSystem.StorePanel, opened by play
  GameObject* storeElements = nullptr;          // its scenery
  GameObject* hatsPanel = nullptr;              // MenuSystem.HatsPanel
  GameObject* shadesPanel = nullptr;            // MenuSystem.Shadespanel
  GameObject* storeMessage = nullptr;           // the hero store's dialogue the back key closes
  GameObject* playerSelectionScreen = nullptr;  // Menu.PlayerSelectionScreen, the hero carousel
};

// Builds the screens under `canvas` (all hidden) and the scenery in the world (hidden),
// puts `StoreManager` beside `menuSystem` (the hero store sits with the menu's controller)
// and sets the menu controller's store fields.
MenuStoreParts buildStorePanels(World& world, GameObject& canvas, MenuSystem& menuSystem,
                                const StorePanelLinks& links);
// The same for the menu scene: the links come from the menu's second controller.
MenuStoreParts buildStorePanels(World& world, GameObject& canvas, MenuSystem& menuSystem, Menu& menu);
// Points the carousel at the menu's screens; for a menu that builds them after the store.
void linkCarousel(GameObject& playerSelectionScreen, const StorePanelLinks& links);

}  // namespace cb
