#pragma once
// Every sound the game plays, made once at start-up from recipes (there are no recorded
// sound files): "complete", "failed", "reward", "hit", "clock_tick", "heartbeat", "click",
// "gameplay_music" (a short loop), "punch", "kick", "explosion", "swing", "death",
// "landing", "crack".
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/clip_synth.h"

namespace cb {

class ClipLibrary {
 public:
  explicit ClipLibrary(const std::vector<ClipRecipe>& recipes);

  // The game's own clips, made on first use and kept for the run.
  static const ClipLibrary& builtIn();
  static std::vector<ClipRecipe> builtInRecipes();

  // Null when there is no clip of that name.
  const Clip* find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::vector<Clip> clips_;
};

}  // namespace cb
