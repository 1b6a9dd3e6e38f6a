#pragma once
// The mini-map: centred on a followed target, with one icon per object that carries a
// MiniMapItem (until that icon is removed). When the followed target is gone, a follow rule
// the game provides may name a new one. Drawing is the HUD's business; this is what it reads.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace cb {

class MiniMap final : public ComponentOf<MiniMap> {
 public:
  static constexpr const char* kTypeName = "MiniMap";

  struct Icon {
    ObjectRef object;
    Vec3 position{0.0f};
    std::string kind;
  };

  ObjectRef target;     // the followed object
  float range = 60.0f;  // metres from the centre to the map's edge

  // Asked once per frame while the followed target is gone; an empty answer keeps waiting.
  std::function<ObjectRef()> followRule;

  MiniMap() = default;
  MiniMap(const MiniMap& other) : ComponentOf<MiniMap>(other), target(other.target), range(other.range), followRule(other.followRule) {}

  void update() override;

  bool hasTarget() const { return static_cast<bool>(target); }
  // The followed target's position, or the last one known once it is gone.
  Vec3 targetPosition() const;
  // Every icon still shown, in the order the items were created.
  std::vector<Icon> icons() const;

  static void describe(TypeBuilder<MiniMap>& t);

 private:
  Vec3 lastPosition_{0.0f};
};

}  // namespace cb
