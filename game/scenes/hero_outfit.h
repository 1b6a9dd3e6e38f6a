#pragma once
// The hats and glasses a hero model carries: child objects named "RealHat" (its own
// headgear, shown), "Hat1".."Hat4" and "Glass1".."Glass4" (hidden). The renderer dresses
// the figure from which of them are shown.
#include <array>

#include "engine/core/ref.h"

namespace cb {

class GameObject;

struct HeroOutfit {
  ObjectRef realHat;
  std::array<ObjectRef, 4> hats;
  std::array<ObjectRef, 4> glasses;
};

HeroOutfit addHeroOutfit(GameObject& hero);
// The outfit and the PlayerManager that dresses the hero from the saves.
HeroOutfit dressFromSaves(GameObject& hero);

// What the figure shows: 0 for its own headgear (or bare, when that is hidden too) or the
// hat 1..4; 0 for no glasses or the glasses 1..4.
int shownHat(const GameObject& hero);
int shownGlasses(const GameObject& hero);
bool shownOwnHeadgear(const GameObject& hero);

}  // namespace cb
