/*
 * Fetches the GameState that an engine holds as a service.
 */
#include "game/saved_state/game_state.h"

#include "engine/runtime/engine.h"

namespace cb {

GameState& gameState(Engine& engine) { return engine.service<GameState>(); }

}  // namespace cb
