#pragma once

namespace cb {

// Every cross-scene static back to its launch value (app start and tests).
void resetCrossSceneStatics();
// Makes the statics reachable by name ("LevelSystem.Level_No") for scripts and tests.
void registerCrossSceneStatics();

}  // namespace cb
