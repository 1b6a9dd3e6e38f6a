#include "game/front_end/player_manager.h"

#include <cstddef>

#include "engine/core/game_object.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"

namespace cb {
namespace {

// Shows the k-th of four (1-based) and hides the other three; 0 hides all four.
void showOneOf(const std::array<ObjectRef, 4>& items, int k) {
  for (std::size_t i = 0; i < items.size(); ++i) show(items[i], static_cast<int>(i) + 1 == k);
}

}  // namespace

void PlayerManager::update() {
  // A group with no flag set leaves the model as the scene made it; with several set, the
  // one applied last wins.
  for (int k = 1; k <= 4; ++k) {
    if (prefs().getInt(PrefKeys::Hat[k - 1], 0) == 1) {
      show(RealHat, false);
      showOneOf(hats(), k);
    }
  }
  if (prefs().getInt(PrefKeys::NoneHat, 0) == 1) {
    show(RealHat, true);
    showOneOf(hats(), 0);
  }
  for (int k = 1; k <= 4; ++k) {
    if (prefs().getInt(PrefKeys::Glass[k - 1], 0) == 1) showOneOf(glasses(), k);
  }
  if (prefs().getInt(PrefKeys::NoneGlass, 0) == 1) showOneOf(glasses(), 0);
}

void PlayerManager::describe(TypeBuilder<PlayerManager>& t) {
  t.field("Glass1", &PlayerManager::Glass1)
      .field("Glass2", &PlayerManager::Glass2)
      .field("Glass3", &PlayerManager::Glass3)
      .field("Glass4", &PlayerManager::Glass4)
      .field("RealHat", &PlayerManager::RealHat)
      .field("Hat1", &PlayerManager::Hat1)
      .field("Hat2", &PlayerManager::Hat2)
      .field("Hat3", &PlayerManager::Hat3)
      .field("Hat4", &PlayerManager::Hat4);
}

}  // namespace cb
