#pragma once
// The game's ways out to platform services: the one advertising service of the run, the
// store page and the leaderboard.
#include <memory>

namespace cb {

class AdvertisingService;

// The advertising service every scene shares; made on first use from the settings. Whichever
// service it is, the game's own rule holds its interstitials until a first level is played.
AdvertisingService& advertising();
// The app (or a test) gives the run its own service, say one that keeps consent on disk.
void setAdvertising(std::unique_ptr<AdvertisingService> service);

// Opens the game's own store page (the address is a setting).
void openStorePage();
// Reports a score to the leaderboard named in the settings, if a player is signed in.
void reportLeaderboardScore(int score);

}  // namespace cb
