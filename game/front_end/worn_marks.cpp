/*
 * Works out the worn hat or glasses from the saved flags and refreshes the panel's marks from that
 * answer every frame, so no change notice is needed.
 */
#include "game/front_end/worn_marks.h"

#include <cstddef>

#include "engine/core/game_object.h"
#include "game/saved_state/pref_keys.h"
#include "game/saved_state/prefs.h"

namespace cb {

int wornItem(PreferenceStore& prefs, bool glasses) {
  const char* const* keys = glasses ? PrefKeys::Glass : PrefKeys::Hat;
  if (prefs.getInt(glasses ? PrefKeys::NoneGlass : PrefKeys::NoneHat, 0) == 1) return 0;
  int k = 0;
  for (int i = 1; i <= 4; ++i) {
    // No break here, so a later item wins: with 1 and 3 both set, k ends as 3.
    if (prefs.getInt(keys[i - 1], 0) == 1) k = i;
  }
  return k;
}

void WornMarks::update() {
  const int k = wornItem(prefs(), glasses);
  for (std::size_t i = 0; i < marks.size(); ++i) show(marks[i], static_cast<int>(i) + 1 == k);
  show(noneMark, k == 0);
}

void WornMarks::describe(TypeBuilder<WornMarks>& t) { t.field("glasses", &WornMarks::glasses); }

}  // namespace cb
