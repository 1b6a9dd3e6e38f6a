/*
 * Draws the map by asking a source for a centre and a list of dots, then converting world x and z
 * into canvas units inside the frame. Widgets are pooled and reused: streets and dots each have
 * their own list, and a refresh moves, shows or hides what is there before adding more. KitMiniMap
 * answers from the scene's map kit and hands over to FightersOnMap when there is none.
 * buildMiniMapWidget creates the frame and fills in the street rectangles once.
 */
#include "game/presentation/mini_map_view.h"

#include <algorithm>
#include <string>

#include "engine/character/mini_map.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/combat/health_controller.h"
#include "game/gameplay/level_data.h"

namespace cb {
namespace {

const Vec4 kGround{0.12f, 0.16f, 0.14f, 0.85f};
const Vec4 kStreet{0.42f, 0.44f, 0.48f, 0.95f};
const Vec4 kHero{0.35f, 0.85f, 1.0f, 1.0f};
const Vec4 kEnemy{0.95f, 0.22f, 0.18f, 1.0f};
const Vec4 kOther{0.98f, 0.62f, 0.12f, 1.0f};  // the monster form, and whatever else the kit marks

bool shown(const GameObject& o) { return o.activeInHierarchy() && !o.isDestroyPending(); }

// With anchors and pivot all at the parent's zero corner, the rectangle's min serves directly as
// the position and its size as sizeDelta.
void place(GameObject& widget, Rect r) {
  auto* rt = widget.getComponent<RectTransform>();
  if (!rt) return;
  rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.0f);
  rt->anchoredPosition = r.min;
  rt->sizeDelta = r.size();
}

}  // namespace

bool FightersOnMap::centre(const World& world, Vec3& at) const {
  // The first shown object tagged "Player" wins; icons() picks its hero dot by the same test, so
  // dot and centre agree.
  for (ObjectRef ref : world.findAllWithTag("Player")) {
    if (const GameObject* o = ref.get(); o && shown(*o)) {
      at = o->transform().position();
      return true;
    }
  }
  return false;
}

void FightersOnMap::icons(const World& world, std::vector<MiniMapIcon>& out) const {
  for (ObjectRef ref : world.findAllWithTag("Enemy")) {
    const GameObject* o = ref.get();
    if (!o || !shown(*o)) continue;
    // Drops beaten enemies that are still in the scene. An enemy without a HealthController keeps
    // its dot.
    if (const auto* h = o->getComponent<HealthController>(); h && h->power <= 0.0f) continue;
    out.push_back({o->transform().position(), kEnemy, 9.0f});
  }
  for (ObjectRef ref : world.findAllWithTag("Player")) {
    if (const GameObject* o = ref.get(); o && shown(*o)) {
      out.push_back({o->transform().position(), kHero, 12.0f});  // last, so it is on top
      break;
    }
  }
}

bool KitMiniMap::centre(const World& world, Vec3& at) const {
  const MiniMap* kit = world.findComponent<MiniMap>();
  // Only a missing kit falls back to the fighters; a kit with no target leaves the map empty.
  if (!kit) return fallback_.centre(world, at);
  if (!kit->hasTarget()) return false;
  at = kit->targetPosition();
  return true;
}

void KitMiniMap::icons(const World& world, std::vector<MiniMapIcon>& out) const {
  const MiniMap* kit = world.findComponent<MiniMap>();
  if (!kit) {
    fallback_.icons(world, out);
    return;
  }
  // Held back while the kit's icons are read in their own order, then appended after the rest.
  std::vector<MiniMapIcon> heroes;
  for (const MiniMap::Icon& icon : kit->icons()) {
    // The heroes not chosen for the level wait hidden, with their icons.
    if (const GameObject* o = icon.object.get(); !o || !shown(*o)) continue;
    if (icon.kind == "hero") {
      heroes.push_back({icon.position, kHero, 12.0f});
    } else if (icon.kind == "enemy") {
      out.push_back({icon.position, kEnemy, 9.0f});
    } else if (icon.kind == "car") {
      out.push_back({icon.position, kOther, 8.0f, false});  // passing cars: only those near
    } else {
      out.push_back({icon.position, kOther, 12.0f});
    }
  }
  out.insert(out.end(), heroes.begin(), heroes.end());  // last, so the hero is on top
}

GameObject* MiniMapView::pooled(std::vector<ObjectRef>& pool, std::size_t index, const char* name, bool street) {
  // Grows the pool up to the index asked for; a slot keeps its widget from one refresh to the
  // next, and surplus ones are hidden by the caller.
  while (pool.size() <= index) {
    Image& w = UiBuilder::fillImage(gameObject(), name + std::to_string(pool.size()),
                                    Placement::at({0, 0}, {0, 0}, {1, 1}), street ? kStreet : kHero);
    // Keeps the map's pieces from catching pointer input meant for the interface.
    w.raycastTarget = false;
    pool.push_back(w.gameObject().ref());
  }
  return pool[index].get();
}

void MiniMapView::lateUpdate() {
  GameObject& self = gameObject();
  const auto* frame = self.getComponent<RectTransform>();
  if (!frame || !source) return;
  const Vec2 size = frame->sizeDelta;
  const World& world = self.world();
  // Real time, so the map goes on refreshing while game time is slowed or paused.
  const double now = world.time().unscaledTime();
  if (now < nextRefresh_) return;
  nextRefresh_ = now + static_cast<double>(refreshEvery);
  Vec3 at;
  const bool following = source->centre(world, at);
  // One scale from the width serves both axes, so shapes are not stretched. With a width of 200
  // and a radius of 40 it is 2.5 units per metre, and a point 10 m along +x of the centre lands at
  // 10 * 2.5 + 100 = 125. A radius of zero or less gives scale 0, which puts all points in the
  // middle.
  const float perMetre = radius > 0.0f ? size.x / (2.0f * radius) : 0.0f;
  // World x to the right, world z up the map.
  auto toMap = [&](Vec2 xz) { return Vec2((xz.x - at.x) * perMetre + size.x * 0.5f, (xz.y - at.z) * perMetre + size.y * 0.5f); };
  const Rect bounds{Vec2(0.0f), size};

  std::size_t used = 0;
  for (const Rect& street : streets) {
    GameObject* w = pooled(streetWidgets_, used, "Street", true);
    if (!w) continue;
    Rect r{toMap(street.min), toMap(street.max)};
    // Clips the street to the frame. One wholly outside ends up with max below min, for instance
    // 210 to 230 on a map 200 wide becomes 210 to 200, and is hidden by the test below.
    r.min = glm::max(r.min, bounds.min);
    r.max = glm::min(r.max, bounds.max);
    const bool visible = following && r.max.x > r.min.x && r.max.y > r.min.y;
    w->setActive(visible);
    if (visible) place(*w, r);
    ++used;
  }

  std::vector<MiniMapIcon> icons;
  // With nothing to follow the list stays empty, so the last loop hides all the dots left from
  // before.
  if (following) source->icons(world, icons);
  std::size_t shownIcons = 0;
  for (const MiniMapIcon& icon : icons) {
    const Vec2 p = toMap(Vec2(icon.position.x, icon.position.z));
    const float half = icon.size * 0.5f;
    // An unpinned dot is left out as soon as part of it would cross the edge, not just its middle.
    if (!icon.pinToEdge && (p.x < half || p.y < half || p.x > size.x - half || p.y > size.y - half)) continue;
    // A fighter past the edge sits on the edge, so the player sees which way to go.
    const Vec2 c = glm::clamp(p, Vec2(half), size - Vec2(half));
    GameObject* w = pooled(iconWidgets_, shownIcons, "Icon", false);
    if (!w) continue;
    w->setActive(true);
    place(*w, {c - Vec2(half), c + Vec2(half)});
    // Pooled dots change owner between refreshes, so the colour is set anew along with the place.
    if (auto* image = w->getComponent<Image>()) image->color = icon.color;
    ++shownIcons;
  }
  // Hides dots left over from a refresh that needed more of them.
  for (std::size_t i = shownIcons; i < iconWidgets_.size(); ++i) {
    if (GameObject* w = iconWidgets_[i].get()) w->setActive(false);
  }
}

void MiniMapView::describe(TypeBuilder<MiniMapView>& t) { t.field("radius", &MiniMapView::radius); }

GameObject& buildMiniMapWidget(GameObject& parent, const Placement& place) {
  Image& ground = UiBuilder::fillImage(parent, "MiniMap", place, kGround);
  ground.raycastTarget = false;
  GameObject& map = ground.gameObject();
  auto& view = map.addComponent<MiniMapView>();
  const CityLayout city = loadCityLayout(Resources::of(parent.world().engine()));
  // Without a valid layout the map still works, with dots on bare ground.
  if (city.valid) {
    // Each road becomes a strip across the whole city, half its width to either side of its centre
    // line: a width of 8 centred on x = 20 covers 16 to 24.
    const float half = city.roadWidth * 0.5f;
    for (float x : city.roadCentersX()) view.streets.push_back({{x - half, city.boundsMin.z}, {x + half, city.boundsMax.z}});
    for (float z : city.roadCentersZ()) view.streets.push_back({{city.boundsMin.x, z - half}, {city.boundsMax.x, z + half}});
  }
  return map;
}

}  // namespace cb
