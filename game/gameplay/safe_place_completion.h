#pragma once
// The win of reaching the safe house: the level-complete banner for 3 s, the loading panel
// for 3 s, then the director's End. It decides the level as it starts, so a second arrival,
// or one after the level was lost, starts nothing.
#include "engine/core/sequence.h"
#include "game/saved_state/game_state.h"

namespace cb {

inline constexpr double kSafePlaceBannerSeconds = 3.0;
inline constexpr double kSafePlaceLoadingSeconds = 3.0;

// Run by whoever arrived (the monster form, or the hero in his own form).
Sequence safePlaceCompletion(GameState& state);

}  // namespace cb
