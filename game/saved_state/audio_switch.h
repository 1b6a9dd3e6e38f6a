#pragma once
// The menu's sound and music switches both act on the one pause of all audio. A stored 1
// under either key means the player switched the audio off, and it stays off (in a level,
// in the next menu, after a restart) until a switch is pressed on again.
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"

namespace cb {

inline bool audioSwitchedOff(PreferenceStore& prefs) {
  return prefs.getInt(PrefKeys::sound, 0) == 1 || prefs.getInt(PrefKeys::music, 0) == 1;
}

}  // namespace cb
