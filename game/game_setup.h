#pragma once

namespace cb {

class Engine;

// Everything the game adds to a fresh engine: scenes, named statics and component types.
// Also puts every cross-scene static back to its launch value.
void setUpGame(Engine& engine);

}  // namespace cb
