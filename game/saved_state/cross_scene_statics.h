#pragma once

namespace cb {

class Engine;

// Every cross-scene value of this engine back to its launch value.
void resetCrossSceneStatics(Engine& engine);
// Makes the values reachable by name ("LevelSystem.Level_No") for scripts and tests; the
// names are the same for every engine, each engine's values its own.
void registerCrossSceneStatics();

}  // namespace cb
