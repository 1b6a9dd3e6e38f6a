#pragma once
// Every button of a scene answers a press with the scene's click, as a game's buttons do;
// the fight's own touch controls (punch, kick, jump, special) are left to their swings.
#include "engine/core/ref.h"

namespace cb {

class AudioSource;
class World;

// Gives each button now in the world (hidden ones too) the click after its own actions. A
// button whose action already clicks sounds once: the click starts again from its start.
void clickOnEveryButton(World& world, Ref<AudioSource> click);
// The same, with a click of its own ("ButtonClickSound"), for a scene that has none.
void clickOnEveryButton(World& world);

}  // namespace cb
