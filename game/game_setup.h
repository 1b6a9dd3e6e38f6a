#pragma once

namespace cb {

class Engine;

// Everything the game adds to a fresh engine: scenes, named statics and component types.
// Also puts every cross-scene static back to its launch value, and has the advertising
// service draw its cards (give the run its service before this).
void setUpGame(Engine& engine);

}  // namespace cb
