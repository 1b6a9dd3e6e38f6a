/*
 * Builds the menu's carousel, stand scenery and store screens in dependency order, then joins them
 * up. The scenery and the hero store come before the showroom because the showroom is built from
 * both. The results go out twice: as raw pointers in the returned parts and as refs in the
 * controller's store fields. The second overload gathers its links from the menu and forwards to
 * the first.
 */
#include "game/scenes/menu_store_panels.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/front_end/menu.h"
#include "game/front_end/menu_system.h"
#include "game/scenes/store_panel_builders.h"

namespace cb {

using store_panels::buildCarousel;
using store_panels::buildHeroStore;
using store_panels::buildScenery;
using store_panels::buildShowroom;
using store_panels::HeroStore;
using store_panels::Scenery;
using store_panels::Showroom;
using store_panels::switchTo;

MenuStoreParts buildStorePanels(World& world, GameObject& canvas, MenuSystem& menuSystem,
                                const StorePanelLinks& links) {
  GameObject& menuSystemObject = menuSystem.gameObject();
  MenuStoreParts out;
  const ObjectRef carousel = buildCarousel(canvas);
  if (GameObject* screen = carousel.get()) linkCarousel(*screen, links);

  const Scenery scenery = buildScenery(world);
  // The store panel itself is clear: the stand shows through between its rows.
  GameObject& store = UiBuilder::group(canvas, "StorePanel", Placement::stretch());
  // The panel is hidden before its two children, the hero store and the showroom, are built under
  // it, so showing the store later means activating this one object.
  store.setActive(false);
  const HeroStore heroStore = buildHeroStore(store, menuSystemObject);
  const Showroom showroom = buildShowroom(store, scenery, heroStore);
  // The two tabs point at each other's panels, so one must wait: the hero store's tab is wired
  // here, once the showroom exists, while buildShowroom wires the opposite one. If the panel or
  // its tab isn't found, the tab is left unwired.
  if (GameObject* panel = heroStore.panel.get()) {
    if (GameObject* tab = panel->transform().find("ShowroomTab").get()) {
      if (auto* b = tab->getComponent<Button>()) switchTo(*b, showroom.panel, heroStore.panel);
    }
  }
  out.playerSelectionScreen = carousel.get();
  out.storePanel = &store;
  out.storeElements = scenery.root.get();
  out.hatsPanel = showroom.hats.get();
  out.shadesPanel = showroom.glasses.get();
  out.storeMessage = heroStore.dialogue.get();

  menuSystem.StorePanel = store.ref();
  menuSystem.StoreElements = scenery.root;
  menuSystem.HatsPanel = showroom.hats;
  menuSystem.Shadespanel = showroom.glasses;
  menuSystem.StoreMessage = heroStore.dialogue;
  return out;
}

MenuStoreParts buildStorePanels(World& world, GameObject& canvas, MenuSystem& menuSystem, Menu& menu) {
  StorePanelLinks links;
  links.missionSelectionScreen = menu.MissionSelectionScreen;
  // With no wallet text the link keeps its default value, and the rest is still built.
  if (Text* wallet = menu.Wallet.get()) links.menuWallet = wallet->object();
  links.menu = menu.object();
  return buildStorePanels(world, canvas, menuSystem, links);
}

}  // namespace cb
