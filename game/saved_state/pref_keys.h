#pragma once
// Every preference key the game stores, in one place. Keys are case-sensitive and are part
// of the save format: never rename one.
#include <string>

namespace cb {

struct PrefKeys {
  // Progress
  static constexpr const char* level = "level";
  static constexpr const char* Addlevel = "Addlevel";
  static constexpr const char* currentMission = "currentMission";
  static constexpr const char* currentLevel = "currentLevel";
  static constexpr const char* CurrentLevel = "CurrentLevel";
  static constexpr const char* mode = "mode";
  // Coin balances
  static constexpr const char* TotalCash = "TotalCash";
  static constexpr const char* TotalReward = "TotalReward";
  // Selection and ownership
  static constexpr const char* SelectedPlayer = "SelectedPlayer";
  static constexpr const char* PlayerLockPrefix = "PlayerLock";
  static constexpr const char* PurchasedCarPrefix = "PurchasedCar";
  static constexpr const char* UnlockCar = "UnlockCar";
  static constexpr const char* SelectedCar = "SelectedCar";
  static constexpr const char* CardPrefix = "P";
  // Hats and glasses
  static constexpr const char* Hat[4] = {"Hat1", "Hat2", "Hat3", "Hat4"};
  static constexpr const char* Glass[4] = {"Glass1", "Glass2", "Glass3", "Glass4"};
  static constexpr const char* NoneHat = "NoneHat";
  static constexpr const char* NoneGlass = "NoneGlass";
  // Settings, start-up and rewards
  static constexpr const char* music = "music";
  static constexpr const char* sound = "sound";
  static constexpr const char* isLevelSelection = "isLevelSelection";
  // The calendar day (Calendar::today) the hero store's daily reward was last paid.
  static constexpr const char* DailyRewardDay = "DailyRewardDay";
  static constexpr const char* appStartedNumber = "appStartedNumber";
  static constexpr const char* facebook = "facebook";
  static constexpr const char* twitter = "twitter";
  static constexpr const char* coin = "coin";
  static constexpr const char* DailyReward = "DailyReward";  // the one string value
  // 1 once a level's end screen (won or lost) has shown on this install: interstitials wait
  // for it.
  static constexpr const char* levelPlayedThrough = "levelPlayedThrough";
  // Desktop settings: volumes in percent, quality 0 low / 1 high, frames per second 30 or
  // 60, fullscreen 0 or 1, and "Key" + an input action holding a key's name (strings).
  static constexpr const char* MusicVolume = "MusicVolume";
  static constexpr const char* EffectsVolume = "EffectsVolume";
  static constexpr const char* Quality = "Quality";
  static constexpr const char* FrameCap = "FrameCap";
  static constexpr const char* Fullscreen = "Fullscreen";
  static constexpr const char* KeyPrefix = "Key";

  // Keys with an index or a name after a fixed prefix, in decimal without leading zeros.
  static std::string PlayerLock(int heroIndex) { return PlayerLockPrefix + std::to_string(heroIndex); }
  static std::string PurchasedCar(int heroIndex) { return PurchasedCarPrefix + std::to_string(heroIndex); }
  static std::string Card(const std::string& cardName) { return CardPrefix + cardName; }
  static std::string Key(const std::string& action) { return KeyPrefix + action; }
};

}  // namespace cb
