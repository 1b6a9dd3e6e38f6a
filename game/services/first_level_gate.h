#pragma once
// A fresh install meets the game before its adverts: no interstitial shows until a first
// level has been played through (won or lost, its end screen shown). The fact is saved, so
// it holds for every later run; a save with progress past level 1 has played one already.
#include <string>

#include "engine/core/component.h"

namespace cb {

struct AdSettings;
class Engine;
class PreferenceStore;

bool levelPlayedThrough(const PreferenceStore& store);
// Saves the fact the first time; once saved, later calls write nothing.
void notePlayedThrough(PreferenceStore& store);
// Why interstitials wait now ("" once a level was played, or when the settings say not to).
std::string firstLevelHold(const PreferenceStore& store, const AdSettings& ads);
// The game's rule on the engine's adverts: interstitials wait for its first level played.
// Set up with the game; a service given to the engine later takes it again from here.
void holdInterstitialsUntilPlayed(Engine& engine);

// On each of the level's end screens: shown, the level has been played through.
class PlayedThroughMark : public ComponentOf<PlayedThroughMark> {
 public:
  static constexpr const char* kTypeName = "PlayedThroughMark";
  void onEnable() override;
  static void describe(TypeBuilder<PlayedThroughMark>&) {}
};

}  // namespace cb
