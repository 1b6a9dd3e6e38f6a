#pragma once
// How the game's fighters look: each hero in bright colours of its own, enemies in darker
// tones by kind (a Brute broad, the Boss tallest).
#include "engine/render/frame_collector.h"
#include "engine/render/frame_view.h"

namespace cb {

class GameObject;
enum class EnemyKind;

// The look of hero 0..5 (another number: hero 0's) and of each kind of enemy, as they are
// drawn before a level dresses them.
FigureLook heroLook(int hero);
FigureLook enemyLook(EnemyKind kind);
// `look` in level colour `k` (0..5, the material "fighter_look_k"): a gang's shirt, a
// hero's trousers; any other k leaves it as it is.
FigureLook inLevelLook(FigureLook look, int k, bool hero);

// Heroes are objects tagged "Player" named after a hero; enemies are tagged "Enemy" and
// named after their kind (a copy may carry a suffix). Anything else gets a neutral look.
FigureLook fighterLook(const GameObject& object);

// The move a fighter plays (from its animator), its running speed signal and, for enemies
// still standing, its health for the bar over its head.
FigureState fighterState(const GameObject& object);

}  // namespace cb
