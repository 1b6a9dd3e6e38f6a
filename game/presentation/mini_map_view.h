#pragma once
// The mini-map in a corner of the HUD: the streets around whoever it follows, north up, and
// a dot for each fighter. What it follows and which dots it shows come from a source, so the
// map widget does not care whether the fighters or a map kit decide them.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_math.h"

namespace cb {

class GameObject;
class World;
struct Placement;

struct MiniMapIcon {
  Vec3 position{0.0f};
  Vec4 color{1.0f};
  float size = 10.0f;  // canvas units across
  bool pinToEdge = true;  // past the edge it sits on the edge, on its side; otherwise it is left off
};

class MiniMapSource {
 public:
  virtual ~MiniMapSource() = default;
  // Where the map is centred; false when there is nothing to follow (the map is left empty).
  virtual bool centre(const World& world, Vec3& at) const = 0;
  virtual void icons(const World& world, std::vector<MiniMapIcon>& out) const = 0;
};

// The hero shown in the scene, and every enemy still standing: for scenes without a map kit.
class FightersOnMap : public MiniMapSource {
 public:
  bool centre(const World& world, Vec3& at) const override;
  void icons(const World& world, std::vector<MiniMapIcon>& out) const override;
};

// What the scene's map kit follows and the icons it still shows; the fighters when the scene
// has no map kit.
class KitMiniMap : public MiniMapSource {
 public:
  bool centre(const World& world, Vec3& at) const override;
  void icons(const World& world, std::vector<MiniMapIcon>& out) const override;

 private:
  FightersOnMap fallback_;
};

class MiniMapView : public ComponentOf<MiniMapView> {
 public:
  static constexpr const char* kTypeName = "MiniMapView";

  float radius = 40.0f;  // metres from the centre to the map's edge
  float refreshEvery = 0.05f;  // seconds of real time between redraws: a map need not follow every frame
  std::shared_ptr<const MiniMapSource> source = std::make_shared<KitMiniMap>();
  std::vector<Rect> streets;  // in world x and z

  void lateUpdate() override;

  static void describe(TypeBuilder<MiniMapView>& t);

 private:
  GameObject* pooled(std::vector<ObjectRef>& pool, std::size_t index, const char* name, bool street);
  std::vector<ObjectRef> streetWidgets_;
  std::vector<ObjectRef> iconWidgets_;
  double nextRefresh_ = -1.0;
};

// The map's frame, streets and dots under `parent`, with the city's streets.
GameObject& buildMiniMapWidget(GameObject& parent, const Placement& place);

}  // namespace cb
