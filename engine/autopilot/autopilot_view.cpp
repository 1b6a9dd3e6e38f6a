/*
 * Builds a fresh snapshot of the scene on each lookAt call, keeping no state in between. The hero
 * is found first, because the camera, the steering, the crush test and the goal distances are all
 * read from it; with no hero, only the time is filled in. Game components are read through the
 * field tables their types register, so a field is matched by its name alone.
 */
#include "engine/autopilot/autopilot_view.h"

#include <cmath>
#include <optional>

#include "engine/autopilot/autopilot_settings.h"
#include "engine/core/game_object.h"
#include "engine/core/widget_state.h"
#include "engine/core/world.h"

namespace cb {
namespace {

// The negated test also catches a NaN length. A view straight down, (0, -1, 0), has a flat length
// of 0 and gives the fallback instead of a division by zero.
Vec3 flatUnit(Vec3 v, const Vec3& fallback) {
  v.y = 0.0f;
  const float len = std::sqrt(v.x * v.x + v.z * v.z);
  if (!(len > 1e-4f)) return fallback;
  return v / len;
}

// Takes the first match in the world's order, not the nearest.
const GameObject* firstShown(const World& world, const std::string& tag) {
  for (ObjectRef ref : world.findAllWithTag(tag)) {
    const GameObject* o = ref.get();
    if (o && !o->isTemplate() && !o->isDestroyPending()) return o;
  }
  return nullptr;
}

// The object a registered field of one of the hero's components names as its camera.
const GameObject* cameraOf(const World& world, const GameObject& hero, const std::string& field) {
  if (field.empty()) return nullptr;
  for (const auto& c : hero.components()) {
    const auto& fields = c->type().fields;
    auto it = fields.find(field);
    if (it == fields.end()) continue;
    const Value v = it->second(*c);
    // A field of another kind, or an id whose object is gone, lets the search go on to the next
    // component.
    if (const auto* id = std::get_if<ObjectId>(&v.v)) {
      if (const GameObject* cam = world.object(*id)) return cam;
    }
  }
  return nullptr;
}

// A registered number of one of the hero's components, if any carries it.
std::optional<double> numberOf(const GameObject& hero, const std::string& field) {
  if (field.empty()) return std::nullopt;
  for (const auto& c : hero.components()) {
    const auto& fields = c->type().fields;
    auto it = fields.find(field);
    if (it == fields.end()) continue;
    // NaN or infinity would spoil the sine and cosine taken of this number in lookAt, so such a
    // value counts as absent.
    if (auto n = it->second(*c).asNumber(); n && std::isfinite(*n)) return n;
  }
  return std::nullopt;
}

bool specialCharged(const World& world, const std::string& coverName) {
  if (coverName.empty()) return false;
  const GameObject* cover = world.findByName(coverName, true).get();
  if (!cover) return false;  // no button to read: no special spent blind
  // A hidden cover means the recharge is over, while a missing one, above, means not charged.
  if (!cover->activeInHierarchy()) return true;
  for (const auto& c : cover->components()) {
    if (const auto* w = dynamic_cast<const WidgetState*>(c.get())) {
      // The first widget state with a fill decides: 0.3 is still recharging, 0 is charged even
      // while the cover shows.
      if (auto fill = w->widgetFill()) return *fill <= 0.0f;
    }
  }
  return false;  // a cover that shows, with no fill to read, still covers
}

}  // namespace

bool fighterAlive(const GameObject& fighter, const AutopilotSettings& settings) {
  if (!fighter.activeInHierarchy() || fighter.isDestroyPending() || fighter.isTemplate()) return false;
  for (const auto& c : fighter.components()) {
    const auto& fields = c->type().fields;
    for (const std::string& name : settings.deadFlags) {
      auto it = fields.find(name);
      if (it == fields.end()) continue;
      // A value that cannot be read as a bool counts as not set.
      if (it->second(*c).asBool().value_or(false)) return false;
    }
    for (const std::string& name : settings.healthFields) {
      auto it = fields.find(name);
      if (it == fields.end()) continue;
      const auto health = it->second(*c).asNumber();
      if (health && *health <= 0.0) return false;
    }
  }
  return true;
}

AutopilotView lookAt(const World& world, const AutopilotSettings& settings, double time) {
  AutopilotView view;
  view.time = time;
  const GameObject* hero = firstShown(world, settings.heroTag);
  if (!hero) return view;
  view.heroFound = true;
  view.heroPosition = hero->transform().position();
  view.heroForward = flatUnit(hero->transform().forward(), Vec3(0.0f, 0.0f, 1.0f));
  if (const GameObject* cam = cameraOf(world, *hero, settings.cameraField)) {
    // With the present value as fallback, a camera looking straight down leaves the default +z in
    // place.
    view.cameraForward = flatUnit(cam->transform().forward(), view.cameraForward);
  }
  if (auto yaw = numberOf(*hero, settings.steeringField)) {
    const float r = glm::radians(static_cast<float>(*yaw));
    // A yaw of 0 gives (0, 0, 1) and 90 gives (1, 0, 0). This must come after the camera, whose
    // direction it overwrites.
    view.cameraForward = Vec3(std::sin(r), 0.0f, std::cos(r));
  }
  for (ObjectRef ref : world.findAllWithTag(settings.enemyTag)) {
    const GameObject* e = ref.get();
    if (e && fighterAlive(*e, settings)) view.enemies.push_back(e->transform().position());
  }
  view.specialCharged = specialCharged(world, settings.specialCover);
  view.waiting = !settings.waitWhileShown.empty() && world.findByName(settings.waitWhileShown);
  view.crushes = !settings.crushComponent.empty() && hero->getComponent(settings.crushComponent) != nullptr;
  for (const std::string& tag : settings.goalTags) {
    // Negative means no candidate yet. Squared ground distances are enough to compare by.
    float best = -1.0f;
    for (ObjectRef ref : world.findAllWithTag(tag)) {
      const GameObject* g = ref.get();
      if (!g || g->isTemplate() || g->isDestroyPending()) continue;
      const Vec3 d = g->transform().position() - view.heroPosition;
      const float distance = d.x * d.x + d.z * d.z;
      if (best < 0.0f || distance < best) {
        best = distance;
        view.goal = g->transform().position();
        view.hasGoal = true;
      }
    }
    // Tag order beats distance: a first-tag goal 50 m away wins over a second-tag one at 5 m.
    if (view.hasGoal) break;
  }
  for (std::size_t i = 0; i < settings.pressWhenShown.size(); ++i) {
    const GameObject* o = world.findByName(settings.pressWhenShown[i].object).get();
    // The index points into this settings list, so it holds only while the list keeps its order.
    if (o && !o->isDestroyPending()) view.shownPresses.push_back(i);
  }
  return view;
}

}  // namespace cb
