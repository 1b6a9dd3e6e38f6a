#pragma once
// The game's preference store is its engine's: a component asks prefs(), other code asks the
// engine it was handed.
#include "engine/runtime/engine.h"
#include "engine/prefs/preference_store.h"
