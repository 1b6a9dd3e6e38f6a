#include "game/saved_state/game_data.h"

#include "game/saved_state/prefs.h"

namespace cb {

int GameData::GetCurrentMission() { return prefs().getInt(currentMission, 1); }

void GameData::SetCurrentMission(int value) {
  if (value <= 4) prefs().setInt(currentMission, value);
}

int GameData::GetCurrentLevel() { return prefs().getInt(currentLevel, 1); }

void GameData::SetCurrentLevel(int value) {
  if (value <= 40) prefs().setInt(currentLevel, value);
}

int GameData::GetRewardCoin() { return prefs().getInt(TotalReward, 100); }

int GameData::GetwatchVideoreward() { return GetRewardCoin(); }

void GameData::SetRewardCoin(int value) { prefs().setInt(TotalReward, value); }

}  // namespace cb
