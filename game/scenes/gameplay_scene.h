#pragma once
// The "Gameplay" scene: the level director with both set-up components, the level
// controller, the six heroes, the enemy templates, every level record's points, and the
// HUD objects the set-up shows and hides.
#include <string>

namespace cb {

class World;

// Heroes of the gameplay scene, in "SelectedPlayer" order.
inline constexpr int kHeroCount = 6;
const char* heroName(int index);

void buildGameplayScene(World& world);

}  // namespace cb
