#pragma once
// How the game's fighters look: each hero in bright colours of its own, enemies in darker
// tones by kind (a Brute broad, the Boss tallest).
#include "engine/render/frame_collector.h"
#include "engine/render/frame_view.h"

namespace cb {

class GameObject;

// Heroes are objects tagged "Player" named after a hero; enemies are tagged "Enemy" and
// named after their kind (a copy may carry a suffix). Anything else gets a neutral look.
FigureLook fighterLook(const GameObject& object);

// The move a fighter plays (from its animator), its running speed signal and, for enemies
// still standing, its health for the bar over its head.
FigureState fighterState(const GameObject& object);

}  // namespace cb
