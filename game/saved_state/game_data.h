#pragma once
// Typed accessors with their own defaults over three keys.

namespace cb {

struct GameData {
  static constexpr const char* currentLevel = "currentLevel";
  static constexpr const char* currentMission = "currentMission";
  static constexpr const char* TotalReward = "TotalReward";

  static int GetCurrentMission();
  static void SetCurrentMission(int value);  // values above 4 are ignored
  static int GetCurrentLevel();
  static void SetCurrentLevel(int value);  // values above 40 are ignored
  static int GetRewardCoin();
  static int GetwatchVideoreward();
  static void SetRewardCoin(int value);
};

}  // namespace cb
