#pragma once
// Typed accessors with their own defaults over three keys of a preference store.

namespace cb {

class PreferenceStore;

struct GameData {
  static constexpr const char* currentLevel = "currentLevel";
  static constexpr const char* currentMission = "currentMission";
  static constexpr const char* TotalReward = "TotalReward";

  static int GetCurrentMission(PreferenceStore& prefs);
  static void SetCurrentMission(PreferenceStore& prefs, int value);  // values above 4 are ignored
  static int GetCurrentLevel(PreferenceStore& prefs);
  static void SetCurrentLevel(PreferenceStore& prefs, int value);  // values above 40 are ignored
  static int GetRewardCoin(PreferenceStore& prefs);
  static int GetwatchVideoreward(PreferenceStore& prefs);
  static void SetRewardCoin(PreferenceStore& prefs, int value);
};

}  // namespace cb
