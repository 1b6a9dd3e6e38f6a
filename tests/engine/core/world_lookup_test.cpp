// The world answers lookups by tag and by final component kind from lists it keeps. Those
// answers must stay exactly what a walk over every object or every component gives, in the
// same order, whatever is created, retagged, copied, hidden or destroyed meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

class Marker final : public ComponentOf<Marker> {
 public:
  static constexpr const char* kTypeName = "LookupMarker";
  std::function<void(Marker&)> whenDestroyed;
  void onDestroy() override {
    if (whenDestroyed) whenDestroyed(*this);
  }
};

const char* const kTags[] = {"Player", "Enemy", "Untagged"};

void collect(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (ObjectId child : o.transform().children()) {
    if (GameObject* c = o.world().object(child)) collect(*c, out);
  }
}

// What a walk over every object slot finds for a tag, between frames (no object is midway
// through its removal then).
std::vector<ObjectRef> everyObjectWithTag(World& world, std::string_view tag) {
  std::vector<GameObject*> all;
  for (ObjectRef root : world.rootObjects()) {
    if (GameObject* o = root.get()) collect(*o, all);
  }
  std::sort(all.begin(), all.end(), [](const GameObject* a, const GameObject* b) { return a->id().index < b->id().index; });
  std::vector<ObjectRef> out;
  for (GameObject* o : all) {
    if (!o->isTemplate() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o->ref());
  }
  return out;
}

// What a walk over every component in creation order finds for the marker kind.
std::vector<Component*> everyMarker(World& world, bool includeInactive) {
  return world.findComponentsByTypeName(Marker::kTypeName, includeInactive);
}

std::vector<Component*> asComponents(const std::vector<Marker*>& markers) { return {markers.begin(), markers.end()}; }

void expectListsMatchAWalk(World& world, const std::string& step) {
  for (const char* tag : kTags) {
    const std::vector<ObjectRef> expected = everyObjectWithTag(world, tag);
    EXPECT_EQ(world.findAllWithTag(tag), expected) << step << ", tag " << tag;
    EXPECT_EQ(world.findWithTag(tag), expected.empty() ? ObjectRef{} : expected.front()) << step << ", tag " << tag;
  }
  for (bool inactive : {false, true}) {
    const std::vector<Component*> expected = everyMarker(world, inactive);
    EXPECT_EQ(asComponents(world.findComponents<Marker>(inactive)), expected) << step;
    EXPECT_EQ(world.findComponent<Marker>(inactive), expected.empty() ? nullptr : expected.front()) << step;
  }
}

using WorldLookupTest = EngineTest;

// A long seeded run of everything that moves an object into or out of a lookup: slots reused
// out of order, tags changed, copies of templates, children hidden with their parents,
// removals due now and later, markers switched off.
TEST_F(WorldLookupTest, ListsAnswerAsAWalkOfEverythingWouldThroughAnyChange) {
  Random random(7);
  std::vector<ObjectRef> made;
  auto pick = [&]() -> GameObject* {
    if (made.empty()) return nullptr;
    return made[static_cast<std::size_t>(random.range(0, static_cast<int>(made.size())))].get();
  };
  auto tag = [&] { return std::string(kTags[random.range(0, 3)]); };
  for (int step = 0; step < 600; ++step) {
    GameObject* some = pick();
    switch (random.range(0, 9)) {
      case 0:
      case 1: {
        GameObject& o = world().createObject("o", random.range(0, 3) == 0 && some ? some->ref() : ObjectRef{});
        o.setTag(tag());
        if (random.range(0, 2) == 0) o.addComponent<Marker>();
        made.push_back(o.ref());
        break;
      }
      case 2: {
        GameObject& t = world().createTemplate("t");
        t.setTag(tag());
        t.addComponent<Marker>();
        made.push_back(t.ref());
        break;
      }
      case 3:
        if (some) some->setTag(tag());
        break;
      case 4:
        if (some) world().destroy(some->ref(), random.range(0, 2) == 0 ? 0.0 : 0.05);
        break;
      case 5:
        if (some) some->setActive(!some->activeSelf());
        break;
      case 6:
        if (some) made.push_back(world().instantiate(some->ref()));
        break;
      case 7:
        if (some) {
          if (auto* m = some->getComponent<Marker>()) m->setEnabled(!m->enabled());
        }
        break;
      default:
        frames(1);
        break;
    }
    std::erase_if(made, [](const ObjectRef& r) { return !r; });
    expectListsMatchAWalk(world(), "step " + std::to_string(step));
    if (HasFailure()) return;
  }
}

// Lookups made while the lists change under the caller: a walk of the answer that creates
// and destroys markers, and removal hooks that look up while their own object goes.
TEST_F(WorldLookupTest, LookupsHoldWhileObjectsComeAndGoDuringAWalk) {
  for (int i = 0; i < 4; ++i) {
    GameObject& o = world().createObject("enemy" + std::to_string(i));
    o.setTag("Enemy");
    o.addComponent<Marker>();
  }
  int sawDying = 0;
  int walked = 0;
  for (Marker* m : world().findComponents<Marker>()) {
    ++walked;
    GameObject& spawned = world().createObject("spawned");
    spawned.setTag("Enemy");
    spawned.addComponent<Marker>();
    m->whenDestroyed = [&sawDying](Marker& self) {
      for (Marker* other : self.world().findComponents<Marker>(true)) sawDying += other == &self ? 1 : 0;
      for (ObjectRef e : self.world().findAllWithTag("Enemy")) sawDying += e == self.object() ? 1 : 0;
    };
    world().destroy(m->object());
  }
  EXPECT_EQ(walked, 4);  // the answer was taken before the walk: the spawned are not in it
  // Until the end of the frame the destroyed still stand; the spawned are found at once.
  EXPECT_EQ(world().findComponents<Marker>().size(), 8u);
  EXPECT_EQ(world().findAllWithTag("Enemy").size(), 8u);
  expectListsMatchAWalk(world(), "before the flush");
  frames(1);
  EXPECT_EQ(sawDying, 0);  // an object being removed is no longer found, even by its own hooks
  EXPECT_EQ(world().findComponents<Marker>().size(), 4u);
  for (ObjectRef e : world().findAllWithTag("Enemy")) EXPECT_EQ(e->name(), "spawned");
  expectListsMatchAWalk(world(), "after the flush");
}

}  // namespace
}  // namespace cb::test
