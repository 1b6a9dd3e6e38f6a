#include "game/scenes/menu_store_panels.h"

namespace cb {

MenuStoreParts buildStorePanels(World& world, GameObject& canvas, MenuSystem& menuSystem, Menu& menu) {
  (void)world;
  (void)canvas;
  (void)menuSystem;
  (void)menu;
  return {};
}

}  // namespace cb
