#pragma once
// A fighter's icon on the mini-map. Removing it takes the icon off the map at once; the
// fighter itself stays as it is.
#include <string>

#include "engine/core/component.h"

namespace cb {

class MiniMapItem final : public ComponentOf<MiniMapItem> {
 public:
  static constexpr const char* kTypeName = "MiniMapItem";

  std::string kind = "enemy";  // what the map draws: "hero", "enemy", "car", ...
  bool removed = false;

  void RemoveIcon() { removed = true; }

  static void describe(TypeBuilder<MiniMapItem>& t);
};

}  // namespace cb
