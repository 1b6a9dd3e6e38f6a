/*
 * Registers RemoveIcon and two fields so they can be reached by name.
 */
#include "engine/character/mini_map_item.h"

namespace cb {

void MiniMapItem::describe(TypeBuilder<MiniMapItem>& t) {
  t.op("RemoveIcon", &MiniMapItem::RemoveIcon).field("kind", &MiniMapItem::kind).field("removed", &MiniMapItem::removed);
}

}  // namespace cb
