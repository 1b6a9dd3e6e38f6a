#pragma once
// The game's preference store: the running engine's.
#include "engine/core/engine.h"
#include "engine/prefs/preference_store.h"

namespace cb {

inline PreferenceStore& prefs() { return Engine::current().prefs(); }

}  // namespace cb
