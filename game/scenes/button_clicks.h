#pragma once
// Every button of a scene answers a press with the scene's click, as a game's buttons do;
// the fight's own touch controls (punch, kick, jump, special) are left to their swings.
#include "engine/core/ref.h"

namespace cb {

class AudioSource;
class World;

// Gives every button of the world (hidden ones, and ones made later, such as the advert
// card's or a copied template's) the click after its own actions, until the next scene sets
// its own. A button whose action already clicks sounds once: the click starts again.
void clickOnEveryButton(World& world, Ref<AudioSource> click);
// The same, with a click of its own ("ButtonClickSound"), for a scene that has none.
void clickOnEveryButton(World& world);

}  // namespace cb
