#pragma once
// Values that carry choices and counters from one scene to the next. Process-wide, never
// saved; resetCrossSceneStatics() puts them back to their launch values.

namespace cb {

struct Constants {
  static int selectedLevel;
  static int selectedMission;
  static int selectedCharacter;
  static int totalEnemies;
  static int enemiesKilled;
  static bool isEscapeLevel;
  static int numbOfAds;
  static bool levelComplete;
};

}  // namespace cb
