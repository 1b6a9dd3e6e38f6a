#pragma once

namespace cb {

class SceneManager;

// Registers every scene of the game in scene-list order (see SceneNames).
void registerScenes(SceneManager& scenes);

}  // namespace cb
