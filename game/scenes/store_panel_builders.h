#pragma once
// The panels of the menu's hero screens, each built by its own file, and what they hand each
// other: the store assembles them.
#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "game/scenes/hero_outfit.h"
#include "game/scenes/store_panel_widgets.h"

namespace cb {

class Button;
class GameObject;
class World;

namespace store_panels {

// The stand, its six models and the camera before it.
struct Scenery {
  ObjectRef root;
  std::array<ObjectRef, kHeroes> models;
  std::array<HeroOutfit, kHeroes> outfits;
};

// The hero store, as the showroom and its hats and glasses panels reach it.
struct HeroStore {
  ObjectRef panel;
  ObjectRef dialogue;
  std::vector<ObjectRef> pictures;  // the heroes' pictures, dressed by the hats and glasses panels
};

// The showroom and the hats and glasses panels it opens.
struct Showroom {
  ObjectRef panel;
  ObjectRef hats;
  ObjectRef glasses;
};

// The hats and glasses panels of the showroom.
struct LookPanels {
  ObjectRef hats;
  ObjectRef glasses;
};

// The hero carousel, hidden, with its select buttons not yet led anywhere.
ObjectRef buildCarousel(GameObject& canvas);
Scenery buildScenery(World& world);
Showroom buildShowroom(GameObject& store, const Scenery& scenery, const HeroStore& heroStore);
// Opened by the showroom's hats and glasses buttons; reset takes the looks off again.
LookPanels buildLookPanels(GameObject& room, const HeroStore& heroStore, Button& hatsButton, Button& glassesButton,
                           Button& reset);
// Puts `StoreManager` beside the menu's controller, which is where the hero store sits.
HeroStore buildHeroStore(GameObject& store, GameObject& menuSystemObject);

}  // namespace store_panels
}  // namespace cb
