#pragma once
// How a level ends. A level has one outcome: the first ending to start decides it, and every
// later one finds the level decided and changes nothing (no pay, no screen, no saved
// progress).
namespace cb {

enum class LevelState { Playing, Won, Lost };

// The ways a level ends, each named after what starts it.
enum class LevelEnding {
  None,           // still being played
  Kills,          // the last counted enemy of the game's own fell (won 3 s later)
  KitEnemies,     // the last counted kit-driven enemy fell (banners, then End)
  SafePlace,      // the monster form reached the safe place (its sequence, then End)
  End,            // the director's End, called with nothing deciding before it
  LevelComplete,  // the level controller's win, called with nothing deciding before it
  HeroFell,       // the hero's death sequence (3 s, then the loss)
  TimeUp,         // the countdown ran out (7 s, then the loss)
  LevelFailed,    // the level controller's loss, called with nothing deciding before it
};

constexpr LevelState stateOf(LevelEnding ending) {
  switch (ending) {
    case LevelEnding::None: return LevelState::Playing;
    case LevelEnding::HeroFell:
    case LevelEnding::TimeUp:
    case LevelEnding::LevelFailed: return LevelState::Lost;
    default: return LevelState::Won;
  }
}

const char* endingName(LevelEnding ending);

}  // namespace cb
