#pragma once
// The hook where the menu scene gets its store: the hero carousel (PlayerSelection with its
// CharacterSelection cards), the showroom with hats and glasses (StoreSystem) and the hero
// store with its dialogue (StoreManager). What it leaves empty, the menu does without: play
// then goes straight on to level selection with the saved hero, and the mission button
// straight to the mission screen.

namespace cb {

class GameObject;
class Menu;
class MenuSystem;
class World;

struct MenuStoreParts {
  GameObject* storePanel = nullptr;             // MenuSystem.StorePanel, opened by play
  GameObject* storeElements = nullptr;          // its scenery
  GameObject* hatsPanel = nullptr;              // MenuSystem.HatsPanel
  GameObject* shadesPanel = nullptr;            // MenuSystem.Shadespanel
  GameObject* storeMessage = nullptr;           // the hero store's dialogue the back key closes
  GameObject* playerSelectionScreen = nullptr;  // Menu.PlayerSelectionScreen, the hero carousel
};

// Builds the store panels under `canvas` (the menu's canvas, 1280x720 units fitted into the
// window) and wires them to the menu's two controllers.
MenuStoreParts buildStorePanels(World& world, GameObject& canvas, MenuSystem& menuSystem, Menu& menu);

}  // namespace cb
