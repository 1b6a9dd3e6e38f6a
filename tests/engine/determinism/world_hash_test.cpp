// The world's hash: equal states hash equal, run after run; any change a run could make to
// what a player sees or the game counts changes it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_builder.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_registry.h"
#include "engine/determinism/world_hash.h"
#include "engine/prefs/memory_preference_store.h"

namespace cb::test {
namespace {

// A counter of each engine, registered like the level's statics.
struct Defeated {
  int count = 0;
};
// Looks the counter up through the world it is given, so two engines never share a count.
int& defeated(World& world) { return world.engine().service<Defeated>().count; }

// One field each of float, bool, int and text, so the hash is tried on every kind of value the
// changes below touch.
class Vitals : public ComponentOf<Vitals> {
 public:
  static constexpr const char* kTypeName = "HashVitals";
  float power = 100.0f;
  bool isHit = true;
  int combo = 0;
  std::string mood = "calm";
  static void describe(TypeBuilder<Vitals>& t) {
    t.field("power", &Vitals::power).field("isHit", &Vitals::isHit).field("combo", &Vitals::combo).field("mood", &Vitals::mood);
  }
};

// Built once and shared by every street, which is possible because the controller is const; what
// an animator changes while running has to live in the Animator.
std::shared_ptr<const AnimatorController> fighterMoves() {
  static const auto c = AnimatorControllerBuilder()
                            .trigger("punchL")
                            .floatParameter("Forward")
                            .boolParameter("isDead")
                            .state("Grounded", 1.0f)
                            .loop()
                            .state("punchL", 0.5f)
                            .transition("Grounded", "punchL")
                            .whenTrigger("punchL")
                            .transition("punchL", "Grounded")
                            .exitTime(1.0f)
                            .build();
  return c;
}

// Owns the engine, while hero and thug only point at objects in its world. They stay good when the
// Street is moved, since the engine itself does not move, but dangle once the engine is reset.
struct Street {
  std::unique_ptr<Engine> engine;
  GameObject* hero = nullptr;
  GameObject* thug = nullptr;
};

// Two calls must end in the same state, so the seed, the creation order, the frame count and the
// frame time are all fixed. Changing any of them for one call only would break the comparisons
// below.
Street buildStreet() {
  Street s;
  s.engine = std::make_unique<Engine>(std::make_unique<MemoryPreferenceStore>(), 99);
  World& w = s.engine->world();
  s.hero = &w.createObject("Hero");
  s.hero->setTag("Player");
  s.hero->addComponent<Vitals>();
  s.hero->addComponent<Animator>().controller = fighterMoves();
  s.thug = &w.createObject("Thug");
  s.thug->setTag("Enemy");
  s.thug->transform().setPosition(Vec3(3.0f, 0.0f, 4.0f));
  s.thug->addComponent<Vitals>();
  GameObject& fist = w.createObject("Fist", s.thug->ref());
  // Set relative to the thug, so the fist goes wherever its parent goes.
  fist.transform().localPosition = Vec3(0.2f, 1.4f, 0.6f);
  s.engine->runFrames(3, 1.0 / 60.0);
  return s;
}

class WorldHashTest : public ::testing::Test {
 protected:
  WorldHashTest() {
    Log::setEcho(false);
    // The registry outlives each test while this constructor runs again for every one, so the name
    // is added only the first time.
    if (!StaticRegistry::has("HashTest.defeated")) StaticRegistry::add<int>("HashTest.defeated", &defeated);
  }
};

TEST_F(WorldHashTest, TheSameStreetBuiltTwiceHashesTheSame) {
  Street a = buildStreet();
  const WorldHash first = hashWorld(*a.engine);
  EXPECT_EQ(hashWorld(*a.engine).value, first.value);  // reading changes nothing
  // Ends the first engine before the second is built; a.hero and a.thug must not be used after
  // this.
  a.engine.reset();
  Street b = buildStreet();
  const WorldHash second = hashWorld(*b.engine);
  EXPECT_EQ(second.value, first.value);
  // Hero, Thug and the Fist below him: children count too.
  EXPECT_EQ(second.objects, 3u);
  // Two Vitals with four fields each already make 8, so more than 8 means the animator's
  // parameters were counted as well.
  EXPECT_GT(second.fields, 8u);  // every registered field and animator parameter
  // A 64-bit value at four bits per character takes 16 characters.
  EXPECT_EQ(hashText(first.value).size(), 16u);
}

TEST_F(WorldHashTest, AnyChangeToTheStateChangesTheHash) {
  // The temporary street lives until the end of this statement, so its engine is still there while
  // it is hashed.
  const std::uint64_t base = hashWorld(*buildStreet().engine).value;
  struct Change {
    const char* what;
    std::function<void(Street&)> make;
  };
  // Each entry makes one small change. The smallest, 1e-4 added to an x of 3, is still far above
  // the float spacing there of about 2.4e-7, so it is not rounded away.
  const Change changes[] = {
      {"a fighter a tenth of a millimetre over", [](Street& s) { s.thug->transform().localPosition.x += 1e-4f; }},
      {"a fighter turned", [](Street& s) { s.hero->transform().setRotation(quatFromEulerDegrees(Vec3(0, 1, 0))); }},
      {"a limb moved", [](Street& s) { s.thug->transform().find("Fist").get()->transform().localPosition.y = 1.3f; }},
      {"a fighter hidden", [](Street& s) { s.thug->setActive(false); }},
      {"a component switched off", [](Street& s) { s.thug->getComponent<Vitals>()->setEnabled(false); }},
      {"half a point of health", [](Street& s) { s.thug->getComponent<Vitals>()->power = 99.5f; }},
      {"a flag", [](Street& s) { s.hero->getComponent<Vitals>()->isHit = false; }},
      {"a count", [](Street& s) { s.hero->getComponent<Vitals>()->combo = 1; }},
      {"a text", [](Street& s) { s.hero->getComponent<Vitals>()->mood = "angry"; }},
      {"an animator parameter", [](Street& s) { s.hero->getComponent<Animator>()->SetFloat("Forward", 0.5f); }},
      {"an animator trigger", [](Street& s) { s.hero->getComponent<Animator>()->SetTrigger("punchL"); }},
      {"an animator state", [](Street& s) { s.hero->getComponent<Animator>()->Play("punchL"); }},
      {"a static counter", [](Street& s) { defeated(s.engine->world()) = 1; }},
      {"a random draw", [](Street& s) { (void)s.engine->random().next(); }},
      {"one more frame", [](Street& s) { s.engine->frame(1.0 / 60.0); }},
      {"a new object", [](Street& s) { s.engine->world().createObject("Spark"); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // A fresh street for each change, so a difference from base can come from that change alone
    // and not from an earlier one.
    Street s = buildStreet();
    c.make(s);
    EXPECT_NE(hashWorld(*s.engine).value, base);
  }
}

TEST_F(WorldHashTest, TopObjectsHashOnTheirOwnSoADifferenceCanBeFound) {
  Street a = buildStreet();
  const auto before = hashTopObjects(a.engine->world());
  a.thug->getComponent<Vitals>()->power = 50.0f;
  const auto after = hashTopObjects(a.engine->world());
  // The fist has a parent, so it gets no entry of its own: only Hero and Thug remain, in the order
  // they were created.
  ASSERT_EQ(before.size(), 2u);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(before[0].name, "Hero");
  // The hero was not touched, so his hash must hold while the thug's moves; that is what points to
  // the object that differs.
  EXPECT_EQ(before[0].value, after[0].value);
  EXPECT_NE(before[1].value, after[1].value);
}

}  // namespace
}  // namespace cb::test
