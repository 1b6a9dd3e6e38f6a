/*
 * Compares each mark's position with the showroom's selected index on every update, so no button
 * has to report a change.
 */
#include "game/front_end/shown_hero_marks.h"

#include <cstddef>

#include "engine/core/game_object.h"
#include "game/front_end/store_system.h"

namespace cb {

void ShownHeroMarks::update() {
  const StoreSystem* s = showroom.get();
  // Without a showroom the index is -1, which matches no position, so every mark is hidden.
  const int shown = s ? s->SeclectedCarIndex : -1;
  for (std::size_t i = 0; i < marks.size(); ++i) show(marks[i], static_cast<int>(i) == shown);
}

void ShownHeroMarks::describe(TypeBuilder<ShownHeroMarks>& t) { (void)t; }

}  // namespace cb
