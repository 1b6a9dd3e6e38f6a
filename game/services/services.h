#pragma once
// The game's ways out to platform services: the store page and the leaderboard. Adverts
// are the engine's (AdvertisingService::of, or advertising() in a component); the app or a
// test gives an engine its own with Engine::setService, say one that keeps consent on disk.
namespace cb {

class Engine;

// Opens the game's own store page (the address is a setting).
void openStorePage(Engine& engine);
// Reports a score to the leaderboard named in the settings, if a player is signed in.
void reportLeaderboardScore(Engine& engine, int score);

}  // namespace cb
