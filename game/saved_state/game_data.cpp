/*
 * Reads and writes mission, level and coin values straight through to the given store, keeping no
 * copy here.
 */
#include "game/saved_state/game_data.h"

#include "engine/prefs/preference_store.h"

namespace cb {

int GameData::GetCurrentMission(PreferenceStore& prefs) { return prefs.getInt(currentMission, 1); }

void GameData::SetCurrentMission(PreferenceStore& prefs, int value) {
  // Too high a value is dropped, not clamped: with 3 stored, setting 5 leaves 3.
  if (value <= 4) prefs.setInt(currentMission, value);
}

int GameData::GetCurrentLevel(PreferenceStore& prefs) { return prefs.getInt(currentLevel, 1); }

void GameData::SetCurrentLevel(PreferenceStore& prefs, int value) {
  if (value <= 40) prefs.setInt(currentLevel, value);
}

int GameData::GetRewardCoin(PreferenceStore& prefs) { return prefs.getInt(TotalReward, 100); }

// Shares the coin balance's key and its default of 100.
int GameData::GetwatchVideoreward(PreferenceStore& prefs) { return GetRewardCoin(prefs); }

// Replaces the balance; to add 50, a caller must read it first and store the sum.
void GameData::SetRewardCoin(PreferenceStore& prefs, int value) { prefs.setInt(TotalReward, value); }

}  // namespace cb
