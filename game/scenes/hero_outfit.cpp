/*
 * Gives a hero its headgear and glasses as named child objects and reads back which of them are
 * showing. The two sides share only the children's names and active flags, so a name changed where
 * the items are made must change in the lookups too.
 */
#include "game/scenes/hero_outfit.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/front_end/player_manager.h"

namespace cb {
namespace {

constexpr const char* kRealHat = "RealHat";

// Reads the child's own flag, so the answer is the same while the hero itself is inactive. A
// missing child counts as not shown.
bool childShown(const GameObject& hero, const std::string& name) {
  const GameObject* child = hero.transform().find(name).get();
  return child && child->activeSelf();
}

// The lowest number wins when several are shown: with Hat2 and Hat4 active the result is 2.
int firstShown(const GameObject& hero, const char* prefix) {
  for (int k = 1; k <= 4; ++k) {
    if (childShown(hero, prefix + std::to_string(k))) return k;
  }
  return 0;
}

}  // namespace

HeroOutfit addHeroOutfit(GameObject& hero) {
  World& world = hero.world();
  HeroOutfit outfit;
  outfit.realHat = world.createObject(kRealHat, hero.ref()).ref();
  for (int k = 1; k <= 4; ++k) {
    GameObject& hat = world.createObject("Hat" + std::to_string(k), hero.ref());
    hat.setActive(false);
    // Items are numbered from 1 but stored from 0, so Hat1 is hats[0].
    outfit.hats[static_cast<std::size_t>(k - 1)] = hat.ref();
    GameObject& glasses = world.createObject("Glass" + std::to_string(k), hero.ref());
    glasses.setActive(false);
    outfit.glasses[static_cast<std::size_t>(k - 1)] = glasses.ref();
  }
  return outfit;
}

HeroOutfit dressFromSaves(GameObject& hero) {
  const HeroOutfit outfit = addHeroOutfit(hero);
  auto& manager = hero.addComponent<PlayerManager>();
  manager.RealHat = outfit.realHat;
  manager.Hat1 = outfit.hats[0];
  manager.Hat2 = outfit.hats[1];
  manager.Hat3 = outfit.hats[2];
  manager.Hat4 = outfit.hats[3];
  manager.Glass1 = outfit.glasses[0];
  manager.Glass2 = outfit.glasses[1];
  manager.Glass3 = outfit.glasses[2];
  manager.Glass4 = outfit.glasses[3];
  return outfit;
}

int shownHat(const GameObject& hero) { return firstShown(hero, "Hat"); }
int shownGlasses(const GameObject& hero) { return firstShown(hero, "Glass"); }
bool shownOwnHeadgear(const GameObject& hero) { return childShown(hero, kRealHat); }

}  // namespace cb
