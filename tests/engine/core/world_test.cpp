/*
 * Drives a headless engine through its world, scenes, random numbers and named statics, and checks
 * what comes back. The world and scene tests share the EngineTest fixture and step time by hand
 * with frames(), because destroys and ordinary scene loads only take effect as a frame ends.
 * Health is their probe component: the template copy, the calls by name and the type lookups all
 * work on it. The static registry is shared by the whole program, so its test builds two engines
 * and shows that one registered accessor reaches the state of whichever world it is handed.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/static_registry.h"
#include "engine/core/world.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

class Health : public ComponentOf<Health> {
 public:
  // The name under which findComponentsByTypeName and TypeRegistry::find look this type up below.
  static constexpr const char* kTypeName = "Health";
  float power = 100.0f;
  float woken = 0.0f;
  ObjectRef weapon;        // points inside the template: must follow the copy
  ObjectRef sceneTarget;   // points outside: must stay
  // A reference to a component rather than an object; in a copy it must lead to the copy's own
  // Health.
  Ref<Health> self;
  std::vector<ObjectRef> parts;

  // Keeps the power seen at wake time, so a test can tell when waking happened: 0 means never, 100
  // means before the template's values were copied, 150 means after.
  void awake() override { woken = power; }
  void Damage(float amount, std::string by) {
    power -= amount;
    lastBy = by;
  }
  std::string lastBy;

  static void describe(TypeBuilder<Health>& t) {
    // Damage is registered with its two parameters, so a call by name must bring both an amount
    // and a text.
    t.op("Damage", &Health::Damage).field("power", &Health::power).field("weapon", &Health::weapon)
        .field("sceneTarget", &Health::sceneTarget).field("self", &Health::self).field("parts", &Health::parts);
  }
};

using WorldTest = EngineTest;

TEST_F(WorldTest, InstantiateCopiesTreeAndPointsInnerReferencesAtTheCopy) {
  GameObject& target = world().createObject("target");
  GameObject& tmpl = world().createTemplate("Enemy");
  tmpl.setTag("Enemy");
  GameObject& fist = world().createObject("fist", tmpl.ref());
  auto& h = tmpl.addComponent<Health>();
  h.power = 150.0f;
  h.weapon = fist.ref();
  h.sceneTarget = target.ref();
  h.self = &h;
  // One inner and one outer reference in the same list, so each element has to be judged
  // separately: the first moves to the copy, the second stays.
  h.parts = {fist.ref(), target.ref()};
  EXPECT_EQ(h.woken, 0.0f);  // a template never wakes

  ObjectRef copy = world().instantiate(tmpl.ref(), {1, 2, 3}, quatFromEulerDegrees({0, 180, 0}));
  ASSERT_TRUE(copy);
  auto* ch = copy->getComponent<Health>();
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->woken, 150.0f);  // woken at once, with the copied values
  EXPECT_EQ(copy->tag(), "Enemy");
  EXPECT_FALSE(copy->isTemplate());
  EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));
  ASSERT_EQ(copy->transform().children().size(), 1u);
  // The copied fist is the copy's only child, so its id is the one weapon must now hold.
  EXPECT_EQ(ch->weapon.id(), copy->transform().children()[0]);
  EXPECT_TRUE(ch->sceneTarget == target.ref());
  EXPECT_EQ(ch->self.get(), ch);
  EXPECT_TRUE(ch->parts[0] == ch->weapon);
  EXPECT_TRUE(ch->parts[1] == target.ref());
  EXPECT_EQ(world().findComponents<Health>().size(), 1u);  // the template is not in the scene
}

TEST_F(WorldTest, InstantiateOfMissingTemplateGivesEmpty) {
  GameObject& tmpl = world().createTemplate("gone");
  ObjectRef ref = tmpl.ref();
  world().destroy(ref);
  // The destroy is carried out as the frame ends; without this frame the template would still
  // stand and could be copied.
  frames(1);
  EXPECT_FALSE(world().instantiate(ref, {}, kIdentityRotation));
}

TEST_F(WorldTest, OperationsAndFieldsByName) {
  auto& h = world().createObject("h").addComponent<Health>();
  std::string error;
  // 100 - 30 leaves 70, the value each refused call further down must leave alone.
  EXPECT_TRUE(h.callOperation("Damage", {Value(30), Value("kick")}, error)) << error;
  EXPECT_EQ(h.power, 70.0f);
  EXPECT_EQ(h.lastBy, "kick");
  EXPECT_FALSE(h.callOperation("Damage", {Value(30)}, error));
  EXPECT_NE(error.find("expects 2"), std::string::npos);
  // The count is right but "x" is no number, so the call is refused before Damage can run.
  EXPECT_FALSE(h.callOperation("Damage", {Value("x"), Value("y")}, error));
  EXPECT_FALSE(h.callOperation("Nope", {}, error));
  EXPECT_EQ(h.power, 70.0f);
  const auto& fields = h.type().fields;
  EXPECT_EQ(fields.at("power")(h).asNumber(), 70.0);
  // weapon was never set, yet it reads as a value that is not null: an empty reference and a null
  // value are different things.
  EXPECT_TRUE(fields.at("weapon")(h).isNull() == false);
  ASSERT_NE(TypeRegistry::find("Health"), nullptr);
}

TEST_F(WorldTest, SurvivorsOutliveSceneLoadsAndOthersDoNot) {
  engine.scenes().registerScene("A", [](World& w) { w.createObject("local"); });
  engine.scenes().registerScene("B", [](World& w) { w.createObject("fresh"); });
  // loadNow switches at once, so "local" can be looked up without running a frame. The keeper is
  // made after it and so belongs to scene A until it is marked to survive.
  engine.scenes().loadNow("A");
  GameObject& keeper = world().createObject("keeper");
  // The child is never marked itself; it survives because its parent does.
  world().createObject("keeperChild", keeper.ref());
  world().dontDestroyOnLoad(keeper.ref());
  ObjectRef local = world().findByName("local");
  ASSERT_TRUE(engine.scenes().load("B"));
  EXPECT_TRUE(local);  // a load waits for the end of the frame
  frames(1);
  EXPECT_FALSE(local);
  EXPECT_TRUE(world().findByName("keeper"));
  EXPECT_TRUE(world().findByPath("keeper/keeperChild"));
  EXPECT_TRUE(world().findByName("fresh"));
}

TEST_F(WorldTest, ScenesResolveByNameAndPositionAndUnknownOnesChangeNothing) {
  engine.scenes().registerScene("Splash", nullptr);
  engine.scenes().registerScene("Menu", nullptr);
  engine.scenes().registerScene("Game", nullptr);
  // Positions follow the order of registration from zero: Splash 0, Menu 1, Game 2.
  EXPECT_EQ(engine.scenes().nameAt(2), "Game");
  engine.scenes().loadNow("Menu");
  EXPECT_FALSE(engine.scenes().load("Nowhere"));
  EXPECT_FALSE(engine.scenes().load(7));
  // A refused load must leave nothing pending, and a pending load would only show after a frame.
  frames(1);
  EXPECT_EQ(engine.scenes().activeScene(), "Menu");
  EXPECT_TRUE(engine.scenes().load(2));
  frames(1);
  EXPECT_EQ(engine.scenes().activeScene(), "Game");
}

TEST_F(WorldTest, AsyncLoadReportsProgressAndCompletesOnALaterFrame) {
  engine.scenes().registerScene("Menu", nullptr);
  engine.scenes().registerScene("Game", nullptr);
  engine.scenes().loadNow("Menu");
  auto op = engine.scenes().loadAsync(1);
  float last = op->progress;
  int framesTaken = 0;
  // The cap turns a load that never finishes into a failed isDone check instead of an endless
  // loop.
  while (!op->isDone && framesTaken < 100) {
    frames(1);
    ++framesTaken;
    // Progress may stand still between frames but must not fall back.
    EXPECT_GE(op->progress, last);
    last = op->progress;
  }
  EXPECT_TRUE(op->isDone);
  EXPECT_GT(framesTaken, 1);
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_EQ(engine.scenes().activeScene(), "Game");
}

TEST_F(WorldTest, FindsByTagNameAndType) {
  GameObject& a = world().createObject("hero");
  a.setTag("Player");
  GameObject& b = world().createObject("thug");
  b.setTag("Enemy");
  b.addComponent<Health>();
  world().createObject("thug2").setTag("Enemy");
  EXPECT_TRUE(world().findWithTag("Player") == a.ref());
  EXPECT_EQ(world().findAllWithTag("Enemy").size(), 2u);
  EXPECT_EQ(world().findComponentsByTypeName("Health").size(), 1u);
  b.setActive(false);
  // By default an inactive object's components are skipped; passing true brings them back in.
  EXPECT_EQ(world().findComponent<Health>(), nullptr);
  EXPECT_NE(world().findComponent<Health>(true), nullptr);
}

TEST(RandomTest, SameSeedSameNumbersAndRangesHold) {
  Random a(42);
  Random b(42);
  for (int i = 0; i < 1000; ++i) {
    // The upper end is excluded, so this yields -3 to 3. Both generators draw once per pass, which
    // keeps them in step.
    const int x = a.range(-3, 4);
    EXPECT_EQ(x, b.range(-3, 4));
    EXPECT_GE(x, -3);
    EXPECT_LT(x, 4);
  }
  // An empty or reversed range gives its first argument.
  EXPECT_EQ(a.range(5, 5), 5);
  EXPECT_EQ(a.range(5, 2), 5);
}

struct LevelChoice {
  int levelNo = 0;
};
// Returns a reference so the registry can both read and write through the one accessor.
int& levelNo(World& world) { return world.engine().service<LevelChoice>().levelNo; }

TEST(StaticRegistryTest, SetAndGetByNameEachEngineItsOwn) {
  StaticRegistry::add<int>("Test.levelNo", &levelNo);
  Engine engine;
  Engine other;
  EXPECT_TRUE(StaticRegistry::set(engine.world(), "Test.levelNo", Value(3)));
  EXPECT_EQ(levelNo(engine.world()), 3);
  EXPECT_EQ(StaticRegistry::get(engine.world(), "Test.levelNo")->asNumber(), 3.0);
  EXPECT_EQ(StaticRegistry::get(other.world(), "Test.levelNo")->asNumber(), 0.0) << "the other engine's value moved";
  // Text does not fit an int, so the set is refused and the earlier 3 stays.
  EXPECT_FALSE(StaticRegistry::set(engine.world(), "Test.levelNo", Value("three")));
  EXPECT_FALSE(StaticRegistry::set(engine.world(), "Test.unknown", Value(1)));
  EXPECT_EQ(levelNo(engine.world()), 3);
}

}  // namespace
}  // namespace cb::test
