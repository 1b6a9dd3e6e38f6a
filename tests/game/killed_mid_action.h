#pragma once
// Proof that one action of the player is saved whole or not at all: the action runs in a
// child process on the real disk store, and the child dies (SIGKILL, no clean-up) just
// before its k-th write to the store, for every k until the action finishes untouched.
#include <functional>
#include <memory>
#include <vector>

#include "engine/prefs/preference_store.h"

namespace cb::test {

// `seed` fills a fresh store before each trial. `action` gets the store that dies and
// runs the action (usually handing the store to an engine). After each kill `check` gets
// the store as the next run would open it and the number of write calls that returned
// before the kill. Returns the number of write calls the whole action made, or -1 when
// a child failed otherwise (reported as a test failure).
int killBeforeEachWrite(const std::function<void(PreferenceStore&)>& seed,
                        const std::function<void(std::unique_ptr<PreferenceStore>)>& action,
                        const std::function<void(const PreferenceStore& reopened, int writesDone)>& check);

// After a kill: true when `store` holds every entry of `after`; otherwise each key of `after`
// must read as in `before` (or be absent when `before` does not name it), and a key that does
// not is reported as a test failure: part of the change was kept.
bool keptWholeOrExpectNone(const PreferenceStore& store, const std::vector<PrefEntry>& before,
                           const std::vector<PrefEntry>& after);

}  // namespace cb::test
