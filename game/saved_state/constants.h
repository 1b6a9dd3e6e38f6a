#pragma once
// Values that carry choices and counters from one scene to the next. One set per engine (in
// its GameState), never saved; a new engine starts at these launch values.

namespace cb {

struct Constants {
  int selectedLevel = 1;
  int selectedMission = 1;
  int selectedCharacter = 0;
  int totalEnemies = 0;
  int enemiesKilled = 0;
  bool isEscapeLevel = false;
  int numbOfAds = 0;
  bool levelComplete = true;
};

}  // namespace cb
