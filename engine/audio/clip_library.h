#pragma once
// Every sound the game plays, each made from its recipe the first time it is asked for
// (there are no recorded sound files), so a start-up pays only for the sounds it plays: "complete", "failed", "reward", "hit", "clock_tick", "heartbeat", "click",
// "gameplay_music" (a short loop), "punch", "kick", "explosion", "swing", "death",
// "landing", "crack".
#include <memory>
#include <mutex>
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

  // Null when there is no clip of that name. A clip once made stays where it is for the
  // library's life (a sound playing holds it); any thread may ask.
  const Clip* find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::vector<ClipRecipe> recipes_;
  mutable std::vector<std::unique_ptr<Clip>> clips_;  // one a recipe, null until asked for
  mutable std::mutex making_;
};

}  // namespace cb
