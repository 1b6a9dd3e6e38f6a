#include "game/saved_state/constants.h"

namespace cb {

// Launch values; resetCrossSceneStatics() restores exactly these.
int Constants::selectedLevel = 1;
int Constants::selectedMission = 1;
int Constants::selectedCharacter = 0;
int Constants::totalEnemies = 0;
int Constants::enemiesKilled = 0;
bool Constants::isEscapeLevel = false;
int Constants::numbOfAds = 0;
bool Constants::levelComplete = true;

}  // namespace cb
