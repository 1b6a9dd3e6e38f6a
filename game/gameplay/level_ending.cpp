/*
 * Turns an ending into a fixed readable name; the strings are literals, so the returned pointer
 * stays valid for the whole run.
 */
#include "game/gameplay/level_ending.h"

namespace cb {

const char* endingName(LevelEnding ending) {
  switch (ending) {
    case LevelEnding::None: return "none";
    case LevelEnding::Kills: return "the last enemy's fall";
    case LevelEnding::KitEnemies: return "the last kit enemy's fall";
    case LevelEnding::SafePlace: return "the safe place";
    case LevelEnding::End: return "End";
    case LevelEnding::LevelComplete: return "LevelComplete";
    case LevelEnding::HeroFell: return "the hero's fall";
    case LevelEnding::TimeUp: return "time-up";
    case LevelEnding::LevelFailed: return "LevelFailed";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "?";
}

}  // namespace cb
